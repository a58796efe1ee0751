#pragma once
// JSON read from files, flags and peers, which may be damaged or hostile. The library parses
// without recursion, but copying and printing a value recurse once per nesting level, so a
// document nested past a limit is refused before it is parsed. A message about a bad value
// describes it (its kind and size) instead of printing it: printing a deep value overflows the
// stack and printing a text that is not UTF-8 throws.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class JsonText {
public:
    // Deeper than this, a copy or a walk of the value could exhaust the stack whatever the
    // setting says; settings.json itself is read with this limit.
    static constexpr int CeilingDepth = 512;

    // "json.max_depth": the nesting the game accepts in the files it reads after the settings.
    static int MaxDepth();

    // The document, or nothing with the reason in `error`; never throws.
    static std::optional<nlohmann::json> Parse(std::string_view text, int maxDepth, std::string* error);

    // The kind and size of a value ("an object of 3 members", "a text of 12 bytes").
    static std::string Describe(const nlohmann::json& value);
};

}  // namespace engine
