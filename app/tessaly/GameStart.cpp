#include "app/tessaly/GameStart.h"

#include "account/AccountTypes.h"
#include "ads/AdsTypes.h"
#include "app/tessaly/bot/ScriptedPlayer.h"
#include "app/tessaly/bot/SessionClock.h"
#include "account/game/AuthenticationController.h"
#include "account/game/AuthenticationStartUp.h"
#include "analytics/game/AnalyticsStartUp.h"
#include "billing/BillingTypes.h"
#include "billing/game/BillingStartUp.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "foundation/FoundationTypes.h"
#include "foundation/MainThreadRunner.h"
#include "foundation/addressables/AddressableQueueRunner.h"
#include "game/GameTypes.h"
#include "game/ui/MetaScreenStartUp.h"
#include "services/audio/AudioTypes.h"
#include "services/localization/LocalizationTypes.h"

namespace tessaly {
namespace {

void RegisterTypes() {
    engine::RegisterEngineTypes();
    foundation::RegisterFoundationTypes();
    localization::RegisterLocalizationTypes();
    audio::RegisterAudioTypes();
    account::RegisterAccountTypes();
    billing::RegisterBillingTypes();
    ads::RegisterAdsTypes();
    game::RegisterGameTypes();
}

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
    RegisterTypes();
    foundation::MainThreadRunner::Install();
    game::InstallAnalyticsLoggers();
    // Before the first scene, whose profile waits for the session.
    // Billing's own start-up waits for the controller and signs in anonymously without a
    // session; nothing here waits for it. (The full start-up routine with its readiness steps
    // comes later.)
    game::AuthenticationController& authentication = game::StartAuthentication();
    game::InstallBillingStore();
    game::StartBilling(authentication);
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
    const std::string firstScene =
        options.firstScene.empty() ? engine::Settings::GetString("first_scene", "main") : options.firstScene;
    engine::SceneManager::LoadSceneNow(firstScene);
    // Screens load through the main queue; a first scene without a runner still gets one.
    foundation::AddressableQueueRunner::EnsureInstance();
    game::ResolveLaunchLink();
    return options.scriptedPlayer ? &CreateScriptedPlayer(options) : nullptr;
}

}  // namespace tessaly
