#pragma once
// What the mediation SDK stand-in answers: per-format load answers, show sequences and the
// start-up, scripted by tests or left at the desktop defaults. Delays count the stand-in's
// frames (its per-frame update), so a fixed-delta run is reproducible.

#include <string>

namespace sdk {

enum class MediationFormat { RewardedVideo, Interstitial };

enum class LoadOutcome { Fill, NoFill, NoAnswer };

struct LoadAnswer {
    LoadOutcome outcome = LoadOutcome::Fill;
    int afterFrames = 1;
    int errorCode = 509;
    std::string errorDescription = "No ads to show";

    static LoadAnswer Fill(int afterFrames = 1) { return {LoadOutcome::Fill, afterFrames}; }
    static LoadAnswer NoFill(int afterFrames = 1) { return {LoadOutcome::NoFill, afterFrames}; }
    static LoadAnswer NoAnswer() { return {LoadOutcome::NoAnswer, 0}; }
};

enum class RewardTiming { BeforeClose, AfterClose, Never };

struct ShowScript {
    bool fail = false;
    int failCode = 520;
    std::string failDescription = "Show Fail - Internal error";
    bool click = true;
    RewardTiming reward = RewardTiming::BeforeClose;
    // Frames from the show call to the open (with its impression), and from the open to the
    // close; a reward after the close comes rewardAfterCloseFrames later.
    int openAfterFrames = 1;
    int closeAfterFrames = 3;
    int rewardAfterCloseFrames = 30;
};

struct MediationSdkOptions {
    // -1: the SDK never reports its initialisation.
    int initAfterFrames = 1;
    LoadAnswer defaultLoad = LoadAnswer::Fill(1);
    ShowScript defaultShow;
    // The auction id every ad of the format carries (ad info and impression).
    std::string rewardedAuctionId = "rewarded-auction";
    std::string interstitialAuctionId = "interstitial-auction";
    // Desktop play: a full-screen placeholder with a close button instead of the scripted close.
    bool showPlaceholder = false;
    float placeholderSeconds = 4.0f;

    // Fills after a short delay and shows the placeholder ad.
    static MediationSdkOptions Desktop() {
        MediationSdkOptions options;
        options.initAfterFrames = 5;
        options.defaultLoad = LoadAnswer::Fill(15);
        options.showPlaceholder = true;
        return options;
    }
};

}  // namespace sdk
