#pragma once
// dynamic_cast with its answers remembered per dynamic type. Finding a component by type asks
// the same question of the same few types frame after frame, and dynamic_cast walks the
// type's bases comparing their names. Whether a D is a T never changes, so after the first
// time it costs one table lookup: a "no" is null, a "yes" a static_cast where one reaches T
// (T derives from the static type without a virtual base) and the dynamic_cast otherwise.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace engine {
namespace detail {

// Direct-mapped: each slot holds the last dynamic type looked up there and its answer.
// Trivial, so that its per-thread copy needs no initialisation beyond zero.
struct CastCache {
    static constexpr std::size_t kSlots = 64;
    struct Slot {
        const std::type_info* type;
        bool isA;
    };
    Slot slots[kSlots];

    Slot& SlotOf(const std::type_info* type) {
        return slots[(reinterpret_cast<std::uintptr_t>(type) >> 4) & (kSlots - 1)];
    }
};

template <class T>
CastCache& CastCacheOf() {
    thread_local CastCache cache;
    return cache;
}

}  // namespace detail

template <class T, class Base>
T* CachedCast(Base* object) {
    static_assert(std::is_polymorphic_v<Base>);
    if constexpr (std::is_base_of_v<std::remove_cv_t<T>, std::remove_cv_t<Base>>) {
        return object;
    } else {
        if (object == nullptr) {
            return nullptr;
        }
        const std::type_info* type = &typeid(*object);
        detail::CastCache::Slot& slot = detail::CastCacheOf<std::remove_cv_t<T>>().SlotOf(type);
        if (slot.type == type) {
            if (!slot.isA) {
                return nullptr;
            }
            if constexpr (requires { static_cast<T*>(object); }) {
                return static_cast<T*>(object);
            } else {
                return dynamic_cast<T*>(object);
            }
        }
        T* cast = dynamic_cast<T*>(object);
        slot = {type, cast != nullptr};
        return cast;
    }
}

}  // namespace engine
