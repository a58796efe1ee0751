#include "engine/web/WebRequests.h"

#include <algorithm>
#include <memory>
#include <mutex>  // std::call_once
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/web/Reachability.h"
#include "engine/web/WebRequestState.h"
#include "engine/web/WebRequestTransfer.h"
#include "engine/web/WebRequestUrl.h"

namespace engine {
namespace {

using detail::WebRequestState;
using Phase = WebRequestState::Phase;
using StatePtr = std::shared_ptr<WebRequestState>;

struct CurlMultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

struct Registry {
    std::unique_ptr<CURLM, CurlMultiDeleter> multi;
    std::vector<StatePtr> transfers;
    // Requests that fail without a transfer (offline, plain http refused); they still answer
    // at the next pump, never inside Send, as a real failure would.
    std::vector<StatePtr> refused;
};

Registry& GetRegistry() {
    static Registry registry;
    return registry;
}

CURLM* Multi() {
    Registry& registry = GetRegistry();
    if (!registry.multi) {
        static std::once_flag initialised;
        std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        registry.multi.reset(curl_multi_init());
        if (!registry.multi) {
            throw std::runtime_error("web requests: curl could not start");
        }
    }
    return registry.multi.get();
}

WebResponse Failure(std::string error) {
    WebResponse response;
    response.error = std::move(error);
    return response;
}

// Takes the request out of the pump and frees its transfer; the easy handle goes before the
// address it was given.
void Detach(const StatePtr& state) {
    Registry& registry = GetRegistry();
    if (state->easy && registry.multi) {
        curl_multi_remove_handle(registry.multi.get(), state->easy.get());
    }
    std::erase(registry.transfers, state);
    std::erase(registry.refused, state);
    state->easy.reset();
    state->headerList.reset();
    state->parsedUrl.reset();
}

// Ends the request without an answer; whoever looks at it later sees why.
void Abort(const StatePtr& state) {
    Detach(state);
    state->phase = Phase::Done;
    state->response = Failure("Request aborted");
    state->onComplete = nullptr;
}

void Complete(const StatePtr& state, WebResponse response) {
    if (state->phase != Phase::InFlight) {
        return;  // cancelled by an earlier completion of this same pump
    }
    state->phase = Phase::Done;
    state->response = std::move(response);
    if (WebRequest::Callback callback = std::exchange(state->onComplete, nullptr)) {
        try {
            callback(state->response);
        } catch (...) {
            Log::Exception(std::current_exception(), "WebRequest callback for " + state->method + " " + state->url);
        }
    }
    state->completion.TrySetResult(state->response);
}

StatePtr FindTransfer(CURL* easy) {
    for (const StatePtr& state : GetRegistry().transfers) {
        if (state->easy.get() == easy) {
            return state;
        }
    }
    return nullptr;
}

void CollectEnded(std::vector<std::pair<StatePtr, WebResponse>>& ended) {
    CURLM* multi = GetRegistry().multi.get();
    int running = 0;
    if (CURLMcode code = curl_multi_perform(multi, &running); code != CURLM_OK) {
        Log::Error(std::string("curl_multi_perform failed: ") + curl_multi_strerror(code), "WebRequests");
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        if (StatePtr state = FindTransfer(message->easy_handle)) {
            ended.emplace_back(state, detail::ReadTransferResult(*state, message->data.result));
        }
    }
}

}  // namespace

namespace detail {

void StartWebRequest(const StatePtr& state) {
    if (state->phase != Phase::Unsent) {
        throw std::logic_error("a web request is sent only once: " + state->method + " " + state->url);
    }
    state->parsedUrl = ParseWebRequestUrl(state->url);
    Registry& registry = GetRegistry();
    state->refusal = PlainHttpRefusal(state->parsedUrl.get());
    if (state->refusal.empty() && Reachability::Current() == NetworkReachability::NotReachable) {
        state->refusal = "Cannot connect to destination host: the network is not reachable";
    }
    if (!state->refusal.empty()) {
        state->phase = Phase::InFlight;
        registry.refused.push_back(state);
        return;
    }
    try {
        PrepareTransfer(*state);
        if (CURLMcode code = curl_multi_add_handle(Multi(), state->easy.get()); code != CURLM_OK) {
            throw std::runtime_error(std::string("web request not started: ") + curl_multi_strerror(code));
        }
    } catch (...) {
        Detach(state);
        throw;
    }
    state->phase = Phase::InFlight;
    registry.transfers.push_back(state);
}

void CancelWebRequest(const StatePtr& state) {
    if (state->phase != Phase::InFlight) {
        return;
    }
    Abort(state);
    state->completion.TrySetCanceled();
}

}  // namespace detail

void WebRequests::Pump() {
    Registry& registry = GetRegistry();
    if (registry.transfers.empty() && registry.refused.empty()) {
        return;
    }
    std::vector<std::pair<StatePtr, WebResponse>> ended;
    for (const StatePtr& state : registry.refused) {
        ended.emplace_back(state, Failure(state->refusal));
    }
    if (!registry.transfers.empty()) {
        CollectEnded(ended);
    }
    // Detached before any completion runs, so a request sent from a callback waits for the
    // next pump and the list is not changed under the loop.
    for (const auto& entry : ended) {
        Detach(entry.first);
    }
    for (auto& [state, response] : ended) {
        Complete(state, std::move(response));
    }
}

void WebRequests::Reset() {
    Registry& registry = GetRegistry();
    std::vector<StatePtr> all = registry.transfers;
    all.insert(all.end(), registry.refused.begin(), registry.refused.end());
    for (const StatePtr& state : all) {
        Abort(state);
    }
    // A fresh multi also drops cached connections, so no test inherits another's peers.
    registry.multi.reset();
}

std::size_t WebRequests::InFlightCount() {
    const Registry& registry = GetRegistry();
    return registry.transfers.size() + registry.refused.size();
}

}  // namespace engine
