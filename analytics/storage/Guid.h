#pragma once
// A 128-bit identifier in its 36-character text form: lower-case hexadecimal digits in groups of
// 8-4-4-4-12 joined by hyphens.

#include <optional>
#include <string>
#include <string_view>

namespace analytics {

class Guid {
public:
    // The all-zero identifier.
    Guid() : _text("00000000-0000-0000-0000-000000000000") {}
    // A random (version 4) identifier.
    static Guid New();
    // Absent unless `text` is an identifier's text; upper-case digits are read too.
    static std::optional<Guid> Parse(std::string_view text);

    const std::string& Text() const { return _text; }
    friend bool operator==(const Guid&, const Guid&) = default;

private:
    explicit Guid(std::string text) : _text(std::move(text)) {}
    std::string _text;
};

}  // namespace analytics
