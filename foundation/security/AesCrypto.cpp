#include "foundation/security/AesCrypto.h"

#include <openssl/evp.h>

#include <climits>
#include <exception>
#include <memory>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "foundation/security/OpenSslError.h"

namespace foundation {
namespace {

constexpr std::string_view IvSetting = "security.aes_iv";
// Every file written so far was written with this vector; changing the default would make
// them unreadable.
constexpr std::string_view DefaultIv = "4071958263740519";
// The AES block, and so the size of the vector.
constexpr std::size_t BlockSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

void RequireNotEmpty(std::size_t size, const char* argument) {
    if (size == 0) {
        throw std::invalid_argument(std::string("Missing argument: ") + argument);
    }
}

const EVP_CIPHER* CipherForKey(std::span<const std::uint8_t> key) {
    switch (key.size()) {
        case 16:
            return EVP_aes_128_cbc();
        case 24:
            return EVP_aes_192_cbc();
        case 32:
            return EVP_aes_256_cbc();
        default:
            throw std::invalid_argument("AES key must be 16, 24 or 32 bytes, not " + std::to_string(key.size()));
    }
}

void RequireIvSize(std::span<const std::uint8_t> iv) {
    if (iv.size() != BlockSize) {
        throw std::invalid_argument("AES initialisation vector must be 16 bytes, not " + std::to_string(iv.size()));
    }
}

// One pass through the cipher in either direction; OpenSSL checks the padding when decrypting.
Bytes RunCipher(bool encrypt, std::span<const std::uint8_t> input, std::span<const std::uint8_t> key,
                std::span<const std::uint8_t> iv) {
    const EVP_CIPHER* cipher = CipherForKey(key);
    RequireIvSize(iv);
    if (input.size() > INT_MAX - BlockSize) {
        throw std::length_error("data too long for AES");
    }
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    const char* direction = encrypt ? "AES encryption failed" : "AES decryption failed";
    if (!context || EVP_CipherInit_ex2(context.get(), cipher, key.data(), iv.data(), encrypt ? 1 : 0, nullptr) != 1) {
        throw OpenSslError(direction);
    }
    Bytes output(input.size() + BlockSize);
    int written = 0;
    int finalWritten = 0;
    if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), output.data() + written, &finalWritten) != 1) {
        throw OpenSslError(direction);
    }
    output.resize(static_cast<std::size_t>(written + finalWritten));
    return output;
}

// The key is ASCII text; a character outside it would make the key bytes depend on an encoding.
std::span<const std::uint8_t> AsciiKey(std::string_view key) {
    for (char c : key) {
        if (static_cast<unsigned char>(c) > 0x7f) {
            throw std::invalid_argument("AES key must be ASCII text");
        }
    }
    return AsBytes(key);
}

// The length of the UTF-8 sequence that `lead` starts, and the range its second byte must
// fall in, which rules out overlong forms, surrogates and code points past U+10FFFF. A length
// of 0: no sequence starts with this byte.
struct Utf8Rule {
    std::size_t length = 0;
    unsigned char secondMin = 0x80;
    unsigned char secondMax = 0xbf;
};

Utf8Rule Utf8RuleFor(unsigned char lead) {
    if (lead < 0x80) {
        return {1};
    }
    if (lead >= 0xc2 && lead <= 0xdf) {
        return {2};
    }
    if (lead == 0xe0) {
        return {3, 0xa0, 0xbf};
    }
    if (lead == 0xed) {
        return {3, 0x80, 0x9f};
    }
    if (lead >= 0xe1 && lead <= 0xef) {
        return {3};
    }
    if (lead == 0xf0) {
        return {4, 0x90, 0xbf};
    }
    if (lead >= 0xf1 && lead <= 0xf3) {
        return {4};
    }
    if (lead == 0xf4) {
        return {4, 0x80, 0x8f};
    }
    return {};
}

bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        Utf8Rule rule = Utf8RuleFor(static_cast<unsigned char>(text[i]));
        if (rule.length == 0 || rule.length > text.size() - i) {
            return false;
        }
        for (std::size_t k = 1; k < rule.length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            unsigned char min = k == 1 ? rule.secondMin : 0x80;
            unsigned char max = k == 1 ? rule.secondMax : 0xbf;
            if (next < min || next > max) {
                return false;
            }
        }
        i += rule.length;
    }
    return true;
}

// Text only: without this check a wrong key that happens to leave valid padding (about one
// key in 256) would pass for success and hand back noise.
void RequireUtf8(std::string_view text, const char* what) {
    if (!IsUtf8(text)) {
        throw std::invalid_argument(std::string(what) + " is not UTF-8 text");
    }
}

void LogFailure() {
    std::string message = "unknown failure";
    try {
        throw;
    } catch (const std::exception& error) {
        message = error.what();
    } catch (...) {
    }
    engine::Log::Info("Error: " + message);
}

}  // namespace

std::optional<Bytes> AesCrypto::Encrypt(std::string_view original, std::string_view key) const {
    try {
        RequireUtf8(original, "plainText");
        std::string iv = InitializationVector();
        return EncryptStringToBytes(original, AsciiKey(key), AsBytes(iv));
    } catch (...) {
        LogFailure();
        return std::nullopt;
    }
}

std::string AesCrypto::Decrypt(std::span<const std::uint8_t> soup, std::string_view key) const {
    try {
        std::string iv = InitializationVector();
        std::string text = DecryptStringFromBytes(soup, AsciiKey(key), AsBytes(iv));
        RequireUtf8(text, "decrypted data");
        return text;
    } catch (...) {
        LogFailure();
        return "";
    }
}

Bytes AesCrypto::EncryptStringToBytes(std::string_view plainText, std::span<const std::uint8_t> Key,
                                      std::span<const std::uint8_t> IV) {
    RequireNotEmpty(plainText.size(), "plainText");
    RequireNotEmpty(Key.size(), "Key");
    RequireNotEmpty(IV.size(), "IV");
    return RunCipher(true, AsBytes(plainText), Key, IV);
}

std::string AesCrypto::DecryptStringFromBytes(std::span<const std::uint8_t> cipherText,
                                              std::span<const std::uint8_t> Key, std::span<const std::uint8_t> IV) {
    RequireNotEmpty(cipherText.size(), "cipherText");
    RequireNotEmpty(Key.size(), "Key");
    RequireNotEmpty(IV.size(), "IV");
    Bytes plain = RunCipher(false, cipherText, Key, IV);
    return std::string(AsText(plain));
}

std::string AesCrypto::InitializationVector() {
    return engine::Settings::GetString(IvSetting, DefaultIv);
}

}  // namespace foundation
