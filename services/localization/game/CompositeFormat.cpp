/*
 * Fills "{index}" items in a format string with the arguments' texts. Format copies ordinary
 * characters and doubled braces itself; at a single "{" it starts an ItemReader, which parses up
 * to the closing brace and returns the aligned text, and Format then resumes at the reader's
 * Position. Anything malformed throws FormatError, so no partly filled string is returned.
 */
#include "services/localization/game/CompositeFormat.h"

#include <cctype>  // std::isdigit

namespace game {
namespace {

bool IsDigit(char c) {
    // std::isdigit is undefined for negative values other than EOF, which a signed char gives for
    // bytes from 0x80 up.
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

class ItemReader {
public:
    ItemReader(std::string_view format, std::size_t position) : _format(format), _position(position) {}

    // Reads "index[,alignment][:format]}" after an opening brace; returns the text it stands for.
    std::string Read(const std::vector<FormatArgument>& arguments) {
        std::size_t index = Number("an argument index");
        SkipBlanks();
        long alignment = 0;
        if (Peek() == ',') {
            ++_position;
            SkipBlanks();
            // The sign is taken here because Number accepts digits only. "{0,-5}" with "ab" gives
            // "ab" and three spaces, "{0,5}" puts the spaces first.
            bool left = Peek() == '-';
            if (left) {
                ++_position;
            }
            alignment = static_cast<long>(Number("an alignment"));
            alignment = left ? -alignment : alignment;
            SkipBlanks();
        }
        if (Peek() == ':') {
            // The format part is checked for braces but not applied: "{0:N2}" gives the same text
            // as "{0}".
            SkipFormatPart();
        }
        if (Peek() != '}') {
            throw FormatError(Where("expected '}'"));
        }
        ++_position;
        // Checked after the whole item is read, so a malformed item is reported as such even when
        // its index is also out of range.
        if (index >= arguments.size()) {
            throw FormatError("format item {" + std::to_string(index) + "} has no argument (" +
                              std::to_string(arguments.size()) + " given)");
        }
        return Aligned(arguments[index].Text(), alignment);
    }

    std::size_t Position() const { return _position; }

private:
    static constexpr std::size_t MaxNumber = 1000000;

    // Past the end this gives '\0', which matches none of the characters looked for, so callers
    // need no bounds check.
    char Peek() const { return _position < _format.size() ? _format[_position] : '\0'; }
    void SkipBlanks() {
        while (Peek() == ' ') {
            ++_position;
        }
    }

    std::size_t Number(const char* what) {
        if (!IsDigit(Peek())) {
            throw FormatError(Where(std::string("expected ") + what));
        }
        std::size_t value = 0;
        while (IsDigit(Peek())) {
            value = value * 10 + static_cast<std::size_t>(Peek() - '0');
            // Tested after every digit, so value is below 1000000 before each multiplication and
            // cannot overflow. 999999 passes, 1000000 throws.
            if (value >= MaxNumber) {
                throw FormatError(Where(std::string(what) + " too large"));
            }
            ++_position;
        }
        return value;
    }

    void SkipFormatPart() {
        ++_position;
        while (_position < _format.size()) {
            char c = _format[_position];
            if (c == '{' || c == '}') {
                // A doubled brace belongs to the format part: in "{0:a}}b}" the item ends at the
                // last brace.
                if (_position + 1 < _format.size() && _format[_position + 1] == c) {
                    _position += 2;
                    continue;
                }
                if (c == '{') {
                    throw FormatError(Where("'{' inside a format part"));
                }
                // Stops on the brace without consuming it, because Read checks for it. If the text
                // runs out instead, Read finds '\0' there and throws.
                return;
            }
            ++_position;
        }
    }

    static std::string Aligned(const std::string& text, long alignment) {
        // The width is a minimum counted in bytes: longer text is returned whole, and a two-byte
        // UTF-8 letter fills two places.
        std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
        if (text.size() >= width) {
            return text;
        }
        std::string padding(width - text.size(), ' ');
        return alignment < 0 ? text + padding : padding + text;
    }

    std::string Where(const std::string& problem) const {
        return "invalid format at position " + std::to_string(_position) + ": " + problem;
    }

    std::string_view _format;
    std::size_t _position = 0;
};

}  // namespace

std::string CompositeFormat::Format(std::string_view format, const std::vector<FormatArgument>& arguments) {
    std::string out;
    out.reserve(format.size());
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // Pairs are taken from the left: "{{{0}}}" with "x" gives "{", then the item, then "}", so
        // "{x}".
        bool doubled = i + 1 < format.size() && format[i + 1] == c;
        if (c == '}') {
            if (!doubled) {
                throw FormatError("invalid format at position " + std::to_string(i) + ": a lone '}'");
            }
            out += '}';
            i += 2;
        } else if (c == '{' && doubled) {
            out += '{';
            i += 2;
        } else if (c == '{') {
            ItemReader item(format, i + 1);
            // The argument's text is appended as it is and not scanned again, so braces inside it
            // stay literal.
            out += item.Read(arguments);
            i = item.Position();
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace game
