/*
 * Holds the data of one analytics call on its way to the client. A body struct takes its values at
 * construction, a WireRequest factory takes ownership of that body, and ToRequest yields the
 * foundation::Request that is sent. ToJson is where a body becomes JSON, so a new field has to be
 * written there as well as declared. Times come in pairs: the local one is kept as text, the ntp
 * one stays an optional date so that its absence can still be told apart.
 */
#pragma once
// The records of the analytics web service: devices, sessions and batches of tracked events,
// and the typed requests that carry them. Each body writes itself as the JSON object the
// service reads, members in declaration order; an absent date is written as null.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analytics/storage/AnalyticsSession.h"
#include "analytics/storage/DateUtils.h"
#include "analytics/storage/Guid.h"
#include "foundation/net/IBody.h"
#include "foundation/net/IRequest.h"
#include "foundation/net/Request.h"

namespace analytics {

// The numbers are written out, so adding or moving a name leaves the other values as they are.
enum class WirePlatform : std::int32_t { ANDROID = 0, IOS = 1, WEB = 2, DESKTOP = 3 };

// Narrows foundation::IBody to bodies that can write themselves.
class WireBody : public foundation::IBody {
public:
    // ordered_json keeps its keys in the order of insertion. Plain nlohmann::json sorts them by
    // name, so converting the result to the plain type gives up that order.
    virtual nlohmann::ordered_json ToJson() const = 0;
};

struct DeviceData {
    WirePlatform platform = WirePlatform::DESKTOP;
    std::string system, systemVersion, timezone, language, appVersion, manufacturer, deviceModel, sdkVersion,
        vendorId, advertisingId, pushToken, cloudId, carrierId;
    // Starts as an empty object because a default-built nlohmann::json is null and would be
    // written as null instead of {}.
    nlohmann::json properties = nlohmann::json::object();
};

struct Device {
    // The data's own properties are not copied.
    Device(Guid id, const DeviceData& data, bool isNewInstall);
    Guid id;
    DeviceData data;
    bool isNewInstall = false;
    nlohmann::json properties = nlohmann::json::object();
};

struct AnalyticsEvent {
    Guid id;
    std::string type;
    std::int32_t revision = 0;
    std::string externalId;
    nlohmann::json dimensions = nlohmann::json::object();
};

// One event together with its times. It holds no device or session id; those come from the wrapper
// or from the batch that carries it.
struct EventTracking {
    EventTracking(Guid eventId, std::string externalId, std::string eventType, std::int32_t eventTypeRevision,
                  nlohmann::json dimensions, const DateTime& local, std::optional<DateTime> ntp);
    Guid eventId;
    std::string externalId;
    std::string eventType;
    std::int32_t eventTypeRevision = 0;
    nlohmann::json dimensions;
    // Text made from the local date, such as 2024-03-02T07:08:09Z for 7:08:09 on 2 March 2024.
    std::string localTimestamp;
    std::optional<DateTime> ntpLocalTimestamp;

    nlohmann::ordered_json ToJson() const;
};

// Keeps an event tied to its session and device until it is put into a batch.
struct EventTrackingWrapper {
    Guid sessionId;
    Guid deviceId;
    EventTracking eventTracking;
};

struct CreateDeviceRequestBody : WireBody {
    CreateDeviceRequestBody(Guid deviceId, Guid sessionId, std::string userId, bool trackInstall, DeviceData device,
                            std::optional<GeoPoint> geoPoint, nlohmann::json deviceProperties,
                            nlohmann::json sessionProperties, bool createdInBackground, const DateTime& local,
                            std::optional<DateTime> ntp);
    Guid deviceId, sessionId;
    std::string userId;
    bool trackInstall = false;
    DeviceData device;
    std::optional<GeoPoint> geoPoint;
    nlohmann::json deviceProperties, sessionProperties;
    bool createdInBackground = false;
    std::string localTimestamp;
    std::optional<DateTime> ntpLocalTimestamp;

    nlohmann::ordered_json ToJson() const override;
};

// Carries only part of DeviceData: the platform, the manufacturer, the model and the vendor and
// advertising ids have no member here.
struct CreateSessionRequestBody : WireBody {
    CreateSessionRequestBody(const Session& session, Guid deviceId, const DeviceData& device,
                             const DateTime& local, std::optional<DateTime> ntp);
    Guid sessionId, deviceId;
    std::string userId;
    std::optional<GeoPoint> geoPoint;
    std::string systemVersion, appVersion, sdkVersion, pushToken, cloudId, carrierId, timezone, language;
    nlohmann::json deviceProperties = nlohmann::json::object();
    nlohmann::json sessionProperties;
    bool createdInBackground = false;
    std::string localTimestamp;
    std::optional<DateTime> ntpLocalTimestamp;

    nlohmann::ordered_json ToJson() const override;
};

// Unlike the create and close bodies, this one takes the local time as finished text, so the
// caller must already have formatted it.
struct UpdateSessionRequestBody : WireBody {
    UpdateSessionRequestBody(Guid sessionId, std::string userId, std::optional<GeoPoint> geoPoint,
                             std::string localTimestamp, std::optional<DateTime> ntp, nlohmann::json sessionProperties)
        : sessionId(std::move(sessionId)),
          userId(std::move(userId)),
          geoPoint(geoPoint),
          localTimestamp(std::move(localTimestamp)),
          ntpLocalTimestamp(ntp),
          sessionProperties(std::move(sessionProperties)) {}
    Guid sessionId;
    std::string userId;
    std::optional<GeoPoint> geoPoint;
    std::string localTimestamp;
    std::optional<DateTime> ntpLocalTimestamp;
    nlohmann::json sessionProperties;

    nlohmann::ordered_json ToJson() const override;
};

struct CloseSessionRequestBody : WireBody {
    CloseSessionRequestBody(Guid sessionId, const DateTime& local, std::optional<DateTime> ntp);
    Guid sessionId;
    std::string localTimestamp;
    std::optional<DateTime> ntpLocalTimestamp;

    nlohmann::ordered_json ToJson() const override;
};

// The batch has one device id and one session id for all its events. Events of two sessions
// therefore need two bodies, or some would be sent under the wrong session.
struct TrackEventRequestBody : WireBody {
    TrackEventRequestBody(Guid deviceId, Guid sessionId, std::vector<EventTracking> events)
        : deviceId(std::move(deviceId)), sessionId(std::move(sessionId)), events(std::move(events)) {}
    Guid deviceId, sessionId;
    std::vector<EventTracking> events;

    nlohmann::ordered_json ToJson() const override;
};

// A typed request of the service; its body is owned by it. ToRequest gives the map form the
// client sends.
class WireRequest : public foundation::IRequest {
public:
    // Accepts a body of any type derived from WireBody and takes it over. The unique_ptr member
    // means that a WireRequest cannot be copied.
    WireRequest(foundation::RequestMethod method, std::string path, foundation::PriorityValue priority,
                std::unique_ptr<WireBody> body);
    foundation::RequestMethod Method() const override { return _method; }
    const std::string& Path() const override { return _path; }
    // The pointer is borrowed: it is valid only while this request lives and must not be deleted.
    const foundation::IBody* Body() const override { return _body.get(); }
    const foundation::PriorityValue& Priority() const override { return _priority; }
    std::chrono::system_clock::time_point CreatedAt() const override { return _createdAt; }

    // Being const, it leaves the body in place, so the WireRequest still owns it afterwards.
    foundation::Request ToRequest() const;

    // The service's routes, under the client's base address.
    static WireRequest CreateDevice(std::unique_ptr<CreateDeviceRequestBody> body);
    // Each factory takes its own body type, so the compiler rejects a body handed to another
    // call's route.
    static WireRequest CreateSession(std::unique_ptr<CreateSessionRequestBody> body);
    static WireRequest UpdateSession(std::unique_ptr<UpdateSessionRequestBody> body);
    static WireRequest CloseSession(std::unique_ptr<CloseSessionRequestBody> body);
    static WireRequest TrackEvent(std::unique_ptr<TrackEventRequestBody> body);

private:
    foundation::RequestMethod _method;
    std::string _path;
    foundation::PriorityValue _priority;
    std::unique_ptr<WireBody> _body;
    std::chrono::system_clock::time_point _createdAt;
};

}  // namespace analytics
