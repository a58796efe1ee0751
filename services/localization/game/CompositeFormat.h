#pragma once
// Composite formatting of texts: "{0}", "{1}", ... are replaced by the arguments at those
// positions, "{{" and "}}" stand for one brace. An item may carry an alignment ("{0,6}" pads
// on the left, "{0,-6}" on the right); a format part ("{0:N0}") is accepted and has no effect,
// since every argument is already text.

#include <charconv>  // std::to_chars
#include <concepts>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// The text is not a valid format for the arguments given.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One argument, turned into text the way the game shows values: whole numbers in decimal,
// other numbers in their shortest exact form with a point, truth values as True and False.
class FormatArgument {
public:
    FormatArgument(std::string text) : _text(std::move(text)) {}
    FormatArgument(std::string_view text) : _text(text) {}
    FormatArgument(const char* text) : _text(text != nullptr ? text : "") {}
    FormatArgument(bool value) : _text(value ? "True" : "False") {}
    template <std::integral T>
    FormatArgument(T value) : _text(std::to_string(value)) {}
    template <std::floating_point T>
    FormatArgument(T value) : _text(Shortest(value)) {}

    const std::string& Text() const { return _text; }

private:
    template <std::floating_point T>
    static std::string Shortest(T value) {
        char buffer[64] = {};
        auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
        return error == std::errc() ? std::string(buffer, end) : std::string();
    }

    std::string _text;
};

class CompositeFormat {
public:
    // Throws FormatError for a stray brace, a malformed item or an index past the arguments.
    static std::string Format(std::string_view format, const std::vector<FormatArgument>& arguments);
};

}  // namespace game
