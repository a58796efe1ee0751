#pragma once
// Engine-internal: turns a request into a configured curl transfer, and a finished transfer
// into its WebResponse.

#include "engine/web/WebRequestState.h"

namespace engine::detail {

// Fills state.easy (and the header list) from the request. Throws std::runtime_error when curl
// refuses an option; the address must already be parsed into state.parsedUrl.
void PrepareTransfer(WebRequestState& state);
// The answer of a transfer that ended with `result`; any failure becomes status 0.
WebResponse ReadTransferResult(WebRequestState& state, CURLcode result);

}  // namespace engine::detail
