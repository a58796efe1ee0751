/*
 * Holds the state behind ServiceLocator's templates: one table of services and two of callbacks,
 * all keyed by readable type name and kept for the whole process. The templates erase the type and
 * pass the key on; Store saves an entry and then runs the register callbacks, while Remove runs
 * the unregister callbacks before it disposes and erases. Both go through Run, which works on a
 * copy so that callbacks may change the tables.
 */
#include "foundation/ServiceLocator.h"

#include <cxxabi.h>  // abi::__cxa_demangle: readable, namespace-qualified type names as keys

#include <cstdlib>  // std::free
#include <exception>

#include "engine/core/Log.h"

namespace foundation {
namespace {

// One counter serves every type and both kinds of list, so an id is never handed out twice.
// Counting starts at 1, so 0 is never a real subscription.
ServiceLocator::CallbackId NextCallbackId() {
    static ServiceLocator::CallbackId last = 0;
    return ++last;
}

}  // namespace

// A function-local static is built on first use, so it is ready even for a call made while other
// globals are still being initialised.
std::map<std::string, ServiceLocator::Entry>& ServiceLocator::Services() {
    static std::map<std::string, Entry> services;
    return services;
}

ServiceLocator::CallbackLists& ServiceLocator::Registered() {
    static CallbackLists lists;
    return lists;
}

ServiceLocator::CallbackLists& ServiceLocator::Unregistered() {
    static CallbackLists lists;
    return lists;
}

std::string ServiceLocator::TypeName(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && readable != nullptr) ? readable : type.name();
    // The demangler allocates its result with malloc, so it must be released with free; on failure
    // it is null, which free accepts.
    std::free(readable);
    return name;
}

void ServiceLocator::Store(const std::string& key, Entry entry) {
    std::map<std::string, Entry>& services = Services();
    // Copied before entry is moved away; it also keeps the service alive if a callback unregisters
    // it.
    std::shared_ptr<void> service = entry.service;
    if (auto it = services.find(key); it != services.end()) {
        engine::Log::Error("-> WARNING: " + key +
                               " service is already registered, but for now locator allows you to overwrite the "
                               "instance, but keep in mind doing in this way can cause errors, strange behaviors and "
                               "memory leaks.",
                           "ServiceLocator");
        // The whole entry is replaced because dispose holds a raw pointer to the service it was
        // made for.
        it->second = std::move(entry);
    } else {
        services.emplace(key, std::move(entry));
    }
    Run(Registered(), key, service);
}

void ServiceLocator::Remove(const std::string& key, bool autoDispose) {
    std::map<std::string, Entry>& services = Services();
    auto it = services.find(key);
    if (it == services.end()) {
        return;
    }
    // Kept apart: a callback may register or remove services itself.
    Entry entry = it->second;
    Run(Unregistered(), key, entry.service);
    if (autoDispose && entry.dispose) {
        entry.dispose();
    }
    // Erased by key and not through the iterator, which a callback may have invalidated by
    // removing the same service.
    services.erase(key);
    Registered().erase(key);
    Unregistered().erase(key);
}

// The pointer leads into the map, so it must not be kept across a removal of that key.
const ServiceLocator::Entry* ServiceLocator::Find(const std::string& key, bool emitWarning) {
    std::map<std::string, Entry>& services = Services();
    if (auto it = services.find(key); it != services.end()) {
        return &it->second;
    }
    if (emitWarning) {
        engine::Log::Warning("Failed to get service of type \"" + key + "\"", "ServiceLocator");
    }
    return nullptr;
}

ServiceLocator::CallbackId ServiceLocator::Subscribe(CallbackLists& lists, const std::string& key, Callback callback) {
    CallbackId id = NextCallbackId();
    lists[key].emplace_back(id, std::move(callback));
    return id;
}

void ServiceLocator::Unsubscribe(CallbackLists& lists, const std::string& key, CallbackId id) {
    auto list = lists.find(key);
    if (list == lists.end()) {
        return;
    }
    std::erase_if(list->second, [id](const auto& entry) { return entry.first == id; });
}

void ServiceLocator::Run(CallbackLists& lists, const std::string& key, const std::shared_ptr<void>& service) {
    auto list = lists.find(key);
    if (list == lists.end()) {
        return;
    }
    // A snapshot: callbacks may subscribe, unsubscribe or unregister while the list runs.
    std::vector<std::pair<CallbackId, Callback>> snapshot = list->second;
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        // Erase turns an empty function into a null callback, which still gets an id but is passed
        // over here.
        if (!it->second) {
            continue;
        }
        // Nothing may escape from here, or Remove would stop before disposing and erasing the
        // service.
        try {
            it->second(service);
        } catch (...) {
            engine::Log::Exception(std::current_exception(), "callback for " + key, "ServiceLocator");
        }
    }
}

// Neither unregister callbacks nor dispose functions run here. The id counter carries on, so an id
// from before a reset cannot match a later subscription.
void ServiceLocator::Reset() {
    Services().clear();
    Registered().clear();
    Unregistered().clear();
}

}  // namespace foundation
