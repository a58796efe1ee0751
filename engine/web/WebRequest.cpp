/*
 * Checks and stores what a caller puts into a web request, then hands the shared state to
 * StartWebRequest. The setters first require the phase to be Unsent, since curl later reads the
 * same strings in place. Both forms of Send start the same state: one waits on its completion
 * source, the other leaves a callback in it.
 */
#include "engine/web/WebRequest.h"

#include <algorithm>
#include <cctype>  // std::isalnum
#include <stdexcept>
#include <utility>

#include "engine/web/WebRequestState.h"

namespace engine {
namespace {

bool IsKnownMethod(const std::string& method) {
    return method == "GET" || method == "POST" || method == "PUT" || method == "HEAD";
}

// RFC 9110 token characters: anything else could end the header early.
bool IsTokenChar(unsigned char c) {
    static constexpr std::string_view kSymbols = "!#$%&'*+-.^_`|~";
    return std::isalnum(c) || kSymbols.find(static_cast<char>(c)) != std::string_view::npos;
}

// Name and value are later joined into one "name: value" line, so both are checked here, before
// they are stored.
void CheckHeader(std::string_view name, std::string_view value) {
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsTokenChar)) {
        throw std::invalid_argument("invalid HTTP header name \"" + std::string(name) + "\"");
    }
    // A zero byte is refused too: the finished line goes to curl as a C string and would end
    // there.
    if (value.find_first_of("\r\n") != std::string_view::npos || value.find('\0') != std::string_view::npos) {
        throw std::invalid_argument("the value of HTTP header \"" + std::string(name) + "\" holds a line break");
    }
}

void CheckUnsent(const detail::WebRequestState& state) {
    if (state.phase != detail::WebRequestState::Phase::Unsent) {
        throw std::logic_error("a web request cannot change once sent: " + state.method + " " + state.url);
    }
}

// By value on purpose: the frame owns what it needs, whatever happens to the WebRequest.
Task<WebResponse> SendAndAwait(std::shared_ptr<detail::WebRequestState> state, CancellationToken token) {
    // Comes before the start, so a token that is already cancelled leaves the request unsent and
    // usable.
    token.ThrowIfCancellationRequested();
    detail::StartWebRequest(state);
    // Registered only after the start succeeded, so there is a transfer to cancel. The local keeps
    // the registration in the frame across the await, and the lambda holds its own share of the
    // state.
    CancellationRegistration registration = token.Register([state] { detail::CancelWebRequest(state); });
    WebResponse response = co_await state->completion.GetTask(token);
    co_return response;
}

}  // namespace

WebRequest::WebRequest(std::string method, std::string url) : _state(std::make_shared<detail::WebRequestState>()) {
    if (!IsKnownMethod(method)) {
        throw std::invalid_argument("unsupported HTTP method \"" + method + "\"");
    }
    _state->method = std::move(method);
    _state->url = std::move(url);
}

WebRequest WebRequest::Get(std::string url) {
    return WebRequest("GET", std::move(url));
}

WebRequest WebRequest::Post(std::string url, std::string body) {
    WebRequest request("POST", std::move(url));
    request.SetBody(std::move(body));
    return request;
}

WebRequest WebRequest::Put(std::string url, std::string body) {
    WebRequest request("PUT", std::move(url));
    request.SetBody(std::move(body));
    return request;
}

WebRequest WebRequest::Head(std::string url) {
    return WebRequest("HEAD", std::move(url));
}

const std::string& WebRequest::Method() const {
    return _state->method;
}

const std::string& WebRequest::Url() const {
    return _state->url;
}

const std::string& WebRequest::Body() const {
    return _state->body;
}

void WebRequest::SetBody(std::string body) {
    CheckUnsent(*_state);
    // A HEAD answer has no body to wait for, and curl sends none on HEAD: better refused than lost.
    if (_state->method == "HEAD" && !body.empty()) {
        throw std::invalid_argument("a HEAD request carries no body: " + _state->url);
    }
    _state->body = std::move(body);
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    CheckUnsent(*_state);
    CheckHeader(name, value);
    auto& headers = _state->requestHeaders;
    auto same = [name](const auto& header) { return WebResponse::SameName(header.first, name); };
    // Erasing and then appending leaves one entry per name: "Authorization" = a followed by
    // "authorization" = b ends as the single pair authorization, b, at the end of the list.
    headers.erase(std::remove_if(headers.begin(), headers.end(), same), headers.end());
    headers.emplace_back(std::string(name), std::string(value));
}

std::optional<std::string> WebRequest::GetRequestHeader(std::string_view name) const {
    for (const auto& [key, value] : _state->requestHeaders) {
        if (WebResponse::SameName(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

double WebRequest::Timeout() const {
    return _state->timeoutSeconds;
}

void WebRequest::SetTimeout(double seconds) {
    CheckUnsent(*_state);
    // Asking for above 0, rather than rejecting 0 and below, sends NaN to the default as well; -1
    // gives 30.
    _state->timeoutSeconds = seconds > 0.0 ? seconds : kDefaultTimeoutSeconds;
}

Task<WebResponse> WebRequest::Send(CancellationToken token) {
    return SendAndAwait(_state, std::move(token));
}

void WebRequest::Send(Callback onComplete) {
    // Starting first means that a throw, as on a second Send, leaves the stored callback as it
    // was. Storing it afterwards is still in time, because answers come from the pump and not from
    // inside this call.
    detail::StartWebRequest(_state);
    _state->onComplete = std::move(onComplete);
}

bool WebRequest::IsDone() const {
    return _state->phase == detail::WebRequestState::Phase::Done;
}

const WebResponse& WebRequest::Response() const {
    // The reference points into the shared state, so it is good only while a copy of the request
    // or another holder keeps that state alive.
    return _state->response;
}

}  // namespace engine
