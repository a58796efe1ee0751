#pragma once
// What a web request ended with. A status of 0 is a transport failure (no connection, time-out,
// refused certificate, dropped connection, offline): `error` then says why and nothing else is
// meaningful. Any other status is the server's answer, whatever it is.

#include <algorithm>  // std::equal
#include <cctype>     // std::tolower
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct WebResponse {
    std::int64_t status = 0;
    std::string body;
    // In the order received; names as the server spelled them.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string error;

    bool IsTransportFailure() const { return status == 0; }
    // The first header of that name, compared without regard to case.
    std::optional<std::string> Header(std::string_view name) const {
        for (const auto& [key, value] : headers) {
            if (SameName(key, name)) {
                return value;
            }
        }
        return std::nullopt;
    }

    static bool SameName(std::string_view a, std::string_view b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
    }
};

}  // namespace engine
