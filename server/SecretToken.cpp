/*
 * Makes, fingerprints and compares tokens, with no state kept between calls.
 */
#include "server/SecretToken.h"

#include <openssl/crypto.h>  // CRYPTO_memcmp
#include <openssl/rand.h>

#include <stdexcept>

#include "foundation/security/HashGenerator.h"
#include "foundation/security/HexString.h"

namespace server {

std::string SecretToken::Create() {
    foundation::Bytes bytes(32);
    // RAND_bytes reports success only as 1. Throwing on anything else keeps a predictable token
    // from being handed out.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        throw std::runtime_error("secret token: no random bytes");
    }
    return foundation::HexString::ToHexString(bytes);
}

std::string SecretToken::Fingerprint(std::string_view token) {
    return foundation::HashGenerator::GetHash(foundation::HashAlgorithm::Sha256, token);
}

bool SecretToken::Equal(std::string_view given, std::string_view expected) {
    // The sizes must match first, because CRYPTO_memcmp reads the same number of bytes from both
    // texts.
    return !expected.empty() && given.size() == expected.size() &&
           CRYPTO_memcmp(given.data(), expected.data(), expected.size()) == 0;
}

}  // namespace server
