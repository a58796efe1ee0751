#pragma once
// The raw HMAC-SHA-256 the request signature chains: each digest keys the next step, so keys
// and digests stay bytes here rather than Base64 text.

#include <array>
#include <cstdint>
#include <span>

namespace account {

class Extensions {
public:
    using Digest = std::array<std::uint8_t, 32>;

    static Digest HmacSha256(std::span<const std::uint8_t> key, std::span<const std::uint8_t> valueToDigest);
};

}  // namespace account
