#pragma once
// One HTTP request: verb, address, body, headers and time-out, sent once and answered on the
// main thread by the frame's pump (WebRequests). Copies share the one request, so a copy kept
// by a callback or an awaiting task sees the same answer.
//
// Safety is not optional here: TLS always verifies the peer and its host name (the setting
// "network.ca_bundle" may name the CA file to trust instead of the system's), plain http:// is
// sent only to a loopback host and only while "network.allow_plain_http_loopback" is on (any
// other plain http request ends as a transport failure whose error begins "Plain http
// refused"), redirects are not followed, and header texts cannot smuggle in further lines.
// While Reachability reads offline every request ends as a transport failure.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/tasks/Task.h"
#include "engine/web/WebResponse.h"

namespace engine {
namespace detail {
struct WebRequestState;
}

class WebRequest {
public:
    using Callback = std::function<void(const WebResponse&)>;

    // Every request ends within its time-out, so nothing waits forever on a silent peer.
    static constexpr double kDefaultTimeoutSeconds = 30.0;

    // `method` is "GET", "POST", "PUT" or "HEAD"; any other throws std::invalid_argument.
    WebRequest(std::string method, std::string url);
    static WebRequest Get(std::string url);
    static WebRequest Post(std::string url, std::string body);
    static WebRequest Put(std::string url, std::string body);
    static WebRequest Head(std::string url);

    // The setters throw std::logic_error once the request was sent.
    const std::string& Method() const;
    const std::string& Url() const;
    // Sent with every verb but HEAD, GET included; POST and PUT send it even when empty. A
    // body for HEAD throws std::invalid_argument: curl would silently drop it.
    const std::string& Body() const;
    void SetBody(std::string body);
    // Replaces a header of the same name (compared without regard to case). Throws
    // std::invalid_argument for a name that is not an HTTP token or a value holding a line break.
    void SetRequestHeader(std::string_view name, std::string_view value);
    std::optional<std::string> GetRequestHeader(std::string_view name) const;
    double Timeout() const;
    // Seconds; a time-out that is not above 0 is taken as the default.
    void SetTimeout(double seconds);

    // Sends when awaited and resumes with the answer in the frame's pump. Awaiting throws
    // std::invalid_argument for an address that is malformed or not http(s); std::logic_error
    // when the request was sent before. A cancelled
    // token aborts the transfer and the await throws OperationCanceledException.
    Task<WebResponse> Send(CancellationToken token = {});
    // Sends at once; the callback runs in the frame's pump, never inside this call. Throws as
    // awaiting the other form does. A callback that throws is logged.
    void Send(Callback onComplete);

    bool IsDone() const;
    // The answer once done; a default response (status 0, no error) before.
    const WebResponse& Response() const;

private:
    std::shared_ptr<detail::WebRequestState> _state;
};

}  // namespace engine
