#pragma once
// Passwords kept only as salted PBKDF2-HMAC-SHA-256 digests, in records of the form
// "pbkdf2-sha256$<rounds>$<salt hex>$<digest hex>": a record says how it was made, so records
// made with another round count still check.

#include <string>
#include <string_view>

namespace server {

class PasswordHash {
public:
    static constexpr int kDefaultRounds = 210000;

    // A fresh random salt each time. Throws std::runtime_error when OpenSSL fails.
    static std::string Create(std::string_view password, int rounds = kDefaultRounds);
    // False for a wrong password and for a record that is not of this form.
    static bool Verify(std::string_view password, std::string_view record);
};

}  // namespace server
