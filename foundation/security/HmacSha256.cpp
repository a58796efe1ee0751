/*
 * Signs by decoding the Base64 key on each call, running OpenSSL's one-shot HMAC and encoding the
 * result as Base64. Verifying signs the payload again and compares the two texts, so a malformed
 * key throws there as well.
 */
#include "foundation/security/HmacSha256.h"

#include <openssl/crypto.h>  // CRYPTO_memcmp
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <climits>
#include <stdexcept>

#include "foundation/security/Base64.h"
#include "foundation/security/OpenSslError.h"

namespace foundation {

std::string HmacSha256::Sign(std::span<const std::uint8_t> payload) const {
    Bytes key = Base64::Decode(_key);
    // HMAC takes the key length as an int, so the cast below would change a larger size.
    if (key.size() > INT_MAX) {
        throw std::length_error("HMAC key too long");
    }
    // OpenSSL refuses a null pointer even for an empty key or payload.
    static const std::uint8_t empty = 0;
    // Room for the largest digest OpenSSL has; `length` then tells how much was written, 32 bytes
    // for SHA-256.
    unsigned char mac[EVP_MAX_MD_SIZE] = {};
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.empty() ? &empty : key.data(), static_cast<int>(key.size()),
             payload.empty() ? &empty : payload.data(), payload.size(), mac, &length) == nullptr) {
        throw OpenSslError("HMAC-SHA-256 failed");
    }
    return Base64::Encode({mac, length});
}

std::string HmacSha256::Sign(std::string_view payload) const {
    return Sign(AsBytes(payload));
}

bool HmacSha256::Verify(std::span<const std::uint8_t> payload, std::string_view signature) const {
    std::string expected = Sign(payload);
    // The sizes must be compared first, since CRYPTO_memcmp reads the same number of bytes from
    // both and would run past a shorter signature.
    return expected.size() == signature.size() &&
           CRYPTO_memcmp(expected.data(), signature.data(), expected.size()) == 0;
}

bool HmacSha256::Verify(std::string_view payload, std::string_view signature) const {
    return Verify(AsBytes(payload), signature);
}

}  // namespace foundation
