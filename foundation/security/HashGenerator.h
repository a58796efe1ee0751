#pragma once
// Hashes as lower-case hexadecimal text.

#include <span>
#include <string>
#include <string_view>

#include "foundation/security/HashAlgorithm.h"

namespace foundation {

class HashGenerator {
public:
    static std::string GetHash(HashAlgorithm hashAlgorithm, std::span<const std::uint8_t> input);
    // Over the text's UTF-8 bytes.
    static std::string GetHash(HashAlgorithm hashAlgorithm, std::string_view input);
};

}  // namespace foundation
