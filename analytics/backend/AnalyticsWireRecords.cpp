/*
 * Builds the JSON bodies sent to the backend and wraps them in requests. A body's fields are
 * gathered first, a WireRequest factory then takes ownership of the body and fixes its method,
 * path and priority, and ToRequest finally turns it into a foundation::Request. Local times are
 * kept as text and NTP times as optional dates, so a missing NTP time travels as null.
 */
#include "analytics/backend/AnalyticsWireRecords.h"

namespace analytics {
namespace {

using Json = nlohmann::ordered_json;

// Keeps the key in the body with a null value when there is no date, rather than leaving it out.
Json DateOrNull(const std::optional<DateTime>& date) {
    std::optional<std::string> text = DateUtils::Format(date);
    return text ? Json(*text) : Json(nullptr);
}

Json GeoOrNull(const std::optional<GeoPoint>& point) {
    // Each inner pair starts with a string, which makes the library build an object and not an
    // array of arrays.
    return point ? Json{{"latitude", point->latitude}, {"longitude", point->longitude}} : Json(nullptr);
}

// For required timestamps: the field is a plain string, so a date that yields no text becomes ""
// and not null.
std::string Formatted(const DateTime& date) {
    return DateUtils::Format(date).value_or("");
}

}  // namespace

Device::Device(Guid id, const DeviceData& data, bool isNewInstall)
    : id(std::move(id)), data(data), isNewInstall(isNewInstall) {
    // Whatever properties the caller's data carried are dropped, so a Device starts with an empty
    // object. The parameter is also called data, so this-> is needed to reach the member.
    this->data.properties = nlohmann::json::object();
}

// The local time is turned into text here, while the NTP time stays a date until ToJson.
EventTracking::EventTracking(Guid eventId, std::string externalId, std::string eventType,
                             std::int32_t eventTypeRevision, nlohmann::json dimensions, const DateTime& local,
                             std::optional<DateTime> ntp)
    : eventId(std::move(eventId)),
      externalId(std::move(externalId)),
      eventType(std::move(eventType)),
      eventTypeRevision(eventTypeRevision),
      dimensions(std::move(dimensions)),
      localTimestamp(Formatted(local)),
      ntpLocalTimestamp(ntp) {}

Json EventTracking::ToJson() const {
    return {{"eventId", eventId.Text()},          {"externalId", externalId},
            {"eventType", eventType},             {"eventTypeRevision", eventTypeRevision},
            {"dimensions", dimensions},           {"localTimestamp", localTimestamp},
            {"ntpLocalTimestamp", DateOrNull(ntpLocalTimestamp)}};
}

// Device properties come as an argument of their own; ToJson writes that argument and does not
// look at device.properties.
CreateDeviceRequestBody::CreateDeviceRequestBody(Guid deviceId, Guid sessionId, std::string userId, bool trackInstall,
                                                 DeviceData device, std::optional<GeoPoint> geoPoint,
                                                 nlohmann::json deviceProperties, nlohmann::json sessionProperties,
                                                 bool createdInBackground, const DateTime& local,
                                                 std::optional<DateTime> ntp)
    : deviceId(std::move(deviceId)),
      sessionId(std::move(sessionId)),
      userId(std::move(userId)),
      trackInstall(trackInstall),
      device(std::move(device)),
      geoPoint(geoPoint),
      deviceProperties(std::move(deviceProperties)),
      sessionProperties(std::move(sessionProperties)),
      createdInBackground(createdInBackground),
      localTimestamp(Formatted(local)),
      ntpLocalTimestamp(ntp) {}

// The device data is flattened: its fields sit beside deviceId and userId at the top level, not in
// a nested object. The platform goes out as its enum number, so renumbering that enum would change
// what is sent.
Json CreateDeviceRequestBody::ToJson() const {
    const DeviceData& d = device;
    return {{"deviceId", deviceId.Text()},     {"sessionId", sessionId.Text()},
            {"userId", userId},                {"trackInstall", trackInstall},
            {"platform", static_cast<int>(d.platform)}, {"system", d.system},
            {"systemVersion", d.systemVersion}, {"manufacturer", d.manufacturer},
            {"deviceModel", d.deviceModel},     {"appVersion", d.appVersion},
            {"sdkVersion", d.sdkVersion},       {"vendorId", d.vendorId},
            {"advertisingId", d.advertisingId}, {"pushToken", d.pushToken},
            {"cloudId", d.cloudId},             {"carrierId", d.carrierId},
            {"timezone", d.timezone},           {"language", d.language},
            {"geoPoint", GeoOrNull(geoPoint)},  {"deviceProperties", deviceProperties},
            {"sessionProperties", sessionProperties}, {"createdInBackground", createdInBackground},
            {"localTimestamp", localTimestamp}, {"ntpLocalTimestamp", DateOrNull(ntpLocalTimestamp)}};
}

// Copies what it needs from the session and the device, so later changes to either do not reach
// this body. Unlike the device body, it takes the device properties from the device data itself.
CreateSessionRequestBody::CreateSessionRequestBody(const Session& session, Guid deviceId, const DeviceData& device,
                                                   const DateTime& local, std::optional<DateTime> ntp)
    : sessionId(session.id),
      deviceId(std::move(deviceId)),
      userId(session.userId),
      geoPoint(session.geoPoint),
      systemVersion(device.systemVersion),
      appVersion(device.appVersion),
      sdkVersion(device.sdkVersion),
      pushToken(device.pushToken),
      cloudId(device.cloudId),
      carrierId(device.carrierId),
      timezone(device.timezone),
      language(device.language),
      deviceProperties(device.properties),
      sessionProperties(session.sessionProperties),
      createdInBackground(session.createdInBackground),
      localTimestamp(Formatted(local)),
      ntpLocalTimestamp(ntp) {}

Json CreateSessionRequestBody::ToJson() const {
    return {{"sessionId", sessionId.Text()}, {"deviceId", deviceId.Text()},  {"userId", userId},
            {"geoPoint", GeoOrNull(geoPoint)}, {"systemVersion", systemVersion}, {"appVersion", appVersion},
            {"sdkVersion", sdkVersion},       {"pushToken", pushToken},        {"cloudId", cloudId},
            {"carrierId", carrierId},         {"timezone", timezone},          {"language", language},
            {"deviceProperties", deviceProperties}, {"sessionProperties", sessionProperties},
            {"createdInBackground", createdInBackground}, {"localTimestamp", localTimestamp},
            {"ntpLocalTimestamp", DateOrNull(ntpLocalTimestamp)}};
}

// Carries no device fields: the session is identified by sessionId alone. localTimestamp is
// written as it stands, so it must already be formatted text.
Json UpdateSessionRequestBody::ToJson() const {
    return {{"sessionId", sessionId.Text()}, {"userId", userId}, {"geoPoint", GeoOrNull(geoPoint)},
            {"localTimestamp", localTimestamp}, {"ntpLocalTimestamp", DateOrNull(ntpLocalTimestamp)},
            {"sessionProperties", sessionProperties}};
}

CloseSessionRequestBody::CloseSessionRequestBody(Guid sessionId, const DateTime& local, std::optional<DateTime> ntp)
    : sessionId(std::move(sessionId)), localTimestamp(Formatted(local)), ntpLocalTimestamp(ntp) {}

Json CloseSessionRequestBody::ToJson() const {
    return {{"sessionId", sessionId.Text()}, {"localTimestamp", localTimestamp},
            {"ntpLocalTimestamp", DateOrNull(ntpLocalTimestamp)}};
}

Json TrackEventRequestBody::ToJson() const {
    // Starts as an explicit array, so that no events gives [] where a default Json would give
    // null.
    Json list = Json::array();
    for (const EventTracking& event : events) {
        list.push_back(event.ToJson());
    }
    // The device and session ids are written once and apply to the whole batch, so events of
    // different sessions need separate bodies.
    return {{"deviceId", deviceId.Text()}, {"sessionId", sessionId.Text()}, {"events", std::move(list)}};
}

// The creation time is taken here, not in ToRequest, so a request converted later, or more than
// once, still carries the moment it was made.
WireRequest::WireRequest(foundation::RequestMethod method, std::string path, foundation::PriorityValue priority,
                         std::unique_ptr<WireBody> body)
    : _method(method),
      _path(std::move(path)),
      _priority(std::move(priority)),
      _body(std::move(body)),
      _createdAt(std::chrono::system_clock::now()) {}

foundation::Request WireRequest::ToRequest() const {
    // Goes through text to change from ordered_json to the plain json type, which sorts its keys:
    // the order written in ToJson does not survive. dump() throws if a string is not valid UTF-8.
    // Without a body the request carries JSON null.
    nlohmann::json body = _body ? nlohmann::json::parse(_body->ToJson().dump()) : nlohmann::json(nullptr);
    return foundation::Request(_method, _path, std::move(body), _priority, _createdAt);
}

namespace {
foundation::PriorityValue High() { return foundation::PriorityValue("high", 0, 7); }
foundation::PriorityValue Normal() { return foundation::PriorityValue("normal", 1, 3); }
}  // namespace

// Creating a device or a session goes out as high priority; updates, closing and events use the
// normal one.
WireRequest WireRequest::CreateDevice(std::unique_ptr<CreateDeviceRequestBody> body) {
    return WireRequest(foundation::RequestMethod::POST, "v1/devices", High(), std::move(body));
}
WireRequest WireRequest::CreateSession(std::unique_ptr<CreateSessionRequestBody> body) {
    return WireRequest(foundation::RequestMethod::POST, "v1/sessions", High(), std::move(body));
}
// Same path as CreateSession; only the method, PUT instead of POST, tells an update from a
// creation.
WireRequest WireRequest::UpdateSession(std::unique_ptr<UpdateSessionRequestBody> body) {
    return WireRequest(foundation::RequestMethod::PUT, "v1/sessions", Normal(), std::move(body));
}
WireRequest WireRequest::CloseSession(std::unique_ptr<CloseSessionRequestBody> body) {
    return WireRequest(foundation::RequestMethod::POST, "v1/sessions/close", Normal(), std::move(body));
}
// One request carries the whole list of events in its body, so a batch has a single priority and
// creation time.
WireRequest WireRequest::TrackEvent(std::unique_ptr<TrackEventRequestBody> body) {
    return WireRequest(foundation::RequestMethod::POST, "v1/events", Normal(), std::move(body));
}

}  // namespace analytics
