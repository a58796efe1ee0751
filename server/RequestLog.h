#pragma once
// Every request the server received, as it arrived, for tests to read. It stays in memory and
// is never printed: it holds bearer tokens and passwords. So that a long-running server does
// not grow without end, the oldest entries go once it holds kMaxEntries, and a body is kept up
// to kMaxBodyBytes.

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "server/HttpExchange.h"  // HttpHeaders

namespace server {

struct LoggedRequest {
    std::string method;
    std::string path;   // without the query
    std::string query;  // without the '?'
    HttpHeaders headers;
    std::string body;

    std::string Header(const std::string& name) const { return FindHeader(headers, name); }
};

class RequestLog {
public:
    static constexpr std::size_t kMaxEntries = 2000;
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    void Add(LoggedRequest request);
    std::vector<LoggedRequest> Entries() const;
    // The requests to one path, in order.
    std::vector<LoggedRequest> EntriesFor(const std::string& method, const std::string& path) const;
    std::size_t Count() const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LoggedRequest> _entries;
};

}  // namespace server
