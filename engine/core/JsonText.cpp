/*
 * Guards JSON parsing with a nesting limit and describes values without printing them. Parse first
 * scans the raw text for its depth, refuses it when that exceeds the caller's limit, and only then
 * runs the library parser, turning its exceptions into an error text.
 */
#include "engine/core/JsonText.h"

#include <algorithm>

#include "engine/core/Settings.h"

namespace engine {
namespace {

constexpr int DefaultMaxDepth = 64;

// The deepest nesting of brackets outside strings. Text that is not JSON may count wrongly;
// the parser refuses it anyway.
int NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so the quote in "a\"[" does not end the
            // string and the bracket stays uncounted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // For [{"a": [1]}, 2] the depth climbs to 3 at the inner list, and that peak is kept
            // as the brackets close.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

std::string Counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

int JsonText::MaxDepth() {
    // A setting of 0 becomes 1 and one of 1000 becomes 512, so no setting can lift the limit above
    // the ceiling.
    return std::clamp(Settings::GetInt("json.max_depth", DefaultMaxDepth), 1, CeilingDepth);
}

std::optional<nlohmann::json> JsonText::Parse(std::string_view text, int maxDepth, std::string* error) {
    int depth = NestingDepth(text);
    // A depth equal to the limit is still accepted.
    if (depth > maxDepth) {
        if (error != nullptr) {
            *error = "nested " + std::to_string(depth) + " levels deep, more than the limit of " +
                     std::to_string(maxDepth);
        }
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& failure) {
        if (error != nullptr) {
            *error = failure.what();
        }
    }
    return std::nullopt;
}

std::string JsonText::Describe(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::object:
            return "an object of " + Counted(value.size(), "member", "members");
        case nlohmann::json::value_t::array:
            return "a list of " + Counted(value.size(), "entry", "entries");
        case nlohmann::json::value_t::string:
            // Borrows the stored string instead of copying it; the size counts bytes, so a
            // character outside ASCII counts more than once.
            return "a text of " + Counted(value.get_ref<const std::string&>().size(), "byte", "bytes");
        case nlohmann::json::value_t::boolean:
            return "true or false";
        case nlohmann::json::value_t::number_float:
            return "a number with a fraction or exponent";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "a whole number";
        case nlohmann::json::value_t::null:
            return "null";
        default:
            return "a binary value";
    }
}

}  // namespace engine
