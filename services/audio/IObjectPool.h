/*
 * Declares the pool contract that ObjectPool implements and through which a PooledObject gives its
 * element back.
 */
#pragma once

namespace audio {

template <class T>
class PooledObject;

template <class T>
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual int CountInactive() const = 0;
    virtual T Get() = 0;
    virtual PooledObject<T> Get(T* element) = 0;
    virtual void Release(T element) = 0;
    virtual void Clear() = 0;
};

}  // namespace audio
