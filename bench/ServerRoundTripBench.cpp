// The profile's round trip with the local game backend on loopback: one GET and one POST of a
// played profile's record over a kept-alive connection, as the game syncs after a login and
// saves after a high score. Reported as requests per second; the bearer check, the SQLite
// write and the request log are all in the measured path.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <stdexcept>
#include <string>

#include "bench/TempFolder.h"
#include "server/LocalServices.h"

namespace bench {
namespace {

constexpr const char* kProfile =
    R"({"adTargetingPreference":"Allow","acceptedTermsVersion":2,"userBirthYear":1994,)"
    R"("wallet":{"Coins":48250,"Premia":37},"consumables":{"COIN_MAG":3,"SCORE_MULTIPLAYER":6,"INVINCIBILITY":9,)"
    R"("EXTRA_LIFE":12,"FLY":15},"characters":["AdminDefaultArmorName","ScoutArmorName","RaiderArmorName"],)"
    R"("usedCharacter":1,"usedAccessory":0,"characterAccessories":["ScoutArmorName:Visor","RaiderArmorName:Cape"],)"
    R"("themes":["Day","NightTime"],"usedTheme":1,"highScore":{"Character":"ScoutArmorName","Score":125430.0},)"
    R"("missions":[{"type":"PICKUP","progress":120.0,"max":300.0,"reward":2},)"
    R"({"type":"SLIDING","progress":4.0,"max":20.0,"reward":1},{"type":"SINGLE_RUN","progress":0.0,"max":5000.0,)"
    R"("reward":3}],"tutorialDone":true,"masterVolume":1.0,"musicVolume":0.8,"masterSFXVolume":0.9,"ftueLevel":3,)"
    R"("rank":12,"showAds":true})";

// A user session straight from the store: signing in is not what is measured.
std::string UserToken(server::AccountStore& accounts) {
    std::string identityToken = accounts.CreateAnonymousIdentity();
    server::IssuedSession auth = accounts.CreateAuthSession(*accounts.FindAnonymousIdentity(identityToken));
    return accounts.CreateUserSession(*accounts.FindAuthSessionByToken(auth.token), 3600).token;
}

void BM_ServerProfileRoundTrip(benchmark::State& state) {
    TempFolder folder;
    server::LocalServices services(server::ServerSettings::FromSettings(folder.Path()));
    int port = services.Start("127.0.0.1", 0);
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true);
    httplib::Headers bearer{{"Authorization", "Bearer " + UserToken(services.Accounts())}};
    for (auto _ : state) {
        httplib::Result saved = client.Post("/v1/profiles", bearer, kProfile, "application/json");
        httplib::Result read = client.Get("/v1/profiles", bearer);
        if (!saved || saved->status != 204 || !read || read->status != 200) {
            state.SkipWithError("the local game backend did not answer the round trip");
            break;
        }
        benchmark::DoNotOptimize(read->body.data());
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["requests_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations() * 2), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_ServerProfileRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace bench
