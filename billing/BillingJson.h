#pragma once
// The records the billing library exchanges with the native store and keeps in its stores are
// read and written the way the engine's JSON utility does it: members by their exact names,
// a missing member (or one of another kind) leaves the field at its default, unknown members
// are ignored, and a null text is written as "". Texts that come from outside are parsed with
// the game's depth limit and never throw.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace billing {

using Json = nlohmann::ordered_json;

class BillingJson {
public:
    // The document when `text` is JSON within the depth limit; nothing otherwise.
    static std::optional<Json> Parse(std::string_view text);
    // The same, and only when the document is an object.
    static std::optional<Json> ParseObject(std::string_view text);

    static std::string Text(const Json& object, const char* name);
    static bool Bool(const Json& object, const char* name);
    static float Float(const Json& object, const char* name);
    static std::int32_t Int(const Json& object, const char* name);
};

}  // namespace billing
