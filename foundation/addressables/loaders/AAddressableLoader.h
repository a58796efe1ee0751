#pragma once
// AAddressableLoader: loads one addressable value through the queue of the AddressableQueueBinding
// on its object and puts it on a target (SetValue). It shows one value at a time: a new Load
// releases the value shown, a failed load clears the target, and destroying the loader
// releases the value and drops its requests. When loads overlap, the newest to arrive wins and
// an older one that arrives after it is released unseen. Load never fails: a failure is
// logged, raises Failed and clears the target.

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "foundation/IDisposable.h"
#include "foundation/addressables/AddressableExtensions.h"
#include "foundation/addressables/keys/AddressableAsset.h"
#include "foundation/addressables/keys/AddressableValue.h"
#include "foundation/addressables/loaders/AddressableQueueBinding.h"
#include "foundation/addressables/loaders/InternalAddressableLoaderBase.h"
#include "foundation/gameutils/CancellationTokenSourceExtensions.h"

namespace foundation {

template <class TAsset, class TValue = AddressableValue<TAsset>>
class AAddressableLoader : public InternalAddressableLoaderBase {
public:
    using LoadResult = std::pair<TValue, std::unique_ptr<IDisposable>>;

    engine::Event<> Started;
    engine::Event<TValue> Loaded;
    engine::Event<> Failed;

    engine::Task<void> Load(AddressableAsset<TAsset> asset) { return LoadRoutine(engine::Ref<AAddressableLoader>(this), std::move(asset)); }

    // The lists wired to the three events by the data or the owner (they get no value).
    engine::Event<>& StartedActions() { return _started; }
    engine::Event<>& LoadedActions() { return _loaded; }
    engine::Event<>& FailedActions() { return _failed; }

protected:
    void Awake() override {
        _queueBinding = GetComponent<AddressableQueueBinding>();
        _startedId = Started.Add([this] { _started.Invoke(); });
        _loadedId = Loaded.Add([this](TValue) { _loaded.Invoke(); });
        _failedId = Failed.Add([this] { _failed.Invoke(); });
    }

    void OnDestroy() override {
        _destroyed = true;
        if (AddressableQueueBinding* binding = _queueBinding.Get()) {
            if (AddressableLoadQueue* queue = binding->Queue()) {
                queue->Remove(Petitioner());
            }
        }
        Started.Remove(_startedId);
        Loaded.Remove(_loadedId);
        Failed.Remove(_failedId);
        DisposeCurrent();
        CancellationTokenSourceExtensions::Kill(_cancel.get());
    }

    // Loads through `queue`; the disposable releases what was loaded.
    virtual engine::Task<LoadResult> Enqueue(AddressableLoadQueue& queue, AddressableAsset<TAsset> asset) {
        return LoadAndKeep(&queue, std::move(asset));
    }
    virtual void SetValue(TValue value) = 0;

    // The key this loader's requests are filed under in a queue.
    const void* Petitioner() const { return static_cast<const InternalAddressableLoaderBase*>(this); }

private:
    engine::Task<void> LoadRoutine(engine::Ref<AAddressableLoader> self, AddressableAsset<TAsset> asset) {
        int sequence = ++_lastStarted;
        _cancel = CancellationTokenSourceExtensions::Renew(std::move(_cancel));
        std::exception_ptr failure;
        try {
            DisposeCurrent();
            Started.Invoke();
            AddressableLoadQueue& queue = BoundQueue();
            LoadResult loaded = co_await Enqueue(queue, std::move(asset));
            if (!self || _destroyed) {
                if (loaded.second) {
                    loaded.second->Dispose();
                }
                co_return;
            }
            Apply(sequence, std::move(loaded));
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure && self && !_destroyed) {
            Fail(sequence, failure);
        }
    }

    engine::Task<LoadResult> LoadAndKeep(AddressableLoadQueue* queue, AddressableAsset<TAsset> asset) {
        if constexpr (std::is_same_v<TValue, AddressableValue<TAsset>>) {
            LoadedValue<TValue> loaded = co_await AddressableExtensions::Load(*queue, Petitioner(), asset);
            TValue value = loaded.Value();
            co_return LoadResult(std::move(value), std::make_unique<LoadedValue<TValue>>(std::move(loaded)));
        } else {
            throw std::logic_error("this loader's values are not loaded assets: it must override Enqueue");
        }
    }

    AddressableLoadQueue& BoundQueue() const {
        AddressableQueueBinding* binding = _queueBinding.Get();
        if (binding == nullptr) {
            throw std::logic_error("No AddressableQueueBinding on '" + GetSceneObject().Name() + "'");
        }
        AddressableLoadQueue* queue = binding->Queue();
        if (queue == nullptr) {
            throw std::logic_error("The AddressableQueueBinding on '" + GetSceneObject().Name() + "' has no queue");
        }
        return *queue;
    }

    void Apply(int sequence, LoadResult loaded) {
        if (sequence < _lastApplied) {
            if (loaded.second) {
                loaded.second->Dispose();
            }
            return;
        }
        _lastApplied = sequence;
        DisposeCurrent();
        TValue value = loaded.first;
        SetValue(std::move(loaded.first));
        _disposeCurrent = std::move(loaded.second);
        Loaded.Invoke(value);
    }

    void Fail(int sequence, std::exception_ptr error) {
        engine::Log::Exception(error, "Addressable load on '" + GetSceneObject().Name() + "' failed");
        if (sequence < _lastApplied) {
            return;  // a newer load already shows its value
        }
        _lastApplied = sequence;
        DisposeCurrent();
        try {
            Failed.Invoke();
        } catch (...) {
            engine::Log::Exception(std::current_exception(), "A Failed handler on '" + GetSceneObject().Name() + "' threw");
        }
        SetValue(TValue{});
    }

    void DisposeCurrent() {
        if (std::unique_ptr<IDisposable> current = std::move(_disposeCurrent)) {
            current->Dispose();
        }
    }

    engine::Event<> _started;
    engine::Event<> _loaded;
    engine::Event<> _failed;
    std::unique_ptr<engine::CancellationTokenSource> _cancel;
    engine::Ref<AddressableQueueBinding> _queueBinding;
    std::unique_ptr<IDisposable> _disposeCurrent;
    engine::EventId _startedId = 0;
    engine::EventId _loadedId = 0;
    engine::EventId _failedId = 0;
    int _lastStarted = 0;
    int _lastApplied = 0;
    bool _destroyed = false;
};

}  // namespace foundation
