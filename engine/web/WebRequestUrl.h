#pragma once
// Engine-internal: the address rules of web requests, checked on curl's own parse of the address
// so that what is checked is what gets sent.

#include <memory>
#include <string>
#include <string_view>

#include "engine/web/WebRequestState.h"  // CurlUrlDeleter

namespace engine::detail {

// Throws std::invalid_argument naming the address when it is malformed or is not http or https.
std::unique_ptr<CURLU, CurlUrlDeleter> ParseWebRequestUrl(std::string_view url);

// Why a parsed address may not be sent in plain http, or empty when it may: plain http goes
// only to localhost, 127.0.0.0/8 or [::1], and only while the setting
// "network.allow_plain_http_loopback" is on. The text begins with kPlainHttpRefused.
std::string PlainHttpRefusal(CURLU* url);
inline constexpr std::string_view kPlainHttpRefused = "Plain http refused";

}  // namespace engine::detail
