// Answers the analytics web client: its device, session and event requests, POST or PUT under
// "/analytics/v1/" with the application key in "x-ostx-application-key" and a JSON object for
// a body. Each is kept as received and answered 200 with "{}", the one status the client
// counts as delivered.
#include "server/GameStore.h"
#include "server/JsonBody.h"
#include "server/Router.h"
#include "server/Routes.h"
#include "server/SecretToken.h"
#include "server/ServerSettings.h"

namespace server {

void AddAnalyticsRoutes(Router& router, GameStore& games, const ServerSettings& settings) {
    auto keep = [&games, &settings](const HttpRequest& request) {
        if (!SecretToken::Equal(request.Header("x-ostx-application-key"), settings.applicationKey)) {
            return HttpReply::Error(401, "INVALID_APPLICATION_KEY", "The application key is not known");
        }
        JsonBody body = JsonBody::Parse(request.body);
        games.AddAnalytics({request.method, request.path, body.Json().dump()});
        return HttpReply::Json(200, nlohmann::ordered_json::object());
    };
    router.Add("POST", "/analytics/v1/devices", keep);
    router.Add("POST", "/analytics/v1/sessions", keep);
    router.Add("PUT", "/analytics/v1/sessions", keep);
    router.Add("POST", "/analytics/v1/sessions/close", keep);
    router.Add("POST", "/analytics/v1/events", keep);
}

}  // namespace server
