#pragma once
// The account service's HTTP client. Every operation is one DoRequest: the record as compact
// JSON, the application key and a chained HMAC-SHA-256 signature in headers, a 10 s time-out,
// and every failure as one of the OstrelClientException types. After an error answer that
// cannot be read (the service is down), every request for the next 30 s of real time is
// refused without being sent.
//
// Main thread only: requests go out over the engine's web layer and resume in its per-frame
// pump. Nothing of a request (headers, body, tokens) is ever logged.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "account/IOstrelClient.h"
#include "account/OstrelJson.h"
#include "engine/tasks/Task.h"

namespace engine {
struct WebResponse;
}

namespace account {

class OstrelClient : public IOstrelClient {
public:
    enum class RequestType : std::int32_t { POST = 0, GET = 1 };

    static constexpr double AcceptableRetryTimeInSeconds = 30.0;
    static constexpr double kRequestTimeoutSeconds = 10.0;

    // Seconds of real time since the application started; tests inject their own.
    using RealTimeClock = std::function<double()>;

    // The signing label is read from the setting "account.signing_label".
    OstrelClient(std::string baseUrl, std::string applicationKey, std::string applicationSecret,
                 RealTimeClock clock = {});

    // Absent `request` (a GET) is written as "{}". The answer is absent for an empty body; a
    // top-level array comes back as {"response": [...]}.
    engine::Task<std::optional<Json>> DoRequest(std::string path, std::string query, std::optional<Json> request,
                                                RequestType requestType, std::string sessionToken);

    std::string GenerateRequestSignature(std::string_view method, std::string_view path, std::string_view query,
                                         std::span<const std::uint8_t> bodyBytes) const;
    // Throws OstrelClientServerDownRetryException inside the back-off.
    void BlockServerUnavailableRetryUntilTimeout(double timeout);

    // `text` percent-encoded so that it stays one path segment: only unreserved characters
    // (letters, digits, '-', '.', '_', '~') pass unchanged.
    static std::string EscapePathSegment(std::string_view text);

    engine::Task<OstrelAnonymousSignUpResponse> AnonymousSignUpAsync(OstrelAnonymousSignUpRequest request) override;
    engine::Task<OstrelEmailSignUpResponse> EmailSignUpAsync(OstrelEmailSignUpRequest request) override;
    engine::Task<OstrelResetEmailResponse> ResetEmailAsync(OstrelResetEmailRequest request) override;
    engine::Task<OstrelAddNewEmailCredentialResponse> AddNewEmailCredentialAsync(
        OstrelAddNewEmailCredentialRequest request, std::string sessionToken) override;
    engine::Task<OstrelCreateAuthSessionResponse> CreateAuthWithEmailSessionAsync(
        OstrelCreateAuthWithEmailSessionRequest request) override;
    engine::Task<OstrelCreateAuthSessionResponse> CreateAuthSessionAsync(
        OstrelCreateAuthSessionRequest request) override;
    engine::Task<OstrelCreateUserSessionResponse> CreateUserSessionAsync(
        OstrelCreateUserSessionRequest request) override;
    engine::Task<OstrelGetAuthSessionResponse> GetUserSessionAsync(std::string authSession) override;
    engine::Task<OstrelGetIdentitiesResponse> GetUserIdentitiesAsync(std::string userSession) override;
    engine::Task<OstrelReissueAuthSessionTokenResponse> ReissueAuthSessionTokenAsync(
        OstrelReissueAuthSessionTokenRequest request) override;

private:
    std::optional<Json> ReadSuccess(std::string text) const;
    [[noreturn]] void FailWith(const engine::WebResponse& response);

    std::string baseUrl;
    std::string applicationKey;
    std::string applicationSecret;
    std::optional<double> _lastTimestampSinceServerUnavailableError;
    std::string _signingLabel;
    RealTimeClock _clock;
};

}  // namespace account
