#pragma once
// A request body read defensively: it must be one JSON object, and each member a route needs
// is checked for presence and type before use. Anything else throws BadRequest, which the
// router answers as 400 with the error record, never as a crash.

#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace server {

class BadRequest : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JsonBody {
public:
    static constexpr int kMaxDepth = 32;

    // Throws BadRequest for a body that is not a JSON object or is nested past kMaxDepth.
    static JsonBody Parse(const std::string& body);
    explicit JsonBody(nlohmann::json object) : _object(std::move(object)) {}

    // Throw BadRequest naming the member when it is missing or of another type.
    std::string Text(const std::string& name) const;
    JsonBody Object(const std::string& name) const;
    // A missing or null member gives the fallback; another type throws BadRequest.
    std::string OptionalText(const std::string& name, const std::string& fallback = {}) const;
    bool Has(const std::string& name) const;

    const nlohmann::json& Json() const { return _object; }

private:
    const nlohmann::json* Member(const std::string& name) const;

    nlohmann::json _object;
};

}  // namespace server
