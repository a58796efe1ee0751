/*
 * Writes a session as one JSON text and the checkpoint as a decimal text, each under its own
 * preference key, and reads them back. Malformed text, a missing field or a wrong type gives an
 * absent result on reading, with a warning in the log for a session but not for a checkpoint. The
 * field names in SetSession and GetSession have to change together, since one missing field makes
 * the whole session unreadable.
 */
#include "analytics/storage/SessionStorage.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"

namespace analytics {
namespace {

nlohmann::json DateJson(const DateTime& d) {
    // A date becomes an array of seven values, such as [2024,3,2,7,8,9,true]; DateFromJson relies
    // on this order.
    return {d.year, d.month, d.day, d.hour, d.minute, d.second, d.utc};
}

DateTime DateFromJson(const nlohmann::json& j) {
    // For a short array at() throws a json exception, which GetSession catches.
    return DateTime{j.at(0).get<int>(), j.at(1).get<int>(), j.at(2).get<int>(), j.at(3).get<int>(),
                    j.at(4).get<int>(), j.at(5).get<int>(), j.at(6).get<bool>()};
}

}  // namespace

void SessionStorage::SetSession(const Session& session) {
    // An absent update time is stored as "", which GetSession turns back into an absent one.
    nlohmann::json text = {{"id", session.id.Text()},
                           {"startedAt", DateJson(session.startedAt)},
                           {"remotelyPersisted", session.remotelyPersisted},
                           {"userId", session.userId},
                           {"createdInBackground", session.createdInBackground},
                           {"properties", session.properties},
                           {"updatedAt", session.updatedAt.value_or("")},
                           {"closed", session.closed},
                           {"sessionProperties", session.sessionProperties}};
    _storage.Set(StorageAnalyticsKey::Session, text.dump());
}

std::optional<Session> SessionStorage::GetSession() const {
    std::string text = _storage.Get(StorageAnalyticsKey::Session);
    // A key that was never written reads as "", which is no error, so nothing is logged.
    if (text.empty()) {
        return std::nullopt;
    }
    try {
        nlohmann::json j = nlohmann::json::parse(text);
        std::optional<Guid> id = Guid::Parse(j.at("id").get<std::string>());
        if (!id) {
            engine::Log::Warning("Stored session has no valid id", "SessionStorage");
            return std::nullopt;
        }
        // The constructor wants the update time as a DateTime, but only its text was stored, so it
        // gets none here and the text is put in below.
        Session session(*id, DateFromJson(j.at("startedAt")), std::nullopt, j.at("remotelyPersisted").get<bool>(),
                        j.at("userId").get<std::string>(), std::nullopt, j.at("createdInBackground").get<bool>(),
                        std::nullopt, std::nullopt, j.at("closed").get<bool>());
        std::string updatedAt = j.at("updatedAt").get<std::string>();
        session.updatedAt = updatedAt.empty() ? std::nullopt : std::optional<std::string>(updatedAt);
        session.properties = j.at("properties");
        session.sessionProperties = j.at("sessionProperties");
        return session;
    } catch (const nlohmann::json::exception& error) {
        engine::Log::Warning(std::string("Stored session cannot be read: ") + error.what(), "SessionStorage");
        return std::nullopt;
    }
}

void SessionStorage::SetCheckpoint(std::int64_t checkpoint) {
    _storage.Set(StorageAnalyticsKey::Checkpoint, std::to_string(checkpoint));
}

std::optional<std::int64_t> SessionStorage::GetCheckpoint() const {
    std::string text = _storage.Get(StorageAnalyticsKey::Checkpoint);
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: "12x" stops after 12, and a value too large for 64
    // bits sets the error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace analytics
