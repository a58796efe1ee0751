/*
 * Cuts an absolute link into scheme, query and authority by plain text search, then turns the
 * query into a key and value map. Parse comes first and throws for text it rejects, so
 * QueryParameters works on parts already separated and does no checks of its own. Neither keeps
 * state between calls.
 */
#include "game/ui/deeplink/UriExtensions.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <vector>

namespace game {
namespace {

// An empty text gives one empty part, and "a&&b" gives three with an empty middle.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            return parts;
        }
        start = at + 1;
    }
}

bool IsSchemeCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
}

}  // namespace

Uri Uri::Parse(const std::string& text) {
    std::size_t colon = text.find(':');
    // The npos test comes first, so text[0] is never read from an empty text.
    if (colon == std::string::npos || colon == 0 || std::isalpha(static_cast<unsigned char>(text[0])) == 0 ||
        !std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon), IsSchemeCharacter)) {
        throw std::invalid_argument("Invalid URI: the format of the URI could not be determined.");
    }
    if (std::any_of(text.begin(), text.end(),
                    [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; })) {
        throw std::invalid_argument("Invalid URI: the URI holds white space.");
    }
    Uri uri;
    uri.scheme = text.substr(0, colon);
    std::transform(uri.scheme.begin(), uri.scheme.end(), uri.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string rest = text.substr(colon + 1);
    // The fragment goes before the query is looked for, so a "?" after "#" starts no query.
    rest = rest.substr(0, rest.find('#'));
    std::size_t question = rest.find('?');
    if (question != std::string::npos) {
        uri.query = rest.substr(question);
        rest = rest.substr(0, question);
    }
    // In "//tessaly.example/news" the next slash is at 17, so 15 characters are taken.
    if (rest.rfind("//", 0) == 0) {
        uri.authority =
            rest.substr(2, rest.find('/', 2) == std::string::npos ? std::string::npos : rest.find('/', 2) - 2);
    }
    return uri;
}

std::map<std::string, std::string> UriExtensions::QueryParameters(const Uri& uri) {
    std::string query = uri.query;
    std::erase(query, '?');
    std::map<std::string, std::string> parameters;
    for (const std::string& piece : Split(query, '&')) {
        std::vector<std::string> pair = Split(piece, '=');
        // "d=" has two parts and is stored with an empty value.
        if (pair.size() == 2) {
            parameters[pair[0]] = pair[1];
        }
    }
    return parameters;
}

}  // namespace game
