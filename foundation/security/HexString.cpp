/*
 * Converts by splitting each byte into its high and low four bits and joining them again. A bad
 * character throws from the digit lookup in the middle of decoding, so the caller never receives a
 * partial result.
 */
#include "foundation/security/HexString.h"

#include <stdexcept>

namespace foundation {
namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    throw std::invalid_argument(std::string("not a hexadecimal digit: '") + c + "'");
}

}  // namespace

std::string HexString::ToHexString(std::span<const std::uint8_t> data) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(data.size() * 2);
    for (std::uint8_t byte : data) {
        // The high half goes first: 0xde gives 'd' (13), then 'e' (14).
        text += digits[byte >> 4];
        text += digits[byte & 0x0f];
    }
    return text;
}

Bytes HexString::ToByteArray(std::string_view hexString) {
    // Must precede the loop, which reads pairs and would index past the end of an odd-length text.
    if (hexString.size() % 2 != 0) {
        throw std::invalid_argument("hexadecimal text has an odd number of digits");
    }
    Bytes data;
    data.reserve(hexString.size() / 2);
    for (std::size_t i = 0; i < hexString.size(); i += 2) {
        // For "be" this is 11 * 16 + 14 = 190.
        data.push_back(static_cast<std::uint8_t>(DigitValue(hexString[i]) * 16 + DigitValue(hexString[i + 1])));
    }
    return data;
}

}  // namespace foundation
