#pragma once
// Shared by the game's ad tests: the state-flow fixture (the run, its states and the loading
// overlay) with the mediation SDK's stand-in, scripted per test, and the ads manager started
// on it as the game scene starts it. Frames step after the SDK's worker has handled what came
// due, so the stand-in's answers land on the frames its script names.

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "ads/config/AdLocationConfig.h"
#include "ads/config/BasicAdInitializationStrategy.h"
#include "ads/game/AdsManager.h"
#include "ads/ironsource/IronSourceAgent.h"
#include "ads/ironsource/IronSourceSdkInitConfig.h"
#include "ads/system/OQAdSystem.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Time.h"
#include "game/flow/states/StateTestFixture.h"
#include "sdk/mediation/MediationSdk.h"

namespace game {

class AdsGameTest : public StateFlowTest {
protected:
    using Placement = ads::AdConfig::AdPlacementType;

    AdsGameTest() {
        engine::Time::SetWallClock(engine::WallClock::Fixed(std::chrono::system_clock::time_point(
            std::chrono::hours(24 * 20000))));
    }
    // Before the engine goes: the mediation stand-in's worker may still be reporting.
    void TearDown() override {
        ads::OQAdSystem::Reset();
        sdk::MediationSdk::Uninstall();
        StateFlowTest::TearDown();
    }

    // The stand-in, then the ads manager, until the framework reported readiness and the
    // rewarded video has its first answer. `script` queues answers once the stand-in is in.
    void StartAds(sdk::MediationSdkOptions options = {}, const std::function<void()>& script = {}) {
        // A stand-in installed again forgets the listener the game handed the last one.
        engine::NativeBridge::UnregisterJavaClass(std::string(ads::IronSourceAgent::ListenerClassName));
        sdk::MediationSdk::Install(std::move(options));
        if (script) {
            script();
        }
        engine::SceneObject& object = engine::SceneObject::Create("AdsManager");
        adsManager = &object.AddComponent<AdsManager>();
        adsManager->_adsConfig = std::make_shared<ads::IronSourceSdkInitConfig>("test-app-key");
        adsManager->_initializationStrategy = std::make_shared<ads::BasicAdInitializationStrategy>(
            std::make_shared<ads::AdConfig>("", "rewarded-auction", Placement::Rewarded),
            std::make_shared<ads::AdConfig>("", "interstitial-auction", Placement::Interstitial));
        adsManager->_reloadableInterstitial = interstitial;
        adsManager->_minutesBetweenInterstitials = 3.0f;
        ASSERT_TRUE(AdFramesUntil([] {
            return ads::OQAdSystem::Service() != nullptr && ads::OQAdSystem::Service()->IsInitialized();
        }));
        AdFrames(20);
    }

    // The states with the ad locations the game scene gives them.
    void BuildWithAds(bool tutorialDone = true) {
        Build(tutorialDone);
        game->_adForLife = adForLife;
        results->_adForSoftCurrency = adForCoins;
        results->_interstitial = interstitial;
    }

    void AdFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            sdk::MediationSdk::WaitForWorker();
            Step(1);
        }
        sdk::MediationSdk::WaitForWorker();
    }
    bool AdFramesUntil(const std::function<bool()>& condition, int maxFrames = 900) {
        for (int i = 0; i < maxFrames && !condition(); ++i) {
            AdFrames(1);
        }
        return condition();
    }
    static int SdkCalls(const std::string& method) {
        int count = 0;
        for (const std::string& line : sdk::MediationSdk::CallLog()) {
            count += line.rfind(method + "(", 0) == 0 ? 1 : 0;
        }
        return count;
    }

    AdsManager* adsManager = nullptr;
    std::shared_ptr<ads::AdLocationConfig> adForLife =
        std::make_shared<ads::AdLocationConfig>("second_chance", Placement::Rewarded);
    std::shared_ptr<ads::AdLocationConfig> adForCoins =
        std::make_shared<ads::AdLocationConfig>("results_bonus_coins", Placement::Rewarded);
    std::shared_ptr<ads::AdLocationConfig> interstitial =
        std::make_shared<ads::AdLocationConfig>("results_interstitial", Placement::Interstitial);
};

}  // namespace game
