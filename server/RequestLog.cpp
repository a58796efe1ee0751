/*
 * Keeps a bounded list of requests behind one mutex that each method takes for its whole run. The
 * readers return copies, so a caller can walk a result while other threads go on adding.
 */
#include "server/RequestLog.h"

namespace server {

void RequestLog::Add(LoggedRequest request) {
    if (request.body.size() > kMaxBodyBytes) {
        request.body.resize(kMaxBodyBytes);
    }
    std::lock_guard lock(_mutex);
    if (_entries.size() >= kMaxEntries) {
        // Drops the oldest tenth in one go, 200 of 2000, so the remaining entries shift to the
        // front once per 200 adds and not on each add.
        _entries.erase(_entries.begin(), _entries.begin() + static_cast<std::ptrdiff_t>(kMaxEntries / 10));
    }
    _entries.push_back(std::move(request));
}

std::vector<LoggedRequest> RequestLog::Entries() const {
    std::lock_guard lock(_mutex);
    return _entries;
}

std::vector<LoggedRequest> RequestLog::EntriesFor(const std::string& method, const std::string& path) const {
    std::lock_guard lock(_mutex);
    std::vector<LoggedRequest> found;
    for (const LoggedRequest& entry : _entries) {
        if (entry.method == method && entry.path == path) {
            found.push_back(entry);
        }
    }
    return found;
}

std::size_t RequestLog::Count() const {
    std::lock_guard lock(_mutex);
    return _entries.size();
}

void RequestLog::Clear() {
    std::lock_guard lock(_mutex);
    _entries.clear();
}

}  // namespace server
