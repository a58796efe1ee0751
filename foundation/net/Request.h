#pragma once
// One request of the JSON HTTP client: verb, path under the client's base address, an optional
// body (a JSON object: text keys, any values), and a priority and creation time the client
// itself does not read.

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "foundation/net/PriorityValue.h"
#include "foundation/net/RequestMethod.h"

namespace foundation {

struct Request {
    // Throws std::invalid_argument when `body` is neither null (no body) nor a JSON object.
    Request(RequestMethod method, std::string path, nlohmann::json body = nullptr,
            std::optional<PriorityValue> priority = std::nullopt, std::chrono::system_clock::time_point createdAt = {})
        : method(method),
          path(std::move(path)),
          body(std::move(body)),
          priority(std::move(priority)),
          createdAt(createdAt) {
        if (!this->body.is_null() && !this->body.is_object()) {
            throw std::invalid_argument("a request body is a map from text to values, not " +
                                        std::string(this->body.type_name()));
        }
    }

    RequestMethod method = RequestMethod::GET;
    std::string path;
    nlohmann::json body;
    std::optional<PriorityValue> priority;
    std::chrono::system_clock::time_point createdAt;
};

}  // namespace foundation
