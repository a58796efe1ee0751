/*
 * Hands out idle elements, newest first, and calls the create function only when none is idle. Get
 * and Release run the optional callbacks around each loan, and Clear empties the idle stack. The
 * pool keeps no list of elements on loan, so it can check a release only against the idle ones. T
 * must be default-constructible, copyable and comparable with ==.
 */
#pragma once
// ObjectPool: keeps released elements on a stack for reuse, at most `maxSize` of them; the
// surplus is destroyed. Warm-up elements are made at construction without any callback.

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "services/audio/IObjectPool.h"
#include "services/audio/PooledObject.h"

namespace audio {

template <class T>
class ObjectPool : public IObjectPool<T> {
public:
    using Action = std::function<void(T&)>;

    ObjectPool(std::function<T()> createFunc, Action actionOnGet, Action actionOnRelease, Action actionOnDestroy,
               bool collectionCheck, int initialSize, int warmUpElements, int maxSize)
        : _createFunc(std::move(createFunc)),
          _actionOnGet(std::move(actionOnGet)),
          _actionOnRelease(std::move(actionOnRelease)),
          _actionOnDestroy(std::move(actionOnDestroy)),
          _maxSize(maxSize),
          _collectionCheck(collectionCheck) {
        if (!_createFunc) {
            throw std::invalid_argument("Value cannot be null. (Parameter 'createFunc')");
        }
        if (maxSize <= 0) {
            throw std::invalid_argument("Max Size must be greater than 0 (Parameter 'maxSize')");
        }
        // The 0 keeps negative sizes from turning into a huge unsigned reserve.
        _stack.reserve(static_cast<std::size_t>(std::max({initialSize, warmUpElements, 0})));
        for (int i = 0; i < warmUpElements; ++i) {
            _stack.push_back(_createFunc());
            ++_countAll;
        }
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    // Destruction drops the idle elements without running the destroy action; call Dispose first
    // if they need it.
    ~ObjectPool() override = default;

    int CountAll() const { return _countAll; }
    int CountInactive() const override { return static_cast<int>(_stack.size()); }
    int CountActive() const { return _countAll - CountInactive(); }

    T Get() override {
        T element{};
        if (_stack.empty()) {
            element = _createFunc();
            ++_countAll;
        } else {
            element = _stack.back();
            _stack.pop_back();
        }
        if (_actionOnGet) {
            _actionOnGet(element);
        }
        return element;
    }

    // The returned loan releases the element when it is destroyed, so the caller must hold on to
    // it while using the element, and the pool must outlive it. A null pointer only skips the
    // extra copy.
    PooledObject<T> Get(T* element) override {
        T got = Get();
        if (element != nullptr) {
            *element = got;
        }
        return PooledObject<T>(got, *this);
    }

    void Release(T element) override {
        // This is a linear search of the idle elements. It runs before the release action, so a
        // refused element is not reset a second time.
        if (_collectionCheck && !_stack.empty() && std::find(_stack.begin(), _stack.end(), element) != _stack.end()) {
            engine::Log::Warning("Trying to release an object that has already been released to the pool.");
            return;
        }
        // The release action also runs for an element that turns out to be surplus and is
        // destroyed next.
        if (_actionOnRelease) {
            _actionOnRelease(element);
        }
        // With a maximum of 3 and 3 already idle, a fourth release goes to the destroy action.
        if (CountInactive() < _maxSize) {
            _stack.push_back(element);
        } else if (_actionOnDestroy) {
            _actionOnDestroy(element);
        }
    }

    void Clear() override {
        if (_actionOnDestroy) {
            for (T& element : _stack) {
                _actionOnDestroy(element);
            }
        }
        _stack.clear();
        _countAll = 0;
    }

    void Dispose() { Clear(); }

private:
    std::vector<T> _stack;
    std::function<T()> _createFunc;
    Action _actionOnGet;
    Action _actionOnRelease;
    Action _actionOnDestroy;
    int _maxSize = 0;
    // Counts elements made since construction or the last Clear; destroying a surplus element does
    // not lower it.
    int _countAll = 0;
    bool _collectionCheck = false;
};

}  // namespace audio
