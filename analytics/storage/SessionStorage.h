#pragma once
// The current analytics session and a checkpoint, kept across runs in the preferences. The
// session keeps its id, start, user, flags, update text and properties; the rest (the geo point
// and the ntp times) is not stored.

#include <cstdint>
#include <optional>

#include "analytics/storage/AnalyticsSession.h"
#include "analytics/storage/StorageService.h"

namespace analytics {

class SessionStorage {
public:
    void SetSession(const Session& session);
    // Absent before one was stored, or when the stored text cannot be read back.
    std::optional<Session> GetSession() const;
    void SetCheckpoint(std::int64_t checkpoint);
    std::optional<std::int64_t> GetCheckpoint() const;

private:
    StorageService _storage;
};

}  // namespace analytics
