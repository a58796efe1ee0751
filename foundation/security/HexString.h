#pragma once
// Bytes as lower-case hexadecimal text, two digits a byte, and back.

#include <span>
#include <string>
#include <string_view>

#include "foundation/security/Bytes.h"

namespace foundation {

class HexString {
public:
    static std::string ToHexString(std::span<const std::uint8_t> data);
    // Digits of either case. Throws std::invalid_argument on an odd number of characters or
    // a character that is not a hexadecimal digit.
    static Bytes ToByteArray(std::string_view hexString);
};

}  // namespace foundation
