#pragma once
// Engine-internal: the address rules of web requests, checked on curl's own parse of the address
// so that what is checked is what gets sent.

#include <memory>
#include <string_view>

#include "engine/web/WebRequestState.h"  // CurlUrlDeleter

namespace engine::detail {

// Throws std::invalid_argument naming the address when it is malformed, is not http or https,
// or is plain http to a host other than localhost, 127.0.0.0/8 or [::1].
std::unique_ptr<CURLU, CurlUrlDeleter> ParseWebRequestUrl(std::string_view url);

}  // namespace engine::detail
