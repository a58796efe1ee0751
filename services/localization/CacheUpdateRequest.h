#pragma once
// A download that passed the XML check, held until its text has parsed and may be cached.

#include <optional>
#include <string>

namespace localization {

struct CacheUpdateRequest {
    // The answer's "etag" header; absent when the server sent none.
    std::optional<std::string> ContentHash;
    std::string Content;
};

}  // namespace localization
