#pragma once
// The game side of the mediation SDK: static calls on its Java bridge class, and the
// listener class through which the native side reports back. The listener is registered
// with the native bridge on first use after each engine start (the bridge forgets it then)
// and handed to the SDK by name, as a Java proxy would be; each report it gets is read and
// raised as the matching static event on the reporting thread.

#include <string>
#include <string_view>
#include <vector>

namespace ads {

class IronSourceAgent {
public:
    static constexpr std::string_view SdkClassName = "com.ironsource.bridge.MediationBridge";
    static constexpr std::string_view ListenerClassName = "com.ironsource.bridge.MediationListenerProxy";
    static constexpr std::string_view RewardedVideoUnit = "REWARDED_VIDEO";
    static constexpr std::string_view InterstitialUnit = "INTERSTITIAL";

    static void SetUserId(const std::string& userId);
    static void Init(const std::string& appKey, const std::vector<std::string>& adUnits);
    static void SetConsent(bool consent);
    static void SetMetaData(const std::string& key, const std::string& value);
    static void ValidateIntegration();
    static bool IsRewardedVideoAvailable();
    static void LoadRewardedVideo();
    static void ShowRewardedVideo();
    static bool IsInterstitialReady();
    static void LoadInterstitial();
    static void ShowInterstitial();
    static void OnApplicationPause(bool paused);

    // What the listener does with one report; public for the listener registration only.
    static void Dispatch(const std::string& eventName, const std::string& payload);

private:
    static void EnsureListener();
};

}  // namespace ads
