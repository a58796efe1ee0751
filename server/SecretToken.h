#pragma once
// Bearer and identity tokens: random, handed out once, and kept only as their SHA-256 so a
// copy of the database signs nobody in.

#include <string>
#include <string_view>

namespace server {

class SecretToken {
public:
    // 32 random bytes as hexadecimal text. Throws std::runtime_error when OpenSSL fails.
    static std::string Create();
    // What the database keeps and looks tokens up by.
    static std::string Fingerprint(std::string_view token);
    // Compares in the same time wherever the texts differ; never equal to an empty secret, so
    // an unset setting lets nobody in.
    static bool Equal(std::string_view given, std::string_view expected);
};

}  // namespace server
