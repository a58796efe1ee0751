/*
 * Parses a web address with curl and decides whether it may be sent. ParseWebRequestUrl throws for
 * an address that can never be sent, while PlainHttpRefusal takes the parsed handle and returns a
 * reason as text, since that answer depends on a setting. Both compare lower-case copies of the
 * scheme and host.
 */
#include "engine/web/WebRequestUrl.h"

#include <arpa/inet.h>   // inet_pton
#include <netinet/in.h>  // in_addr, in6_addr, IN6_IS_ADDR_LOOPBACK

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "engine/core/Settings.h"

namespace engine::detail {
namespace {

// A part of the parsed address, or empty when the address has none.
std::string UrlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    // curl allocates the text, so it is copied and then given back with curl_free.
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || text == nullptr) {
        return {};
    }
    std::string copy(text);
    curl_free(text);
    return copy;
}

std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Judges the text alone, with no name lookup. "127.0.0.1.example.com" is neither "localhost" nor a
// full IPv4 literal, so it does not count as loopback.
bool IsLoopbackHost(const std::string& host) {
    if (host == "localhost") {
        return true;
    }
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    // curl gives an IPv6 host in its brackets, which inet_pton does not accept: "[::1]" is cut to
    // "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        std::string bare = host.substr(1, host.size() - 2);
        in6_addr v6{};
        return inet_pton(AF_INET6, bare.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
    }
    return false;
}

[[noreturn]] void Refuse(std::string_view url, std::string_view why) {
    throw std::invalid_argument("web request to \"" + std::string(url) + "\" refused: " + std::string(why));
}

}  // namespace

std::unique_ptr<CURLU, CurlUrlDeleter> ParseWebRequestUrl(std::string_view url) {
    std::unique_ptr<CURLU, CurlUrlDeleter> parsed(curl_url());
    if (!parsed) {
        throw std::runtime_error("out of memory parsing a web address");
    }
    // A string_view need not end in a zero byte, which curl needs.
    std::string text(url);
    // With flags 0 curl guesses no scheme, so an address without one is an error here.
    if (CURLUcode code = curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0); code != CURLUE_OK) {
        Refuse(url, curl_url_strerror(code));
    }
    std::string scheme = Lowercase(UrlPart(parsed.get(), CURLUPART_SCHEME));
    if (scheme != "http" && scheme != "https") {
        Refuse(url, "only http and https are supported");
    }
    std::string host = Lowercase(UrlPart(parsed.get(), CURLUPART_HOST));
    if (host.empty()) {
        Refuse(url, "no host");
    }
    return parsed;
}

std::string PlainHttpRefusal(CURLU* url) {
    if (Lowercase(UrlPart(url, CURLUPART_SCHEME)) != "http") {
        return {};
    }
    std::string host = Lowercase(UrlPart(url, CURLUPART_HOST));
    // The host is tested before the setting, so a remote host is refused whatever the setting
    // says.
    if (!IsLoopbackHost(host)) {
        return std::string(kPlainHttpRefused) + ": " + host + " is not this machine; use https";
    }
    if (!Settings::GetBool("network.allow_plain_http_loopback")) {
        return std::string(kPlainHttpRefused) + ": network.allow_plain_http_loopback is off";
    }
    return {};
}

}  // namespace engine::detail
