#pragma once
// The account service's request signature: a chain of HMAC-SHA-256 steps over the verb, the
// path, the query, the body and the signing label, each digest keying the next, the first
// keyed by the application secret. A body that is exactly "{}" is signed as zero bytes, as the
// client signs a record with no members.

#include <string>
#include <string_view>

namespace server {

class RequestSignature {
public:
    RequestSignature(std::string applicationSecret, std::string signingLabel);

    // Base64 of the last digest, with its padding (44 characters).
    std::string Compute(std::string_view method, std::string_view path, std::string_view query,
                        std::string_view body) const;
    // Takes the same time wherever a wrong signature differs.
    bool Verify(std::string_view method, std::string_view path, std::string_view query, std::string_view body,
                std::string_view signature) const;

private:
    std::string _applicationSecret;
    std::string _signingLabel;
};

}  // namespace server
