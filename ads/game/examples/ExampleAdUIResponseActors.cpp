/*
 * Turns ad lifecycle callbacks into lines of on-screen text. An actor builds its listener in Awake
 * from its wired references, and the host later fetches it through Listener(), which is null until
 * then. Both listeners write through a shared private base that looks the output stack up again
 * for each line. The interstitial listener also switches the loading object on and off.
 */
#include "ads/game/examples/ExampleAdUIResponseActors.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/types/TypeRegistry.h"

namespace game {

namespace {

// Keeps an engine reference instead of a plain pointer, because the framework may hold a listener
// longer than the scene holds the output stack.
class StackLines {
public:
    explicit StackLines(engine::Ref<OutputStack> output) : _output(std::move(output)) {}

    void Stack(const std::string& line) const {
        // With the stack gone, the line is dropped and the callback still returns normally.
        if (OutputStack* output = _output.Get()) {
            output->StackLog(line);
        }
    }

private:
    engine::Ref<OutputStack> _output;
};

// Null data gives an empty message, so the line ends right after its colon; with the message
// "timeout" it reads "Rewarded Ad Loading Error: timeout".
std::string Message(const ads::RawAdDataPtr& data) { return data != nullptr ? data->Error().Message : std::string(); }

// Has no loading object of its own: for rewarded ads the per-show listener,
// ExampleShowRewardedAdListener, has the callbacks for that.
class RewardedLines : public ads::IOQRewardedAdLifecycleListener, private StackLines {
public:
    using StackLines::StackLines;

    void OnAdLoadingAvailable(const void*, ads::RawAdDataPtr) override { Stack("Rewarded Ad Loading Available"); }
    // Writes no line, unlike the interstitial listener, so a request alone leaves no rewarded text
    // on screen.
    void OnAdRequest(const void*, ads::RawAdDataPtr) override {}
    void OnAdLoading(const void*, ads::RawAdDataPtr) override { Stack("Rewarded Ad Loading"); }
    void OnAdLoaded(const void*, ads::RawAdDataPtr) override { Stack("Rewarded Ad Loaded"); }
    void OnAdLoadingError(const void*, ads::RawAdDataPtr d) override { Stack("Rewarded Ad Loading Error: " + Message(d)); }
    void OnAdWillAppear(const void*, ads::RawAdDataPtr) override { Stack("Rewarded Ad Will Appear"); }
    void OnAdShow(const void*, ads::RawAdDataPtr) override { Stack("Rewarded Ad Show"); }
    void OnAdShowingError(const void*, ads::RawAdDataPtr) override { Stack("Rewarded Ad Showing Error"); }
    void OnAdClicked(const void*, ads::RawAdDataPtr) override { Stack("Rewarded Clicked"); }
    void OnUserEarnedRewardFromAd(const void*, ads::RawAdDataPtr) override { Stack("Rewarded Ad User Earned Reward"); }
    void OnAdImpression(const void*, ads::RawAdDataPtr) override { Stack("Rewarded Ad Impression"); }
    void OnAdClosed(const void*, ads::RawAdDataPtr) override { Stack("Rewarded Ad Closed"); }
    void OnAdUseFallback(const void*, ads::RawAdDataPtr d) override {
        Stack("Rewarded Ad use fallback because: " + Message(d));
    }
};

class InterstitialLines : public ads::IOQInterstitialAdLifecycleListener, private StackLines {
public:
    InterstitialLines(engine::Ref<OutputStack> output, engine::Ref<engine::SceneObject> loading)
        : StackLines(std::move(output)), _loading(std::move(loading)) {}

    void OnAdLoadingAvailable(const void*, ads::RawAdDataPtr) override { Stack("Interstitial Ad Loading Available"); }
    void OnAdRequest(const void*, ads::RawAdDataPtr) override { Stack("Interstitial Ad Requested"); }
    void OnAdLoading(const void*, ads::RawAdDataPtr) override {
        Stack("Interstitial Ad Loading");
        // Sets the state outright instead of counting, so loading followed by show leaves the
        // object on, and a single hide turns it off.
        Loading(true);
    }
    void OnAdLoaded(const void*, ads::RawAdDataPtr) override { Stack("Interstitial Ad Loaded"); }
    void OnAdLoadingError(const void*, ads::RawAdDataPtr d) override {
        Stack("Interstitial Ad Loading Error: " + Message(d));
        // A failed load may have no close after it, so the object is hidden here as well as in
        // OnAdClosed.
        Loading(false);
    }
    void OnAdWillAppear(const void*, ads::RawAdDataPtr) override { Stack("Interstitial Ad Will Appear"); }
    void OnAdShow(const void*, ads::RawAdDataPtr) override {
        Stack("Interstitial Ad Show");
        Loading(true);
    }
    void OnAdShowingError(const void*, ads::RawAdDataPtr) override {
        Stack("Interstitial Ad Showing Error");
        Loading(false);
    }
    void OnAdClicked(const void*, ads::RawAdDataPtr) override { Stack("Interstitial Ad Clicked"); }
    void OnAdImpression(const void*, ads::RawAdDataPtr) override { Stack("Interstitial Ad Impression"); }
    void OnAdClosed(const void*, ads::RawAdDataPtr) override {
        Stack("Interstitial Ad Closed");
        Loading(false);
    }

private:
    void Loading(bool shown) const {
        if (engine::SceneObject* loading = _loading.Get()) {
            loading->SetActive(shown);
        }
        // Logged even when the loading object is gone, so the console still traces the change.
        engine::Log::Info(shown ? "Show UI" : "Hide UI");
    }

    engine::Ref<engine::SceneObject> _loading;
};

}  // namespace

// The listener gets its own copy of the reference, so pointing _outputStack elsewhere after Awake
// does not reach it.
void ExampleRewardedAdUIResponseActor::Awake() { _listener = std::make_shared<RewardedLines>(_outputStack); }

void ExampleInterstitialAdUIResponseActor::Awake() {
    // Both references are copied at this moment, so they have to be wired before Awake runs.
    _listener = std::make_shared<InterstitialLines>(_outputStack, _loadingObject);
}

void ExampleRewardedAdUIResponseActor::RegisterType() {
    engine::TypeBuilder<ExampleRewardedAdUIResponseActor>("ExampleRewardedAdUIResponseActor")
        .Field("_outputStack", &ExampleRewardedAdUIResponseActor::_outputStack);
}

void ExampleInterstitialAdUIResponseActor::RegisterType() {
    engine::TypeBuilder<ExampleInterstitialAdUIResponseActor>("ExampleInterstitialAdUIResponseActor")
        .Field("_outputStack", &ExampleInterstitialAdUIResponseActor::_outputStack)
        .Field("_loadingObject", &ExampleInterstitialAdUIResponseActor::_loadingObject);
}

}  // namespace game
