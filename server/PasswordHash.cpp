/*
 * Makes and checks self-describing password records. Create draws a salt, derives a digest and
 * joins scheme, rounds, salt and digest with '$'. Verify splits such a record, repeats the
 * derivation with the record's own salt and rounds, and compares the digests.
 */
#include "server/PasswordHash.h"

#include <openssl/crypto.h>  // CRYPTO_memcmp
#include <openssl/evp.h>     // PKCS5_PBKDF2_HMAC
#include <openssl/rand.h>

#include <charconv>
#include <stdexcept>
#include <vector>

#include "foundation/security/HexString.h"

namespace server {
namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kDigestBytes = 32;
// Caps the work a record can demand, since Verify runs as many rounds as the record names.
constexpr int kMaxRounds = 10'000'000;

foundation::Bytes Derive(std::string_view password, const foundation::Bytes& salt, int rounds) {
    foundation::Bytes digest(kDigestBytes);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), rounds, EVP_sha256(), static_cast<int>(digest.size()),
                          digest.data()) != 1) {
        throw std::runtime_error("password hash: PBKDF2 failed");
    }
    return digest;
}

// Empty fields are kept: "a$$b" gives "a", "" and "b", and an empty text gives one empty part. The
// parts are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find('$'); at != std::string_view::npos; at = text.find('$', start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

// Verify accepts 1 to kMaxRounds, so a record made with rounds outside that range would never
// check.
std::string PasswordHash::Create(std::string_view password, int rounds) {
    foundation::Bytes salt(kSaltBytes);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) {
        throw std::runtime_error("password hash: no random salt");
    }
    foundation::Bytes digest = Derive(password, salt, rounds);
    return std::string(kScheme) + "$" + std::to_string(rounds) + "$" + foundation::HexString::ToHexString(salt) + "$" +
           foundation::HexString::ToHexString(digest);
}

bool PasswordHash::Verify(std::string_view password, std::string_view record) {
    std::vector<std::string_view> parts = Split(record);
    if (parts.size() != 4 || parts[0] != kScheme) {
        return false;
    }
    int rounds = 0;
    auto [end, error] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), rounds);
    // from_chars stops at the first non-digit, so "1000x" parses as 1000 and only the end test
    // refuses it. A number too large for an int sets the error.
    if (error != std::errc{} || end != parts[1].data() + parts[1].size() || rounds < 1 || rounds > kMaxRounds) {
        return false;
    }
    try {
        foundation::Bytes salt = foundation::HexString::ToByteArray(parts[2]);
        foundation::Bytes stored = foundation::HexString::ToByteArray(parts[3]);
        foundation::Bytes computed = Derive(password, salt, rounds);
        // Sizes are compared first because CRYPTO_memcmp reads the same length from both buffers.
        // Its running time does not depend on where the bytes differ.
        return stored.size() == computed.size() && CRYPTO_memcmp(stored.data(), computed.data(), stored.size()) == 0;
    } catch (const std::invalid_argument&) {
        // Text that is not hex makes the record invalid, whereas a failed derivation throws
        // runtime_error and reaches the caller.
        return false;
    }
}

}  // namespace server
