#pragma once
// Ref<T>: a weak handle to an engine object. It reads as null once the object has been
// destroyed, so "the instance is live" is `bool(ref)`. Dereferencing a dead handle throws
// MissingReferenceError instead of touching freed memory.

#include <concepts>
#include <cstddef>
#include <memory>
#include <utility>

#include "engine/scene/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _ptr(object), _life(object != nullptr ? object->Life() : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return (_life && _life->alive) ? _ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    // Ref to the same object as a subtype, or null when it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }

    // Two handles are equal when they name the same live object or are both null.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T& Checked() const {
        T* p = Get();
        if (p == nullptr) {
            throw MissingReferenceError(_ptr != nullptr ? "the object behind this reference has been destroyed"
                                                        : "the reference is not set");
        }
        return *p;
    }

    T* _ptr = nullptr;
    std::shared_ptr<const LifeToken> _life;
};

}  // namespace engine
