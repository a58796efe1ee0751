#pragma once
// PooledObject: an element on loan; it goes back to its pool when the holder is done with it.

#include <utility>

#include "services/audio/IObjectPool.h"

namespace audio {

template <class T>
class PooledObject {
public:
    PooledObject(T element, IObjectPool<T>& pool) : _toReturn(std::move(element)), _pool(&pool) {}
    PooledObject(PooledObject&& other) noexcept : _toReturn(std::move(other._toReturn)), _pool(std::exchange(other._pool, nullptr)) {}
    PooledObject(const PooledObject&) = delete;
    PooledObject& operator=(const PooledObject&) = delete;
    PooledObject& operator=(PooledObject&&) = delete;
    ~PooledObject() { Dispose(); }

    void Dispose() {
        if (IObjectPool<T>* pool = std::exchange(_pool, nullptr)) {
            pool->Release(_toReturn);
        }
    }

private:
    T _toReturn;
    IObjectPool<T>* _pool = nullptr;
};

}  // namespace audio
