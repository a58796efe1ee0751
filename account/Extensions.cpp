/*
 * Computes one HMAC-SHA-256 digest over raw bytes with OpenSSL and turns a failure into an
 * exception.
 */
#include "account/Extensions.h"

#include <openssl/evp.h>   // EVP_sha256
#include <openssl/hmac.h>  // HMAC

#include <stdexcept>

namespace account {

Extensions::Digest Extensions::HmacSha256(std::span<const std::uint8_t> key,
                                          std::span<const std::uint8_t> valueToDigest) {
    // An empty span may hold a null pointer, so a real address with length zero stands in and HMAC
    // never receives null.
    static const std::uint8_t kNothing = 0;
    Digest digest{};
    unsigned int length = 0;
    const std::uint8_t* keyData = key.empty() ? &kNothing : key.data();
    const std::uint8_t* valueData = valueToDigest.empty() ? &kNothing : valueToDigest.data();
    if (HMAC(EVP_sha256(), keyData, static_cast<int>(key.size()), valueData, valueToDigest.size(), digest.data(),
             &length) == nullptr ||
        length != digest.size()) {
        throw std::runtime_error("HMAC-SHA-256 failed");
    }
    return digest;
}

}  // namespace account
