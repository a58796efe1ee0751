/*
 * Writes lists as bracketed text: both public methods share Bracketed and differ only in the
 * function that turns one element into text.
 */
#include "analytics/ParametersUtils.h"

namespace analytics {
namespace {

template <class T, class Text>
std::string Bracketed(const std::optional<std::vector<T>>& values, Text text) {
    // An absent list and an empty one both give "", not "[]", so a reader cannot tell them apart.
    if (!values || values->empty()) {
        return "";
    }
    std::string out = "[";
    for (std::size_t i = 0; i < values->size(); ++i) {
        // The comma goes before every element but the first, so {1,2,3} gives [1,2,3].
        if (i > 0) {
            out += ',';
        }
        out += text((*values)[i]);
    }
    return out + "]";
}

// A quote or backslash inside a name would end the list text's string early.
std::string Escaped(const std::string& text) {
    std::string out;
    // A lower bound: each escaped character adds one more byte.
    out.reserve(text.size());
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out;
}

}  // namespace

std::string ParametersUtils::ToParsedStringArray(const std::optional<std::vector<std::string>>& values) {
    return Bracketed(values, [](const std::string& s) { return "\"" + Escaped(s) + "\""; });
}

std::string ParametersUtils::ToParsedIntArray(const std::optional<std::vector<int>>& values) {
    return Bracketed(values, [](int v) { return std::to_string(v); });
}

}  // namespace analytics
