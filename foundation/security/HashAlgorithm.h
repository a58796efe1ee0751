#pragma once
// The hash algorithms the checksum, hash and RSA signature functions are given.

#include <openssl/types.h>  // EVP_MD

#include <cstdint>
#include <span>

#include "foundation/security/Bytes.h"

namespace foundation {

enum class HashAlgorithm : std::uint8_t { Md5, Sha1, Sha256, Sha384, Sha512 };

// The digest that OpenSSL computes, and whose identifier an RSA signature names.
const EVP_MD* HashAlgorithmDigest(HashAlgorithm algorithm);

Bytes ComputeHash(HashAlgorithm algorithm, std::span<const std::uint8_t> data);

}  // namespace foundation
