/*
 * Carries out the game's ad policy as the framework calls back. Successful initialisation loads
 * the first interstitial, and closing one loads the next. OnAdShow saves the time scale and audio
 * state, mutes the game and sets the earliest time for another interstitial, which CanShowAd then
 * checks. A close or a showing error puts the saved state back.
 */
#include "ads/game/AdsManagerHost.h"

#include <ctime>

#include "ads/game/AdAnalyticsProvider.h"
#include "ads/ironsource/IronSourceInterstitialAdProvider.h"
#include "ads/ironsource/IronSourceMediatorAdapter.h"
#include "ads/ironsource/IronSourceRewardedAdProvider.h"
#include "ads/system/OQAdSystem.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

namespace {

constexpr const char* kTag = "AdsManager";

// The long time form, hours to seconds, of a UTC instant.
std::string LongTime(std::chrono::system_clock::time_point at) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    // The text takes eight characters and a terminator, so 16 bytes are enough.
    char text[16] = {};
    std::strftime(text, sizeof text, "%H:%M:%S", &parts);
    return text;
}

}  // namespace

AdsManagerHost::AdsManagerHost(Authored authored, const std::string& userId) : _authored(std::move(authored)) {
    _analyticsProvider = std::make_shared<AdAnalyticsProvider>();
    // Reads the config from the member, because the authored parameter has been moved from by now.
    _mediatorAdapter = ads::IronSourceMediatorAdapter::Create(_authored.adsConfig, userId);
    _rewardedAdProviderGroup =
        std::make_shared<ads::RewardedAdProviderGroup>(std::make_shared<ads::IronSourceRewardedAdProvider>(), nullptr);
    _interstitialAdProvider = std::make_shared<ads::IronSourceInterstitialAdProvider>();
}

void AdsManagerHost::InitializationFinished(bool success) {
    if (!success) {
        engine::Log::Error("Initialization failed", kTag);
        return;
    }
    engine::Log::Info("Initialization successful", kTag);
    ads::OQAdSystem::LoadAd(_authored.reloadableInterstitial);
}

ads::OQAdLogLevel AdsManagerHost::GetEnvironmentLogLevel() {
    // Verbose logging in the Linux editor, exceptions only on any other platform.
    return engine::Application::Platform() == engine::RuntimePlatform::LinuxEditor ? ads::OQAdLogLevel::Verbose
                                                                                     : ads::OQAdLogLevel::Exception;
}

bool AdsManagerHost::CanShowAd(const std::shared_ptr<ads::AdLocationConfig>& adLocationConfig, const std::string&) {
    // Only interstitials are paced. Other placements, and a missing config, are let through.
    if (adLocationConfig == nullptr || adLocationConfig->AdPlacementType() != ads::AdConfig::AdPlacementType::Interstitial) {
        return true;
    }
    // The limit starts at the earliest possible time point, so the first interstitial always
    // passes. The exact moment of the limit counts as allowed.
    return engine::Time::UtcNow() >= _nextInterstitialAllowed;
}

void AdsManagerHost::OnAdShow(const void*, ads::RawAdDataPtr rawAdData) {
    _previousTimescale = engine::Time::TimeScale();
    // Read before SetPause below; read afterwards it would be true, and closing the ad would leave
    // the game silent.
    _previousAudioListenerState = engine::AudioListener::Pause();
    engine::AudioListener::SetPause(true);
    if (rawAdData == nullptr || rawAdData->Context().AdPlacementType != ads::AdConfig::AdPlacementType::Interstitial) {
        return;
    }
    std::chrono::system_clock::time_point now = engine::Time::UtcNow();
    // Minutes are held as a double so that fractions survive: 0.5 gives 30 seconds. With 3.0, an
    // interstitial shown at 12:00:00 blocks the next until 12:03:00, counted from the show and not
    // from the close.
    auto pause = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double, std::ratio<60>>(_authored.minutesBetweenInterstitials));
    _nextInterstitialAllowed = now + pause;
    engine::Log::Info("Interstitial was shown at " + LongTime(now) + ", next one at " + LongTime(_nextInterstitialAllowed),
                      kTag);
}

void AdsManagerHost::OnAdShowingError(const void*, ads::RawAdDataPtr) { RestorePauseState(); }

void AdsManagerHost::OnAdClosed(const void*, ads::RawAdDataPtr rawAdData) {
    // Runs for both formats and for null data, as OnAdShow mutes in those cases too.
    RestorePauseState();
    if (rawAdData != nullptr && rawAdData->Context().AdPlacementType == ads::AdConfig::AdPlacementType::Interstitial) {
        ads::OQAdSystem::LoadAd(_authored.reloadableInterstitial);
    }
}

// Clearing the saved values makes a second call, or one without a show before it, do nothing, so
// it cannot overwrite settings the game has changed since.
void AdsManagerHost::RestorePauseState() {
    if (_previousTimescale) {
        engine::Time::SetTimeScale(*_previousTimescale);
    }
    if (_previousAudioListenerState) {
        engine::AudioListener::SetPause(*_previousAudioListenerState);
    }
    _previousTimescale.reset();
    _previousAudioListenerState.reset();
}

}  // namespace game
