#pragma once
// Checks data against an expected hash given as hexadecimal text.

#include <span>
#include <string_view>

#include "foundation/security/HashAlgorithm.h"

namespace foundation {

class HashValidator {
public:
    // True when the hash of the source equals `hash`, whatever the case of its digits. The
    // comparison takes the same time wherever the texts differ.
    static bool Checksum(std::string_view hash, std::span<const std::uint8_t> source, HashAlgorithm hashAlgorithm);
    // Over the text's UTF-8 bytes.
    static bool Checksum(std::string_view hash, std::string_view source, HashAlgorithm hashAlgorithm);
};

}  // namespace foundation
