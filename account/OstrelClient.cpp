/*
 * Sends signed JSON requests and turns each answer into a JSON value or a typed exception.
 * DoRequest first checks the back-off, then builds, signs and sends the request, and passes the
 * answer to ReadSuccess for a 2xx status or to FailWith otherwise. FailWith and the back-off check
 * share one timestamp: an unreadable error answer sets it, and the first request after the wait
 * clears it.
 */
#include "account/OstrelClient.h"

#include <utility>

#include "account/Extensions.h"
#include "account/OstrelClientException.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebResponse.h"
#include "foundation/security/Base64.h"
#include "foundation/security/Bytes.h"

namespace account {
namespace {

constexpr const char* kServerUnavailable = "Server temporarily unavailable";

const char* VerbName(OstrelClient::RequestType type) {
    return type == OstrelClient::RequestType::POST ? "POST" : "GET";
}

}  // namespace

OstrelClient::OstrelClient(std::string baseUrl, std::string applicationKey, std::string applicationSecret,
                           RealTimeClock clock)
    : baseUrl(std::move(baseUrl)),
      applicationKey(std::move(applicationKey)),
      applicationSecret(std::move(applicationSecret)),
      _signingLabel(engine::Settings::GetString("account.signing_label")),
      _clock(clock ? std::move(clock) : RealTimeClock(&engine::Time::RealtimeSinceStartup)) {}

engine::Task<std::optional<Json>> OstrelClient::DoRequest(std::string path, std::string query,
                                                          std::optional<Json> request, RequestType requestType,
                                                          std::string sessionToken) {
    BlockServerUnavailableRetryUntilTimeout(AcceptableRetryTimeInSeconds);
    std::string json = request ? request->dump() : std::string("{}");
    std::string target = query.empty() ? path : path + "?" + query;
    std::string verb = VerbName(requestType);
    engine::WebRequest web(verb, baseUrl + target);
    // A GET sends no body. Without a record its json is "{}", which is signed as empty below, so
    // the signature agrees with what is sent.
    if (requestType != RequestType::GET) {
        web.SetBody(json);
    }
    web.SetTimeout(kRequestTimeoutSeconds);
    web.SetRequestHeader("Content-Type", "application/json");
    if (!sessionToken.empty()) {
        web.SetRequestHeader("Authorization", "Bearer " + sessionToken);
    }
    web.SetRequestHeader("x-ostx-application-key", applicationKey);
    // A record without members is signed as no bytes at all, as the service expects.
    std::string_view signedBody = json == "{}" ? std::string_view() : std::string_view(json);
    web.SetRequestHeader("x-ostx-signature",
                         GenerateRequestSignature(verb, path, query, foundation::AsBytes(signedBody)));
    engine::WebResponse response = co_await web.Send();
    if (response.status >= 200 && response.status <= 299) {
        co_return ReadSuccess(std::move(response.body));
    }
    FailWith(response);
}

std::optional<Json> OstrelClient::ReadSuccess(std::string text) const {
    if (text.empty()) {
        return std::nullopt;
    }
    // A list is wrapped so that callers can read it as a record: [1,2] becomes {"response":
    // [1,2]}.
    if (text.front() == '[') {
        text = "{\"response\": " + text + "}";
    }
    try {
        return Json::parse(text);
    } catch (const Json::parse_error&) {
        // Unreadable as it is, so callers take it as any other failed request.
        throw OstrelClientException("The answer is not valid JSON", "Invalid Response");
    }
}

// The body is read before the status is looked at, so an unreadable one counts as an outage
// whatever the status. A 502 with an HTML page starts the back-off; a 502 with an empty body ends
// as a plain OstrelClientException with empty texts.
void OstrelClient::FailWith(const engine::WebResponse& response) {
    std::optional<OstrelErrorResponse> record;
    if (!response.body.empty()) {
        try {
            record = OstrelErrorResponse::FromJson(Json::parse(response.body));
        } catch (const std::exception&) {
            _lastTimestampSinceServerUnavailableError = _clock();
            throw OstrelClientServerDownException(kServerUnavailable, "Connection Problem");
        }
    }
    if (response.status == 0) {
        throw OstrelClientException("Could not authenticate, timeout", "Connection Problem");
    }
    std::string description = record ? record->description : std::string();
    std::string status = record ? record->status : std::string();
    // A type of its own, because Ostrel clears the stored token on this failure and on no other.
    if (response.status == 401) {
        throw OstrelClientUnauthorizedException(description, status);
    }
    throw OstrelClientException(description, status);
}

// Chains five digests, each the key of the next: the secret signs the method, that digest signs
// the path, then query, body and label follow. The order shapes the result, and an empty query
// still takes its step, so none may be skipped or swapped.
std::string OstrelClient::GenerateRequestSignature(std::string_view method, std::string_view path,
                                                   std::string_view query,
                                                   std::span<const std::uint8_t> bodyBytes) const {
    Extensions::Digest key =
        Extensions::HmacSha256(foundation::AsBytes(applicationSecret), foundation::AsBytes(method));
    key = Extensions::HmacSha256(key, foundation::AsBytes(path));
    key = Extensions::HmacSha256(key, foundation::AsBytes(query));
    key = Extensions::HmacSha256(key, bodyBytes);
    key = Extensions::HmacSha256(key, foundation::AsBytes(_signingLabel));
    return foundation::Base64::Encode(key);
}

// With the 30 s limit, an outage noted at 100.0 refuses a request at 129.9 and lets one through at
// 130.0, which also clears the mark. Refused requests do not move the mark, so retrying cannot
// lengthen the wait.
void OstrelClient::BlockServerUnavailableRetryUntilTimeout(double timeout) {
    if (!_lastTimestampSinceServerUnavailableError) {
        return;
    }
    double elapsed = _clock() - *_lastTimestampSinceServerUnavailableError;
    if (elapsed < timeout) {
        throw OstrelClientServerDownRetryException(kServerUnavailable, "Avoid Retries");
    }
    _lastTimestampSinceServerUnavailableError.reset();
}

std::string OstrelClient::EscapePathSegment(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    // An unsigned char keeps bytes from 0x80 up positive, so c >> 4 stays within 0 to 15 as an
    // index into kHex. The slash in "a/b" is 0x2F and gives "a%2Fb".
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            escaped += static_cast<char>(c);
            continue;
        }
        escaped += '%';
        escaped += kHex[c >> 4];
        escaped += kHex[c & 0x0F];
    }
    return escaped;
}

}  // namespace account
