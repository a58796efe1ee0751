#pragma once
// Standard Base64 (with '=' padding), the text form of keys and signatures.

#include <span>
#include <string>
#include <string_view>

#include "foundation/security/Bytes.h"

namespace foundation {

class Base64 {
public:
    static std::string Encode(std::span<const std::uint8_t> data);
    // ASCII white space is skipped, as keys pasted from files carry line breaks.
    // Throws std::invalid_argument on any other character or length that is not Base64.
    static Bytes Decode(std::string_view text);
};

}  // namespace foundation
