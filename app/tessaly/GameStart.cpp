#include "app/tessaly/GameStart.h"

#include "app/tessaly/bot/ScriptedPlayer.h"
#include "app/tessaly/bot/SessionClock.h"
#include "analytics/game/AnalyticsStartUp.h"
#include "billing/game/BillingStartUp.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "foundation/MainThreadRunner.h"
#include "foundation/addressables/AddressableQueueRunner.h"
#include "game/GameTypes.h"
#include "game/flow/startup/StartUpServices.h"
#include "game/ui/MetaScreenStartUp.h"

namespace tessaly {
namespace {

// Persistent, so it keeps its tally and its generator across the scenes it plays through.
bot::ScriptedPlayer& CreateScriptedPlayer(const StartOptions& options) {
    engine::SceneObject& object = engine::SceneObject::Create("ScriptedPlayer");
    engine::SceneManager::DontDestroyOnLoad(object);
    bot::ScriptedPlayer& player = object.AddComponent<bot::ScriptedPlayer>();
    player.Configure(options.seed.value_or(0), options.runs);
    return player;
}

}  // namespace

bot::ScriptedPlayer* StartGame(const StartOptions& options) {
    if (options.dataFolder) {
        engine::Settings::Set("data_dir", options.dataFolder->string());
    }
    game::RegisterAllGameTypes();
    foundation::MainThreadRunner::Install();
    // What the phone has before the game runs: the SDKs (their desktop stand-ins) and the
    // crash-report forwarding.
    game::InstallAnalyticsSdk();
    game::InstallBillingStore();
    const std::string firstScene =
        options.firstScene.empty() ? engine::Settings::GetString("first_scene", "main") : options.firstScene;
    // The entry scene starts the services and waits for them; a game opened on another scene
    // has nobody to do that, so they start here, before that scene, whose profile waits for
    // the session.
    if (!game::IsEntryScene(firstScene)) {
        game::StartServicesWithoutEntryScene();
    }
    game::StartMetaScreens(options.deepLink);
    if (options.seed) {
        engine::Random::InitState(*options.seed);
        // The track reseeds at each run's start; from this setting, not the clock.
        engine::Settings::Set("seed", static_cast<int>(*options.seed));
    }
    if (options.clock) {
        engine::Time::SetWallClock(*options.clock);
    } else if (options.scriptedPlayer) {
        engine::Time::SetWallClock(bot::SessionClock());
    }
    engine::SceneManager::LoadSceneNow(firstScene);
    // Screens load through the main queue; a first scene without a runner still gets one.
    foundation::AddressableQueueRunner::EnsureInstance();
    game::ResolveLaunchLink();
    return options.scriptedPlayer ? &CreateScriptedPlayer(options) : nullptr;
}

}  // namespace tessaly
