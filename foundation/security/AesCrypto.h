#pragma once
// Text encryption with a caller's key: AES in CBC mode with PKCS#7 padding and one fixed
// initialisation vector, so the same text and key always give the same bytes. The result is
// the bare ciphertext (no header, no vector, no length): files written this way are read
// back only with the same key and vector, so the vector is the setting "security.aes_iv"
// and its default stays what every existing file was written with.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/security/Bytes.h"

namespace foundation {

class AesCrypto {
public:
    AesCrypto() = default;

    // The key's length (16, 24 or 32 ASCII characters) selects AES-128, -192 or -256. Never
    // throws: a failure is logged as "Error: " and its reason, and the result is nothing.
    std::optional<Bytes> Encrypt(std::string_view original, std::string_view key) const;
    // Never throws: a failure (wrong key, damaged data) is logged as "Error: " and its
    // reason, and the result is "".
    std::string Decrypt(std::span<const std::uint8_t> soup, std::string_view key) const;

    // The text's bytes, encrypted. Throws std::invalid_argument naming the argument that is
    // empty ("plainText", "Key", "IV"), or for a key or vector of the wrong size.
    static Bytes EncryptStringToBytes(std::string_view plainText, std::span<const std::uint8_t> Key,
                                      std::span<const std::uint8_t> IV);
    // Throws std::invalid_argument as above ("cipherText", "Key", "IV"), OpenSslError when the
    // data does not decrypt under the key.
    static std::string DecryptStringFromBytes(std::span<const std::uint8_t> cipherText,
                                              std::span<const std::uint8_t> Key, std::span<const std::uint8_t> IV);

    // The vector in use: the setting, else the default.
    static std::string InitializationVector();
};

}  // namespace foundation
