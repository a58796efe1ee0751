/*
 * Computes and checks a request's signature. Verify has no logic of its own: it runs Compute over
 * the received parts and leaves the comparison to SecretToken::Equal.
 */
#include "server/RequestSignature.h"

#include <utility>

#include "foundation/security/Base64.h"
#include "foundation/security/HmacSha256.h"
#include "server/SecretToken.h"

namespace server {

RequestSignature::RequestSignature(std::string applicationSecret, std::string signingLabel)
    : _applicationSecret(std::move(applicationSecret)), _signingLabel(std::move(signingLabel)) {}

std::string RequestSignature::Compute(std::string_view method, std::string_view path, std::string_view query,
                                      std::string_view body) const {
    // Only these exact two bytes count as the empty record; "{ }" is signed as it stands.
    std::string_view signedBody = body == "{}" ? std::string_view() : body;
    // HmacSha256 takes its key as Base64 and answers Base64, so each digest keys the next as is.
    std::string key = foundation::Base64::Encode(foundation::AsBytes(_applicationSecret));
    // The order is part of the signature. An empty item still takes its step and changes the key,
    // so an empty query must not be skipped.
    for (std::string_view item : {method, path, query, signedBody, std::string_view(_signingLabel)}) {
        key = foundation::HmacSha256(std::move(key)).Sign(item);
    }
    return key;
}

bool RequestSignature::Verify(std::string_view method, std::string_view path, std::string_view query,
                              std::string_view body, std::string_view signature) const {
    return SecretToken::Equal(signature, Compute(method, path, query, body));
}

}  // namespace server
