/*
 * Configures a curl easy handle from a request's state and later turns the finished transfer into
 * a response. PrepareTransfer needs the address parsed beforehand; while curl runs, OnHeader and
 * OnBody fill the response inside the same state, and ReadTransferResult moves it out at the end.
 * curl holds raw pointers to the state, its body, header list and error buffer, so the state must
 * stay in place and its body unchanged until the transfer is over.
 */
#include "engine/web/WebRequestTransfer.h"

#include <algorithm>  // std::max
#include <cmath>      // std::lround
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Settings.h"

namespace engine::detail {
namespace {

constexpr int DefaultMaxBodyBytes = 8 * 1024 * 1024;

// Answering less than was handed makes curl end the transfer with a write error.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* state = static_cast<WebRequestState*>(user);
    // The body only grows through this check, so its size stays within the limit and the
    // subtraction cannot wrap. With a limit of 1000 and 600 bytes held, a chunk of 400 fits and
    // one of 401 is refused whole.
    if (size * count > state->maxBodyBytes - state->response.body.size()) {
        state->bodyTooLarge = true;
        return 0;
    }
    state->response.body.append(data, size * count);
    return size * count;
}

std::string_view Trim(std::string_view text) {
    std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// curl hands every header line of every response it reads, interim ones (100 Continue)
// included: a status line starts the list again, so only the final answer's headers remain.
std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* state = static_cast<WebRequestState*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        state->response.headers.clear();
        return size * count;
    }
    std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) {
        state->response.headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                                             std::string(Trim(line.substr(colon + 1))));
    }
    return size * count;
}

// curl_easy_setopt is variadic and converts nothing, so the deduced type must be exactly what the
// option expects: callers write 1L rather than 1 and cast sizes to curl_off_t.
template <class Value>
void SetOption(CURL* easy, CURLoption option, Value value) {
    if (CURLcode code = curl_easy_setopt(easy, option, value); code != CURLE_OK) {
        throw std::runtime_error(std::string("web request set-up failed: ") + curl_easy_strerror(code));
    }
}

void SetMethodAndBody(CURL* easy, const WebRequestState& state) {
    if (state.method == "HEAD") {
        SetOption(easy, CURLOPT_NOBODY, 1L);
        return;
    }
    bool sendsBody = !state.body.empty() || state.method == "POST" || state.method == "PUT";
    if (sendsBody) {
        // The explicit size lets a body hold zero bytes and makes an empty POST or PUT send a
        // length of 0. curl keeps the body pointer without copying the bytes.
        SetOption(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(state.body.size()));
        SetOption(easy, CURLOPT_POSTFIELDS, state.body.c_str());
    }
    // POST is curl's own verb for a body; GET and PUT carry one by name.
    if (sendsBody && state.method != "POST") {
        SetOption(easy, CURLOPT_CUSTOMREQUEST, state.method.c_str());
    }
}

void SetHeaders(CURL* easy, WebRequestState& state) {
    curl_slist* list = nullptr;
    auto append = [&list](const std::string& line) {
        curl_slist* longer = curl_slist_append(list, line.c_str());
        // A failed append leaves the old list untouched and still without an owner, so it is freed
        // here before the throw.
        if (longer == nullptr) {
            curl_slist_free_all(list);
            throw std::runtime_error("out of memory building web request headers");
        }
        list = longer;
    };
    bool hasContentType = false;
    for (const auto& [name, value] : state.requestHeaders) {
        hasContentType = hasContentType || WebResponse::SameName(name, "Content-Type");
        append(name + ": " + value);
    }
    // curl would label any body as a form; a body here is just bytes unless the caller says.
    if (!state.body.empty() && !hasContentType) {
        append("Content-Type: application/octet-stream");
    }
    // No waiting for "100 Continue" before a larger body: our peers answer requests whole.
    append("Expect:");
    // The state takes the list over because curl only borrows it and reads it during the transfer.
    state.headerList.reset(list);
    SetOption(easy, CURLOPT_HTTPHEADER, list);
}

void SetSecurity(CURL* easy) {
    SetOption(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    SetOption(easy, CURLOPT_FOLLOWLOCATION, 0L);
    SetOption(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 is the value that makes curl match the certificate's names against the host.
    SetOption(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    std::string caBundle = Settings::GetString("network.ca_bundle");
    if (!caBundle.empty()) {
        // curl copies string options, so the local string may go away after this call.
        SetOption(easy, CURLOPT_CAINFO, caBundle.c_str());
    }
}

}  // namespace

void PrepareTransfer(WebRequestState& state) {
    state.easy.reset(curl_easy_init());
    CURL* easy = state.easy.get();
    if (easy == nullptr) {
        throw std::runtime_error("web request set-up failed: no curl handle");
    }
    // Lets code that holds only the easy handle get back to its state through CURLINFO_PRIVATE.
    SetOption(easy, CURLOPT_PRIVATE, static_cast<void*>(&state));
    SetOption(easy, CURLOPT_CURLU, state.parsedUrl.get());
    SetOption(easy, CURLOPT_NOSIGNAL, 1L);
    SetOption(easy, CURLOPT_ERRORBUFFER, state.errorText);
    // curl reads 0 as no time-out at all, hence the floor of 1: 0.2 s becomes 200 ms, while 0.0001
    // s rounds to 0 and is raised to 1.
    SetOption(easy, CURLOPT_TIMEOUT_MS, std::max(1L, std::lround(state.timeoutSeconds * 1000.0)));
    // A negative setting is raised to 0 before the cast, which would otherwise turn -1 into an
    // enormous limit.
    state.maxBodyBytes = static_cast<std::size_t>(
        std::max(0, Settings::GetInt("network.max_response_bytes", DefaultMaxBodyBytes)));
    // Ends the transfer early when the peer announces too great a length; OnBody counts the bytes
    // for answers that announce none.
    SetOption(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(state.maxBodyBytes));
    SetOption(easy, CURLOPT_WRITEFUNCTION, &OnBody);
    SetOption(easy, CURLOPT_WRITEDATA, static_cast<void*>(&state));
    SetOption(easy, CURLOPT_HEADERFUNCTION, &OnHeader);
    SetOption(easy, CURLOPT_HEADERDATA, static_cast<void*>(&state));
    SetSecurity(easy);
    SetMethodAndBody(easy, state);
    SetHeaders(easy, state);
}

WebResponse ReadTransferResult(WebRequestState& state, CURLcode result) {
    WebResponse response = std::move(state.response);
    long status = 0;
    if (result == CURLE_OK) {
        // Asked for only on success: a connection cut after a 200 status line would otherwise pass
        // as a complete answer.
        curl_easy_getinfo(state.easy.get(), CURLINFO_RESPONSE_CODE, &status);
    }
    if (status > 0) {
        response.status = status;
        return response;
    }
    // Drops the headers and partial body that came in before the failure.
    response = WebResponse{};
    response.error = result == CURLE_OK ? "no HTTP status in the answer" : curl_easy_strerror(result);
    // The limit can be hit in OnBody, which curl reports as a write error, or through the
    // announced length. Both get the same text, which replaces curl's.
    if (state.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the answer is larger than the limit of " + std::to_string(state.maxBodyBytes) + " bytes";
        return response;
    }
    if (state.errorText[0] != '\0') {
        response.error += std::string(": ") + state.errorText;
    }
    return response;
}

}  // namespace engine::detail
