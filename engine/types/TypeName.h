#pragma once
// The simple name of a C++ type, without namespaces ("LoadingScreen" for game::LoadingScreen),
// for log tags. Template arguments are kept as the compiler spells them.

#include <string>
#include <typeinfo>

namespace engine {

std::string SimpleTypeName(const std::type_info& type);

template <class T>
std::string SimpleTypeName() {
    return SimpleTypeName(typeid(T));
}

}  // namespace engine
