#pragma once
// HMAC-SHA-256 signatures as Base64 text, under a key given as Base64 text.

#include <span>
#include <string>
#include <string_view>
#include <utility>  // std::move

#include "foundation/security/Bytes.h"

namespace foundation {

class HmacSha256 {
public:
    // The key is decoded when signing, so a malformed key fails there with
    // std::invalid_argument.
    explicit HmacSha256(std::string key) : _key(std::move(key)) {}

    std::string Sign(std::span<const std::uint8_t> payload) const;
    // Over the text's UTF-8 bytes.
    std::string Sign(std::string_view payload) const;

    // The comparison takes the same time wherever the signatures differ, so a forger learns
    // nothing from how long a refusal took.
    bool Verify(std::span<const std::uint8_t> payload, std::string_view signature) const;
    bool Verify(std::string_view payload, std::string_view signature) const;

private:
    std::string _key;
};

}  // namespace foundation
