/*
 * Holds one session's data in memory, with its times as calendar fields except the update time,
 * which the constructor turns into text at once. The two property bags are not constructor
 * arguments; they start as empty JSON objects and are filled in afterwards.
 */
#pragma once
// The analytics session record and the geographic point it may carry.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "analytics/storage/DateUtils.h"
#include "analytics/storage/Guid.h"

namespace analytics {

struct GeoPoint {
    GeoPoint(double latitude, double longitude) : latitude(latitude), longitude(longitude) {}
    double latitude = 0.0;
    double longitude = 0.0;
};

struct Session {
    // The parameter updatedAt hides the member of that name, so Format reads the DateTime passed
    // in: 2024-03-02 08:00:00 is kept as "2024-03-02T08:00:00Z", and an absent one stays absent.
    Session(Guid id, DateTime startedAt, std::optional<DateTime> ntpStartedAt, bool remotelyPersisted,
            std::string userId, std::optional<GeoPoint> geoPoint, bool createdInBackground,
            const std::optional<DateTime>& updatedAt, std::optional<DateTime> ntpUpdatedAt, bool closed)
        : id(std::move(id)),
          startedAt(startedAt),
          ntpStartedAt(ntpStartedAt),
          remotelyPersisted(remotelyPersisted),
          userId(std::move(userId)),
          geoPoint(geoPoint),
          createdInBackground(createdInBackground),
          updatedAt(DateUtils::Format(updatedAt)),
          ntpUpdatedAt(ntpUpdatedAt),
          closed(closed) {}

    Guid id;
    DateTime startedAt;
    std::optional<DateTime> ntpStartedAt;
    bool remotelyPersisted = false;
    std::string userId;
    std::optional<GeoPoint> geoPoint;
    bool createdInBackground = false;
    nlohmann::json properties = nlohmann::json::object();
    std::optional<std::string> updatedAt;
    std::optional<DateTime> ntpUpdatedAt;
    bool closed = false;
    nlohmann::json sessionProperties = nlohmann::json::object();
};

}  // namespace analytics
