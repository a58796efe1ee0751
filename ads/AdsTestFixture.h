#pragma once
// Shared by the ad framework's tests: a real engine with the mediation SDK stand-in, frames
// stepped on the fixed delta after the SDK's worker has handled what came due (so a run is
// reproducible), and listeners that write down what reached them and when.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/contracts/IAdsAnalyticsProvider.h"
#include "ads/contracts/IOQAdLifecycleDelegate.h"
#include "ads/contracts/IOQInterstitialAdLifecycleListener.h"
#include "ads/contracts/IOQRewardedAdLifecycleListener.h"
#include "ads/ironsource/IronSourceMediatorAdapter.h"
#include "engine/core/Time.h"
#include "sdk/mediation/MediationSdk.h"
#include "tests/support/EngineFixture.h"

namespace ads::testing {

// The data pointer is shared, not a snapshot: a test sees the object as it is when the test looks,
// including what later listeners wrote into it.
struct Heard {
    std::string callback;
    RawAdDataPtr data;
    double time = 0.0;
};

// Every callback of the listener interface, by name, in arrival order.
template <class Base>
class Recorder : public Base {
public:
    std::vector<Heard> heard;

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Heard& h : heard) {
            names.push_back(h.callback);
        }
        return names;
    }
    int Count(const std::string& callback) const {
        int count = 0;
        for (const Heard& h : heard) {
            count += h.callback == callback ? 1 : 0;
        }
        return count;
    }
    // Searches from the newest entry back and gives null when the callback was not heard. The
    // pointer leads into heard, so a further recorded callback may invalidate it.
    const Heard* Last(const std::string& callback) const {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it) {
            if (it->callback == callback) {
                return &*it;
            }
        }
        return nullptr;
    }

// #Name turns the method's own name into the recorded text, so tests must spell it exactly like
// the method. RecordingListener uses the macro too, which is why the #undef comes only after that
// class.
#define ADS_RECORD(Name) \
    void Name(const void*, RawAdDataPtr data) override {                                                \
        this->heard.push_back({#Name, data, engine::Time::RealtimeSinceStartup()});                     \
    }
    ADS_RECORD(OnAdLoadingAvailable)
    ADS_RECORD(OnAdRequest)
    ADS_RECORD(OnAdLoading)
    ADS_RECORD(OnAdLoaded)
    ADS_RECORD(OnAdLoadingError)
    ADS_RECORD(OnAdWillAppear)
    ADS_RECORD(OnAdShow)
    ADS_RECORD(OnAdShowingError)
    ADS_RECORD(OnAdClicked)
    ADS_RECORD(OnAdImpression)
    ADS_RECORD(OnAdClosed)
};

class RecordingListener : public Recorder<IOQRewardedAdLifecycleListener> {
public:
    ADS_RECORD(OnUserEarnedRewardFromAd)
    ADS_RECORD(OnAdUseFallback)
};
#undef ADS_RECORD

using RecordingInterstitialListener = Recorder<IOQInterstitialAdLifecycleListener>;

// Kept apart from the listeners' record, so a test can compare how often an event was heard with
// how often it was logged.
class RecordingAnalytics : public IAdsAnalyticsProvider {
public:
    std::vector<Heard> logged;

#define ADS_LOG(Name) \
    void Name(RawAdDataPtr data) override { logged.push_back({#Name, data, engine::Time::RealtimeSinceStartup()}); }
    ADS_LOG(LogAdRequest)
    ADS_LOG(LogAdCacheCompleted)
    ADS_LOG(LogAdImpressionThreadUnsafe)
    ADS_LOG(LogAdClicked)
    ADS_LOG(LogAdClosed)
    ADS_LOG(LogAdFallback)
    ADS_LOG(LogAdError)
#undef ADS_LOG

    int Count(const std::string& name) const {
        int count = 0;
        for (const Heard& h : logged) {
            count += h.callback == name ? 1 : 0;
        }
        return count;
    }
};

class HostPolicy : public IOQAdLifecycleDelegate {
public:
    bool CanLoadAd(const std::shared_ptr<AdLocationConfig>&) override { return true; }
    bool CanShowAd(const std::shared_ptr<AdLocationConfig>&, const std::string&) override { return true; }
    std::pair<bool, std::string> ForceProvider() override { return forced; }

    // Read at each ForceProvider call, so a test may change it midway.
    std::pair<bool, std::string> forced{false, ""};
};

class AdsTest : public testsupport::EngineTest {
protected:
    void TearDown() override {
        sdk::MediationSdk::Uninstall();
        EngineTest::TearDown();
    }

    // Installs the stand-in and starts it through the adapter, as the ad service does.
    void StartSdk(sdk::MediationSdkOptions options = {}) {
        sdk::MediationSdk::Install(std::move(options));
        _adapter = IronSourceMediatorAdapter::Create(std::make_shared<IronSourceSdkInitConfig>("desktop-app-key"), "user-1");
        // Counts completions instead of setting a flag, so a test can wait for exactly 1.
        _adapter->Setup(nullptr, {}, [this] { ++initializations; });
    }

    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            sdk::MediationSdk::WaitForWorker();
            Step(1);
        }
        // Settles what the last step set going, so the checks that follow do not race with the
        // worker. Frames(0) does this wait alone.
        sdk::MediationSdk::WaitForWorker();
    }
    // Thirty frames make a second, and the added half rounds to the nearest frame: 0.25 seconds
    // gives 7.5 + 0.5 = 8 frames.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 30.0 + 0.5)); }
    // False when the condition did not come within the frames.
    bool FramesUntil(const std::function<bool()>& condition, int maxFrames = 600) {
        // The condition is asked before each frame, so one that already holds costs none. The
        // default of 600 frames is 20 seconds.
        for (int i = 0; i < maxFrames && !condition(); ++i) {
            Frames(1);
        }
        // Asked once more, since the last allowed frame may have brought it.
        return condition();
    }
    static double Now() { return engine::Time::RealtimeSinceStartup(); }

    int initializations = 0;
    std::shared_ptr<IronSourceMediatorAdapter> _adapter;
};

}  // namespace ads::testing
