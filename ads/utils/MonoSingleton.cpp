/*
 * Demangles a type's runtime name, falling back to the raw name when that fails.
 */
#include "ads/utils/MonoSingleton.h"

#include <cxxabi.h>  // demangling

#include <cstdlib>
#include <memory>

namespace ads {

std::string FullTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its buffer with malloc, so free must release it.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name != nullptr ? std::string(name.get()) : std::string(type.name());
}

}  // namespace ads
