#pragma once
// Passwords kept only as salted PBKDF2-HMAC-SHA-256 digests: "pbkdf2-sha256$<rounds>$<salt hex>
// $<digest hex>", so a stored record says how it was made and a later, slower setting still
// checks the old records.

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
