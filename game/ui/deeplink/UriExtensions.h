#pragma once
// The link (URI) readers of the deep links: an absolute link's parts and its query parameters.
// Nothing is percent-decoded: keys and values are kept as the link carries them.

#include <map>
#include <string>

namespace game {

struct Uri {
    std::string scheme;  // lower case
    // From the first "?" up to the fragment, "?" included; empty without a query.
    std::string query;
    // Of a "scheme://authority/..." link; empty otherwise.
    std::string authority;

    // Throws std::invalid_argument for a text that is not an absolute link ("scheme:...").
    static Uri Parse(const std::string& text);
};

class UriExtensions {
public:
    // Every "?" removed from the query, pieces split at "&", each at "=": a piece of exactly
    // two parts adds the pair (a later key replaces an earlier one); any other is ignored.
    static std::map<std::string, std::string> QueryParameters(const Uri& uri);
};

}  // namespace game
