// Answers the profile client: GET "/v1/profiles" gives the stored record of the bearer's user,
// or 200 with an empty body when there is none (the client then starts a fresh profile);
// POST "/v1/profiles" replaces the record with the body. A missing or unknown bearer token is
// refused with 401.
#include <optional>

#include "server/AccountStore.h"
#include "server/GameStore.h"
#include "server/JsonBody.h"
#include "server/Router.h"
#include "server/Routes.h"

namespace server {
namespace {

using Json = nlohmann::json;

// The members a record may carry and the JSON kind each must be; a member of another kind is
// refused, so a broken upload never replaces a good record. Unknown members are kept.
void CheckProfile(const Json& record) {
    struct Member {
        const char* name;
        bool (Json::*is)() const noexcept;
    };
    static const Member kMembers[] = {
        {"adTargetingPreference", &Json::is_string},
        {"acceptedTermsVersion", &Json::is_number_integer},
        {"userBirthYear", &Json::is_number_integer},
        {"wallet", &Json::is_object},
        {"consumables", &Json::is_object},
        {"characters", &Json::is_array},
        {"usedCharacter", &Json::is_number_integer},
        {"usedAccessory", &Json::is_number_integer},
        {"characterAccessories", &Json::is_array},
        {"themes", &Json::is_array},
        {"usedTheme", &Json::is_number_integer},
        {"highScore", &Json::is_object},
        {"missions", &Json::is_array},
        {"tutorialDone", &Json::is_boolean},
        {"masterVolume", &Json::is_number},
        {"musicVolume", &Json::is_number},
        {"masterSFXVolume", &Json::is_number},
        {"ftueLevel", &Json::is_number_integer},
        {"rank", &Json::is_number_integer},
        {"showAds", &Json::is_boolean},
    };
    for (const Member& member : kMembers) {
        auto found = record.find(member.name);
        if (found != record.end() && !((*found).*member.is)()) {
            throw BadRequest(std::string("\"") + member.name + "\" has the wrong type");
        }
    }
}

HttpReply NotSignedIn() {
    return HttpReply::Error(401, "UNAUTHORIZED", "The bearer token is not valid");
}

}  // namespace

void AddProfileRoutes(Router& router, AccountStore& accounts, GameStore& games) {
    router.Add("GET", "/v1/profiles", [&accounts, &games](const HttpRequest& request) {
        std::optional<std::string> userId = accounts.UserForToken(request.BearerToken());
        if (!userId) {
            return NotSignedIn();
        }
        HttpReply reply = HttpReply::Empty(200);
        reply.body = games.Profile(*userId).value_or("");
        return reply;
    });
    router.Add("POST", "/v1/profiles", [&accounts, &games](const HttpRequest& request) {
        std::optional<std::string> userId = accounts.UserForToken(request.BearerToken());
        if (!userId) {
            return NotSignedIn();
        }
        JsonBody body = JsonBody::Parse(request.body);
        CheckProfile(body.Json());
        games.SaveProfile(*userId, body.Json().dump());
        return HttpReply::Empty(204);
    });
}

}  // namespace server
