#pragma once
// What a request was answered with: the HTTP status as the engine reports it (0 when the
// request got no answer) and the answer's text.

#include <cstdint>
#include <string>
#include <utility>

namespace foundation {

struct SendResponse {
    SendResponse(std::int64_t code, std::string body) : code(code), body(std::move(body)) {}

    std::int64_t code = 0;
    std::string body;
};

}  // namespace foundation
