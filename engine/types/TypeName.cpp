#include "engine/types/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>  // abi::__cxa_demangle
#include <memory>

namespace engine {

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string full = (status == 0 && demangled) ? demangled.get() : type.name();
    // Cut the namespaces of the outer name only: "a::B<c::D>" gives "B<c::D>".
    std::size_t end = full.find('<');
    std::size_t cut = full.rfind("::", end == std::string::npos ? std::string::npos : end);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

}  // namespace engine
