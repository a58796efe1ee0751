/*
 * Decides whether a text begins like an XML document by reading its first node and nothing after
 * it. FirstNodeReader walks the text with one position, _pos: Read picks the kind of node from its
 * opening characters and hands over to the matching helper. Each helper either moves _pos past
 * what it accepted or throws through Fail. IsXMLValid turns such a throw into a log entry and
 * false.
 */
#include "services/localization/XMLUtils.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "services/localization/LocalizationLogger.h"

namespace localization {
namespace {

// The class name shows up in the logged text, and a fetcher test matches on it, so renaming it
// changes the log.
class InvalidXmlStart : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// ASCII letters, '_' and ':' start a name; any byte of a multi-byte UTF-8 character is taken
// as a name character, as the names of other scripts are.
bool IsNameStart(char c) {
    // Plain char may be signed; without the cast, bytes from 0x80 up would be negative and fail
    // the last comparison.
    auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == '_' || u == ':' || u >= 0x80;
}

bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

class FirstNodeReader {
public:
    explicit FirstNodeReader(std::string_view text) : _text(text) {}

    void Read() {
        SkipByteOrderMark();
        // The white space after "<?xml" is required so that a name such as "<?xml-stylesheet" goes
        // to the processing instruction branch below.
        if (StartsWith("<?xml") && _pos + 5 < _text.size() && IsSpace(_text[_pos + 5])) {
            ReadDeclaration();
            return;
        }
        SkipSpace();
        // An empty or blank text ends here, which also guarantees a character for the _text[_pos]
        // test further down.
        if (_pos == _text.size()) {
            Fail("Root element is missing.");
        }
        if (StartsWith("<!DOCTYPE")) {
            Fail("For security reasons DTD is prohibited in this XML document.");
        }
        if (StartsWith("<!--")) {
            RequireEnd("-->", "Unexpected end of file while parsing Comment.");
            return;
        }
        if (StartsWith("<?")) {
            _pos += 2;
            RequireName();
            RequireEnd("?>", "Unexpected end of file while parsing processing instruction.");
            return;
        }
        if (_text[_pos] != '<') {
            Fail("Data at the root level is invalid.");
        }
        ++_pos;
        ReadStartTag();
    }

private:
    // The position is a byte offset from the start of the text, a byte order mark included.
    [[noreturn]] void Fail(const std::string& reason) const {
        throw InvalidXmlStart(reason + " Position " + std::to_string(_pos) + ".");
    }

    // substr throws when _pos is past the end. Every advance is over characters already checked,
    // so _pos reaches size() at most and the result is then empty.
    bool StartsWith(std::string_view prefix) const { return _text.substr(_pos).starts_with(prefix); }

    void SkipByteOrderMark() {
        if (StartsWith("\xEF\xBB\xBF")) {
            _pos += 3;
        }
    }

    void SkipSpace() {
        while (_pos < _text.size() && IsSpace(_text[_pos])) {
            ++_pos;
        }
    }

    void RequireEnd(std::string_view end, const std::string& reason) {
        std::size_t found = _text.find(end, _pos);
        if (found == std::string_view::npos) {
            Fail(reason);
        }
        _pos = found + end.size();
    }

    std::string_view RequireName() {
        std::size_t start = _pos;
        if (_pos == _text.size() || !IsNameStart(_text[_pos])) {
            Fail("Name expected.");
        }
        while (_pos < _text.size() && IsNameChar(_text[_pos])) {
            ++_pos;
        }
        return _text.substr(start, _pos - start);
    }

    void RequireChar(char c, const std::string& reason) {
        if (_pos == _text.size() || _text[_pos] != c) {
            Fail(reason);
        }
        ++_pos;
    }

    void ReadQuotedValue(bool allowLessThan) {
        if (_pos == _text.size() || (_text[_pos] != '"' && _text[_pos] != '\'')) {
            Fail("A quoted value is expected.");
        }
        // Only the same kind of quote closes the value, so "it's" in double quotes is read whole.
        char quote = _text[_pos++];
        while (_pos < _text.size() && _text[_pos] != quote) {
            if (_text[_pos] == '<' && !allowLessThan) {
                Fail("'<' is not allowed in an attribute value.");
            }
            ++_pos;
        }
        RequireChar(quote, "Unexpected end of file while parsing a quoted value.");
    }

    // name="value" pairs up to `end`; each pair must be set off by white space.
    void ReadAttributes(std::string_view end, bool declaration) {
        while (true) {
            std::size_t before = _pos;
            SkipSpace();
            if (_pos == _text.size()) {
                Fail("Unexpected end of file while parsing a tag.");
            }
            // The end is looked for before the white space rule applies, so `<r a="1">` needs no
            // blank before ">". A start tag may also close with "/>", a declaration only with its
            // own `end`.
            if (StartsWith(end) || (!declaration && StartsWith("/>"))) {
                _pos += StartsWith(end) ? end.size() : 2;
                return;
            }
            // In `<r a="1"b="2">` the second round starts at b, SkipSpace moves nothing, and the
            // tag is refused.
            if (_pos == before) {
                Fail("White space is expected between attributes.");
            }
            RequireName();
            SkipSpace();
            RequireChar('=', "'=' is expected after an attribute name.");
            SkipSpace();
            ReadQuotedValue(false);
        }
    }

    void ReadDeclaration() {
        _pos += 5;
        std::size_t start = _pos;
        ReadAttributes("?>", true);
        // _pos is now past "?>", so the slice searched is just what followed "<?xml" in the
        // declaration.
        if (_text.substr(start, _pos - start).find("version") == std::string_view::npos) {
            Fail("Version number is missing from the XML declaration.");
        }
    }

    void ReadStartTag() {
        // The name must follow "<" directly, so "< r/>" and a closing tag like "</r>" both fail
        // here.
        RequireName();
        ReadAttributes(">", false);
    }

    std::string_view _text;
    std::size_t _pos = 0;
};

}  // namespace

bool XMLUtils::IsXMLValid(std::string_view xmlText) {
    try {
        FirstNodeReader(xmlText).Read();
        return true;
    } catch (...) {
        // current_exception is set only inside the handler, so the error has to be logged here
        // before returning.
        LocalizationLogger::LogLocalizationError(
            LocalizationError(LocalizationErrorType::XmlDownloadedWasNotValid, std::current_exception()));
        return false;
    }
}

}  // namespace localization
