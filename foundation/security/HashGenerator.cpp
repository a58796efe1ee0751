/*
 * Hashes bytes or text and returns the digest as hexadecimal text; the text form passes its bytes
 * to the other overload.
 */
#include "foundation/security/HashGenerator.h"

#include "foundation/security/HexString.h"

namespace foundation {

std::string HashGenerator::GetHash(HashAlgorithm hashAlgorithm, std::span<const std::uint8_t> input) {
    return HexString::ToHexString(ComputeHash(hashAlgorithm, input));
}

std::string HashGenerator::GetHash(HashAlgorithm hashAlgorithm, std::string_view input) {
    return GetHash(hashAlgorithm, AsBytes(input));
}

}  // namespace foundation
