#pragma once
// Engine-internal: what a WebRequest shares with the pump that carries it out.

#include <curl/curl.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/TaskCompletionSource.h"
#include "engine/web/WebRequest.h"
#include "engine/web/WebResponse.h"

namespace engine::detail {

struct CurlEasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct CurlSlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct CurlUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

struct WebRequestState {
    enum class Phase { Unsent, InFlight, Done };

    std::string method;
    std::string url;
    std::string body;
    std::vector<std::pair<std::string, std::string>> requestHeaders;
    double timeoutSeconds = WebRequest::kDefaultTimeoutSeconds;

    Phase phase = Phase::Unsent;
    WebResponse response;
    // "network.max_response_bytes": a peer sending more ends the transfer, never the memory.
    std::size_t maxBodyBytes = 0;
    bool bodyTooLarge = false;
    WebRequest::Callback onComplete;
    // Why the request ends as a transport failure without being sent (offline, plain http).
    std::string refusal;
    TaskCompletionSource<WebResponse> completion;

    // The transfer, while in flight. The parsed address is the one curl sends to, so the
    // loopback rule checks exactly what goes out.
    std::unique_ptr<CURLU, CurlUrlDeleter> parsedUrl;
    std::unique_ptr<curl_slist, CurlSlistDeleter> headerList;
    std::unique_ptr<CURL, CurlEasyDeleter> easy;
    char errorText[CURL_ERROR_SIZE] = {};
};

// Hands the request to the pump; throws as WebRequest::Send documents.
void StartWebRequest(const std::shared_ptr<WebRequestState>& state);
// Ends an in-flight request as aborted and its awaiters as cancelled; no callback runs.
void CancelWebRequest(const std::shared_ptr<WebRequestState>& state);

}  // namespace engine::detail
