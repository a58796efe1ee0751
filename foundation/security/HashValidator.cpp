/*
 * Checks data against an expected hexadecimal hash by computing the hash afresh and comparing the
 * two texts. The expected text is lowered first, so either letter case matches.
 */
#include "foundation/security/HashValidator.h"

#include <openssl/crypto.h>  // CRYPTO_memcmp

#include <string>

#include "foundation/security/HashGenerator.h"

namespace foundation {
namespace {

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return lower;
}

}  // namespace

bool HashValidator::Checksum(std::string_view hash, std::span<const std::uint8_t> source, HashAlgorithm hashAlgorithm) {
    std::string expected = AsciiLower(hash);
    std::string actual = HashGenerator::GetHash(hashAlgorithm, source);
    // The sizes are compared first because CRYPTO_memcmp reads the same length from both; its time
    // does not depend on where they differ.
    return expected.size() == actual.size() && CRYPTO_memcmp(expected.data(), actual.data(), actual.size()) == 0;
}

bool HashValidator::Checksum(std::string_view hash, std::string_view source, HashAlgorithm hashAlgorithm) {
    return Checksum(hash, AsBytes(source), hashAlgorithm);
}

}  // namespace foundation
