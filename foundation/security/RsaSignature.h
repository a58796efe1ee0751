#pragma once
// RSA signatures (PKCS#1 v1.5) as Base64 text, over a hash algorithm chosen at construction.

#include <openssl/types.h>  // EVP_PKEY

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "foundation/security/HashAlgorithm.h"
#include "foundation/security/RsaParameters.h"

namespace foundation {

class RsaSignature {
public:
    // Throws std::invalid_argument without a modulus and exponent, OpenSslError when OpenSSL
    // cannot make a key of the numbers.
    RsaSignature(const RsaParameters& parameters, HashAlgorithm hashAlgorithm);

    // Over the text's UTF-8 bytes. Throws std::logic_error for a key without its private part.
    std::string Sign(std::string_view payload) const;

    // False for a signature that does not verify; throws std::invalid_argument for one that
    // is not Base64. The recovered hash is compared in time that does not depend on where it
    // differs.
    bool VerifyPayload(std::string_view payload, std::string_view signature) const;
    bool VerifyPayload(std::span<const std::uint8_t> payload, std::string_view signature) const;
    // `hash`: the Base64 text of a hash already computed with this object's algorithm.
    bool VerifyHash(std::string_view hash, std::string_view signature) const;

private:
    struct KeyDeleter {
        void operator()(EVP_PKEY* key) const;
    };

    bool VerifyDigest(std::span<const std::uint8_t> digest, std::string_view signature) const;

    HashAlgorithm _hashAlgorithm = HashAlgorithm::Sha256;
    std::unique_ptr<EVP_PKEY, KeyDeleter> _rsaCryptoServiceProvider;
};

}  // namespace foundation
