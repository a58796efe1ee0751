#pragma once
// The name of the scene object that takes a native answer: the method name with its first
// letter upper-cased, "#", the calling bridge's hash code in upper-case hexadecimal (at least
// four digits; a negative code as its 32-bit two's complement), then a new GUID, with no
// separator after the hash: "GetProduct#1A2B3C4D0f8e....". The GUID makes every call's name
// unique, so any number of calls may be outstanding at once.

#include <cstdint>
#include <string>
#include <string_view>

namespace foundation {

class CallbackObjectName {
public:
    static std::string Format(std::string_view methodName, std::int32_t hashCode, std::string_view guid);
    // A random (version 4) GUID in its 36-character form: 8-4-4-4-12 lower-case hex digits.
    static std::string NewGuid();
};

}  // namespace foundation
