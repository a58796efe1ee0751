#pragma once
// What a load of T hands out: a weak handle to the component when T is a component of an
// object template, else the shared data asset.

#include <memory>
#include <type_traits>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace foundation {

template <class T>
inline constexpr bool IsComponentType = std::is_base_of_v<engine::Component, T>;

template <class T>
using AddressableValue = std::conditional_t<IsComponentType<T>, engine::Ref<T>, std::shared_ptr<T>>;

}  // namespace foundation
