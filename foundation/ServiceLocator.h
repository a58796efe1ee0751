#pragma once
// A process-wide registry of services keyed by the type they are registered under (normally
// an interface), with callbacks on registration and removal and lookups that wait for a
// service to appear. Main thread only.

#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "foundation/IDisposable.h"
#include "foundation/IInitializableService.h"

namespace foundation {

class ServiceLocator {
public:
    using CallbackId = std::uint64_t;

    // Registering over a service of the same type replaces it (reported as an error: the old
    // one is neither disposed nor told). Throws std::invalid_argument for a null service.
    template <class T>
    static void Register(std::shared_ptr<T> service) {
        if (service == nullptr) {
            throw std::invalid_argument("[ServiceLocator] -> You can register a null instance (Parameter 'service')");
        }
        std::function<void()> dispose;
        if constexpr (std::is_polymorphic_v<T>) {
            dispose = [raw = service.get()] {
                if (auto* disposable = dynamic_cast<IDisposable*>(raw)) {
                    disposable->Dispose();
                }
            };
        }
        Store(KeyOf<T>(), Entry{std::move(service), typeid(T), std::move(dispose)});
    }

    // Runs the unregister callbacks while the service is still registered, disposes it when
    // asked to, then forgets it together with both callback lists of its type.
    template <class T>
    static void UnRegister(bool autoDispose) {
        Remove(KeyOf<T>(), autoDispose);
    }

    // Callbacks run newest first; one that throws is logged and the others still run. A
    // service already registered does not trigger a new register callback.
    template <class T>
    static CallbackId SubscribeRegisterFor(std::function<void(const std::shared_ptr<T>&)> callback) {
        return Subscribe(Registered(), KeyOf<T>(), Erase<T>(std::move(callback)));
    }
    template <class T>
    static void UnsubscribeRegisterFor(CallbackId id) {
        Unsubscribe(Registered(), KeyOf<T>(), id);
    }
    template <class T>
    static CallbackId SubscribeUnregisterFor(std::function<void(const std::shared_ptr<T>&)> callback) {
        return Subscribe(Unregistered(), KeyOf<T>(), Erase<T>(std::move(callback)));
    }
    template <class T>
    static void UnsubscribeUnregisterFor(CallbackId id) {
        Unsubscribe(Unregistered(), KeyOf<T>(), id);
    }

    template <class T>
    static std::shared_ptr<T> GetService(bool emitWarning) {
        const Entry* entry = Find(KeyOf<T>(), emitWarning);
        if (entry == nullptr || entry->type != typeid(T)) {
            return nullptr;
        }
        return std::static_pointer_cast<T>(entry->service);
    }

    template <class T>
    static bool TryGetService(std::shared_ptr<T>& service) {
        service = GetService<T>(false);
        return service != nullptr;
    }

    template <class T>
    static bool IsServiceReady() {
        return Find(KeyOf<T>(), false) != nullptr;
    }

    // Looks once per frame, the first time in the next frame's task stage, never inside the
    // call. Cancelling the token ends the wait with OperationCanceledException.
    template <class T>
    static engine::Task<std::shared_ptr<T>> GetServiceAsync(engine::CancellationToken cancellationToken = {}) {
        do {
            co_await engine::NextFrame(cancellationToken);
        } while (!IsServiceReady<T>());
        co_return GetService<T>(false);
    }

    // Then waits, polling once per frame, until the service says it is initialised.
    template <std::derived_from<IInitializableService> T>
    static engine::Task<std::shared_ptr<T>> GetInitializedServiceAsync(
        engine::CancellationToken cancellationToken = {}) {
        std::shared_ptr<T> service = co_await GetServiceAsync<T>(cancellationToken);
        if (service == nullptr) {
            throw std::logic_error("[ServiceLocator] The service registered under " + KeyOf<T>() + " is not one");
        }
        std::function<bool()> initialized = [service] { return service->IsInitialized(); };
        co_await engine::WaitUntil(std::move(initialized), cancellationToken);
        co_return service;
    }

    // The namespace-qualified name of the type ("game::IScoreService").
    template <class T>
    static std::string KeyOf() {
        return TypeName(typeid(T));
    }

    // Tests only: forgets every service and callback.
    static void Reset();

private:
    struct Entry {
        std::shared_ptr<void> service;
        std::type_index type;
        std::function<void()> dispose;
    };
    using Callback = std::function<void(const std::shared_ptr<void>&)>;
    // Callback lists by key, each in subscription order.
    using CallbackLists = std::map<std::string, std::vector<std::pair<CallbackId, Callback>>>;

    // The key names exactly one type, so the stored object always is the key's type.
    template <class T>
    static Callback Erase(std::function<void(const std::shared_ptr<T>&)> callback) {
        if (!callback) {
            return nullptr;
        }
        return [callback = std::move(callback)](const std::shared_ptr<void>& service) {
            callback(std::static_pointer_cast<T>(service));
        };
    }

    static std::string TypeName(const std::type_info& type);
    static void Store(const std::string& key, Entry entry);
    static void Remove(const std::string& key, bool autoDispose);
    static const Entry* Find(const std::string& key, bool emitWarning);
    static std::map<std::string, Entry>& Services();
    static CallbackLists& Registered();
    static CallbackLists& Unregistered();
    static CallbackId Subscribe(CallbackLists& lists, const std::string& key, Callback callback);
    static void Unsubscribe(CallbackLists& lists, const std::string& key, CallbackId id);
    static void Run(CallbackLists& lists, const std::string& key, const std::shared_ptr<void>& service);
};

}  // namespace foundation
