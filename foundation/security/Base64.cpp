/*
 * Converts bytes to Base64 text and back through OpenSSL's block functions. Decoding first strips
 * white space and checks characters, padding and length, because OpenSSL is laxer than that; the
 * padding count found on the way then sets the true size of the result.
 */
#include "foundation/security/Base64.h"

#include <openssl/evp.h>  // EVP_EncodeBlock, EVP_DecodeBlock

#include <climits>
#include <stdexcept>

namespace foundation {
namespace {

bool IsWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

// The compact text with its padding count; EVP_DecodeBlock alone would accept stray '=' and
// pad the result with zero bytes.
std::string Compact(std::string_view text, std::size_t& padding) {
    std::string compact;
    compact.reserve(text.size());
    padding = 0;
    for (char c : text) {
        if (IsWhiteSpace(c)) {
            continue;
        }
        if (c == '=') {
            // Once a '=' is seen only more of them may follow, so "Zm=v" is refused at the 'v'.
            ++padding;
        } else if (!IsAlphabet(c) || padding > 0) {
            throw std::invalid_argument("Base64 text holds an invalid character");
        }
        compact += c;
    }
    // "Z===" has a valid length but three padding characters.
    if (compact.size() % 4 != 0 || padding > 2) {
        throw std::invalid_argument("Base64 text has an invalid length or padding");
    }
    return compact;
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> data) {
    // Four characters come out for every three bytes, and their count must fit OpenSSL's int.
    if (data.size() > INT_MAX / 4 * 3) {
        throw std::length_error("data too long for Base64");
    }
    // The extra byte holds the terminating zero EVP_EncodeBlock writes; one input byte needs 4 +
    // 1, and the resize below drops the last.
    std::string text(4 * ((data.size() + 2) / 3) + 1, '\0');
    int length =
        EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), data.data(), static_cast<int>(data.size()));
    text.resize(static_cast<std::size_t>(length));
    return text;
}

Bytes Base64::Decode(std::string_view text) {
    std::size_t padding = 0;
    std::string compact = Compact(text, padding);
    if (compact.size() > INT_MAX) {
        throw std::length_error("Base64 text too long");
    }
    Bytes data(compact.size() / 4 * 3);
    int length = EVP_DecodeBlock(data.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                                 static_cast<int>(compact.size()));
    if (length < 0) {
        throw std::invalid_argument("Base64 text could not be decoded");
    }
    // OpenSSL counts padding as zero bytes: "Zg==" decodes to 3, less 2 leaves 1.
    data.resize(static_cast<std::size_t>(length) - padding);
    return data;
}

}  // namespace foundation
