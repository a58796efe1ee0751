/*
 * Maps each algorithm name to OpenSSL's digest and runs that digest over a byte range in one call.
 */
#include "foundation/security/HashAlgorithm.h"

#include <openssl/evp.h>

#include <stdexcept>

#include "foundation/security/OpenSslError.h"

namespace foundation {

// The digests are OpenSSL's own constant objects, so callers must not free them.
const EVP_MD* HashAlgorithmDigest(HashAlgorithm algorithm) {
    switch (algorithm) {
        case HashAlgorithm::Md5:
            return EVP_md5();
        case HashAlgorithm::Sha1:
            return EVP_sha1();
        case HashAlgorithm::Sha256:
            return EVP_sha256();
        case HashAlgorithm::Sha384:
            return EVP_sha384();
        case HashAlgorithm::Sha512:
            return EVP_sha512();
    }
    // Reached only by a value outside the enumeration, such as one made by a cast.
    throw std::invalid_argument("unknown hash algorithm");
}

Bytes ComputeHash(HashAlgorithm algorithm, std::span<const std::uint8_t> data) {
    // Sized for the largest digest, then cut to the real length, for example 32 bytes for SHA-256.
    Bytes hash(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), hash.data(), &length, HashAlgorithmDigest(algorithm), nullptr) != 1) {
        throw OpenSslError("hash failed");
    }
    hash.resize(length);
    return hash;
}

}  // namespace foundation
