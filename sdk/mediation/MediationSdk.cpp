/*
 * Plays a scripted ad SDK behind a Java class: calls from the game become answers on a frame
 * timeline, and the answers become listener events. A call such as loadInterstitial puts a Due
 * entry on the timeline; Tick hands entries whose frame has come to the worker; the worker queues
 * their reports in raised, and a later Tick runs each report's apply and calls the listener.
 * Impressions skip that queue and go out from the worker. All of it shares the one State behind
 * S(), of which the worker's own code touches only raised, under its mutex.
 */
#include "sdk/mediation/MediationSdk.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>  // report payloads

#include "engine/bridge/JavaClass.h"
#include "engine/bridge/JavaClassDefinition.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "sdk/mediation/MediationPlaceholder.h"
#include "sdk/mediation/MediationSdkRunner.h"
#include "sdk/mediation/MediationWorker.h"

namespace sdk {

namespace {


// One report to the game's listener; `apply` changes the SDK's state just before it is raised.
struct Report {
    // Empty for a report that only changes state: apply runs and no event goes out.
    std::string name;
    nlohmann::json payload = nlohmann::json::object();
    std::function<void()> apply;
    // Lets the worker call the listener itself; apply is not run on that path, so an impression
    // cannot carry a state change.
    bool impression = false;
};

struct Due {
    std::int64_t frame = 0;
    // Settles the order of entries that come due in the same Tick: the one scheduled first goes
    // first.
    std::uint64_t sequence = 0;
    std::vector<Report> answer;
};

struct FormatState {
    bool available = false;
    bool showing = false;
    std::deque<LoadAnswer> loads;
    std::deque<ShowScript> shows;
    // The script of the latest show that passed the refusal checks, kept because the close needs
    // its reward timing long after StartShow returned.
    ShowScript current;
};

struct State {
    MediationSdkOptions options;
    bool installed = false;
    bool initialized = false;
    std::string listener;
    std::int64_t frame = 0;
    std::uint64_t sequence = 0;
    std::vector<Due> timeline;
    FormatState rewarded;
    FormatState interstitial;
    std::vector<std::string> callLog;
    std::unique_ptr<MediationWorker> worker;
    // Guards raised, which the worker fills and the main thread empties.
    std::mutex raisedMutex;
    std::deque<Report> raised;
};

State& S() {
    static State state;
    return state;
}

FormatState& Format(MediationFormat format) {
    return format == MediationFormat::RewardedVideo ? S().rewarded : S().interstitial;
}

std::string Prefix(MediationFormat format) {
    return format == MediationFormat::RewardedVideo ? "RewardedVideo." : "Interstitial.";
}

nlohmann::json AdInfo(MediationFormat format) {
    bool rewarded = format == MediationFormat::RewardedVideo;
    return {{"auctionId", rewarded ? S().options.rewardedAuctionId : S().options.interstitialAuctionId},
            {"adUnit", rewarded ? "rewarded_video" : "interstitial"},
            {"adNetwork", "desktop_standin"},
            {"instanceName", "Default"},
            {"revenue", 0.01},
            {"precision", "BID"}};
}

nlohmann::json Placement() {
    return {{"placementName", "DefaultRewardedVideo"}, {"rewardName", "Virtual Item"}, {"rewardAmount", 1}};
}

Report Event(std::string name, nlohmann::json payload, std::function<void()> apply = {}) {
    return Report{std::move(name), std::move(payload), std::move(apply), false};
}

// Treats a negative delay as zero. Tick advances the frame before it looks at the timeline, so
// between Ticks delays of 0 and 1 act alike: at frame 10 they give 10 and 11, and the next Tick is
// 11. Scheduled from an apply inside Tick, a delay of 0 comes due in that same Tick.
void Schedule(int afterFrames, std::vector<Report> answer) {
    S().timeline.push_back(Due{S().frame + std::max(afterFrames, 0), ++S().sequence, std::move(answer)});
}

void CallListener(const std::string& listener, const Report& report) {
    if (listener.empty() || report.name.empty()) {
        return;
    }
    engine::JavaClass(listener).CallStatic("onEvent", {report.name, report.payload.dump()});
}

void Record(const std::string& method, const engine::JavaArgs& args) {
    std::string line = method + "(";
    for (std::size_t i = 0; i < args.size(); ++i) {
        line += (i > 0 ? ", " : "") + args[i].ToString();
    }
    S().callLog.push_back(line + ")");
}

}  // namespace

namespace detail {

void StartLoad(MediationFormat format);

// Ends a show for both the scripted close and the placeholder. The format counts as showing until
// the close report is raised, and the rewarded reload starts in that same apply, just before the
// game hears of the close.
void FinishShow(MediationFormat format, bool rewardAfterClose) {
    FormatState& state = Format(format);
    std::vector<Report> close{Event(Prefix(format) + "onAdClosed", {{"adInfo", AdInfo(format)}}, [format] {
        Format(format).showing = false;
        if (format == MediationFormat::RewardedVideo) {
            StartLoad(format);
        }
    })};
    Schedule(0, std::move(close));
    if (rewardAfterClose) {
        Schedule(state.current.rewardAfterCloseFrames,
                 {Event("RewardedVideo.onAdRewarded", {{"placement", Placement()}, {"adInfo", AdInfo(format)}})});
    }
}

void StartLoad(MediationFormat format) {
    FormatState& state = Format(format);
    // Before initialisation every load fails with 508, and the queued answers stay for later
    // loads.
    if (!S().initialized) {
        Schedule(1, {Event(Prefix(format) + "onAdLoadFailed",
                           {{"error", {{"code", 508}, {"description", "Init not finished"}}}})});
        return;
    }
    LoadAnswer answer = state.loads.empty() ? S().options.defaultLoad : state.loads.front();
    if (!state.loads.empty()) {
        state.loads.pop_front();
    }
    if (answer.outcome == LoadOutcome::NoAnswer) {
        return;
    }
    if (answer.outcome == LoadOutcome::NoFill) {
        Schedule(answer.afterFrames,
                 {Event(Prefix(format) + "onAdLoadFailed",
                        {{"error", {{"code", answer.errorCode}, {"description", answer.errorDescription}}}})});
        return;
    }
    std::vector<Report> fill;
    std::function<void()> makeAvailable = [format] { Format(format).available = true; };
    if (format == MediationFormat::RewardedVideo) {
        // Only the first report of the pair carries the state change, so the ad already counts as
        // available when the game hears either.
        fill.push_back(Event("onRewardedVideoAvailabilityChanged", {{"available", true}}, makeAvailable));
        fill.push_back(Event("RewardedVideo.onAdReady", {{"adInfo", AdInfo(format)}}));
    } else {
        fill.push_back(Event("Interstitial.onAdReady", {{"adInfo", AdInfo(format)}}, makeAvailable));
    }
    Schedule(answer.afterFrames, std::move(fill));
}

// Puts the show on the timeline at once, each delay counted from the show call. With the defaults
// (open 1, close 3) a rewarded show opens at 1, clicks at 2, rewards at 1 + max(3 - 1, 1) = 3 and
// closes at 1 + max(3, 2) = 4. A close delay of 1 is raised to 2, which puts the close at 3,
// behind the click and the reward at 2.
void ScheduleShowSequence(MediationFormat format, const ShowScript& script) {
    bool rewarded = format == MediationFormat::RewardedVideo;
    Report opened = Event(Prefix(format) + "onAdOpened", {{"adInfo", AdInfo(format)}}, [format] {
        Format(format).available = false;
        if (S().options.showPlaceholder) {
            MediationPlaceholder::Show(format, S().options.placeholderSeconds);
        }
    });
    Report impression{"onImpressionDataReady", {{"impression", AdInfo(format)}}, {}, true};
    // Both go in one job, but the worker raises the impression directly while the opened report
    // waits for a Tick, so the game can hear of the impression first.
    Schedule(script.openAfterFrames, {opened, impression});
    int open = script.openAfterFrames;
    if (script.click) {
        nlohmann::json click = rewarded ? nlohmann::json{{"placement", Placement()}, {"adInfo", AdInfo(format)}}
                                        : nlohmann::json{{"adInfo", AdInfo(format)}};
        Schedule(open + 1, {Event(Prefix(format) + "onAdClicked", click)});
    }
    if (rewarded && script.reward == RewardTiming::BeforeClose) {
        Schedule(open + std::max(script.closeAfterFrames - 1, 1),
                 {Event("RewardedVideo.onAdRewarded", {{"placement", Placement()}, {"adInfo", AdInfo(format)}})});
    }
    // The placeholder stays up until its button or countdown calls ClosePlaceholder, so no close
    // is scheduled; a reward set for BeforeClose still comes by its frame count.
    if (S().options.showPlaceholder) {
        return;
    }
    bool rewardAfterClose = rewarded && script.reward == RewardTiming::AfterClose;
    // A nameless entry: raising it sends no event but runs FinishShow, whose close report has
    // delay 0 and so is handed to the worker in the same Tick.
    Schedule(open + std::max(script.closeAfterFrames, 2), {Event("", {}, [format, rewardAfterClose] {
                 FinishShow(format, rewardAfterClose);
             })});
}

void StartShow(MediationFormat format) {
    FormatState& state = Format(format);
    // A refused show uses up no queued script.
    if (!S().initialized || !state.available || state.showing) {
        Schedule(1, {Event(Prefix(format) + "onAdShowFailed",
                           {{"error", {{"code", 509}, {"description", "Show Fail - No ads to show"}}},
                            {"adInfo", AdInfo(format)}})});
        return;
    }
    ShowScript script = state.shows.empty() ? S().options.defaultShow : state.shows.front();
    if (!state.shows.empty()) {
        state.shows.pop_front();
    }
    state.current = script;
    if (script.fail) {
        Schedule(script.openAfterFrames,
                 {Event(Prefix(format) + "onAdShowFailed",
                        {{"error", {{"code", script.failCode}, {"description", script.failDescription}}},
                         {"adInfo", AdInfo(format)}},
                        [format] { Format(format).available = false; })});
        return;
    }
    // Set at the call, not at the opening, so a second show in the frames between is refused.
    state.showing = true;
    ScheduleShowSequence(format, script);
}

void Init() {
    if (S().options.initAfterFrames < 0) {
        return;
    }
    // The SDK counts as initialised only once this report is raised, a Tick or more after it came
    // due. The flag is set before the first rewarded load, which would otherwise fail with 508.
    Schedule(S().options.initAfterFrames, {Event("onSdkInitializationCompleted", nlohmann::json::object(), [] {
                 S().initialized = true;
                 StartLoad(MediationFormat::RewardedVideo);
             })});
}

engine::JavaClassDefinition Definition() {
    engine::JavaClassDefinition bridge;
    // Wraps a method so that the call is logged before its body runs. The stored function copies
    // name and body; the reference to bridge is used only while the definition is built.
    auto logged = [&bridge](const char* name, std::function<engine::JavaValue(const engine::JavaArgs&)> body) {
        bridge.StaticMethod(name, [name, body](const engine::JavaArgs& args) {
            Record(name, args);
            return body(args);
        });
    };
    logged("setListener", [](const engine::JavaArgs& a) { S().listener = a.at(0).As<std::string>(); return engine::JavaValue(); });
    logged("setUserId", [](const engine::JavaArgs&) { return engine::JavaValue(); });
    logged("setConsent", [](const engine::JavaArgs&) { return engine::JavaValue(); });
    logged("setMetaData", [](const engine::JavaArgs&) { return engine::JavaValue(); });
    logged("onApplicationPause", [](const engine::JavaArgs&) { return engine::JavaValue(); });
    logged("validateIntegration", [](const engine::JavaArgs&) { return engine::JavaValue(); });
    logged("init", [](const engine::JavaArgs&) { Init(); return engine::JavaValue(); });
    logged("isRewardedVideoAvailable", [](const engine::JavaArgs&) { return engine::JavaValue(S().rewarded.available); });
    logged("loadRewardedVideo", [](const engine::JavaArgs&) { StartLoad(MediationFormat::RewardedVideo); return engine::JavaValue(); });
    logged("showRewardedVideo", [](const engine::JavaArgs&) { StartShow(MediationFormat::RewardedVideo); return engine::JavaValue(); });
    logged("isInterstitialReady", [](const engine::JavaArgs&) { return engine::JavaValue(S().interstitial.available); });
    logged("loadInterstitial", [](const engine::JavaArgs&) { StartLoad(MediationFormat::Interstitial); return engine::JavaValue(); });
    logged("showInterstitial", [](const engine::JavaArgs&) { StartShow(MediationFormat::Interstitial); return engine::JavaValue(); });
    return bridge;
}

}  // namespace detail

// Begins with Uninstall, which also empties the scripted answers, so queue loads and shows after
// this call.
void MediationSdk::Install(MediationSdkOptions options) {
    Uninstall();
    State& s = S();
    s.options = std::move(options);
    s.installed = true;
    s.worker = std::make_unique<MediationWorker>();
    engine::NativeBridge::RegisterJavaClass(JavaClassName, detail::Definition());
    engine::SceneObject& runner = engine::SceneObject::Create("MediationSdk");
    runner.AddComponent<MediationSdkRunner>();
    engine::SceneManager::DontDestroyOnLoad(runner);
}

// The worker goes first: its destructor runs the jobs left and joins the thread, so nothing adds
// to raised while the rest is reset. Reports those jobs queued are dropped by the final clear.
void MediationSdk::Uninstall() {
    State& s = S();
    s.worker.reset();
    if (s.installed) {
        engine::NativeBridge::UnregisterJavaClass(JavaClassName);
    }
    s.installed = false;
    s.initialized = false;
    s.listener.clear();
    s.frame = 0;
    s.timeline.clear();
    s.rewarded = FormatState();
    s.interstitial = FormatState();
    s.callLog.clear();
    std::lock_guard lock(s.raisedMutex);
    s.raised.clear();
}

bool MediationSdk::IsInstalled() { return S().installed; }
bool MediationSdk::IsInitialized() { return S().initialized; }
bool MediationSdk::IsAvailable(MediationFormat format) { return Format(format).available; }
std::vector<std::string> MediationSdk::CallLog() { return S().callLog; }
void MediationSdk::ClearCallLog() { S().callLog.clear(); }

void MediationSdk::QueueLoad(MediationFormat format, LoadAnswer answer) { Format(format).loads.push_back(std::move(answer)); }
void MediationSdk::QueueShow(MediationFormat format, ShowScript script) { Format(format).shows.push_back(std::move(script)); }

// The flag changes only when the report is raised, so IsAvailable gives the old answer until then.
// The interstitial has no availability event and gets a nameless report.
void MediationSdk::SetAvailable(MediationFormat format, bool available) {
    std::function<void()> apply = [format, available] { Format(format).available = available; };
    std::string name = format == MediationFormat::RewardedVideo ? "onRewardedVideoAvailabilityChanged" : "";
    Schedule(1, {Event(name, {{"available", available}}, apply)});
}

void MediationSdk::RaiseImpression(MediationFormat format) {
    if (S().worker == nullptr) {
        return;
    }
    // Copied here on the main thread, since setListener or Uninstall may change the original while
    // the job waits.
    std::string listener = S().listener;
    Report impression{"onImpressionDataReady", {{"impression", AdInfo(format)}}, {}, true};
    S().worker->Post([listener, impression] { CallListener(listener, impression); });
}

void MediationSdk::ClosePlaceholder() {
    FormatState& rewarded = S().rewarded;
    // Rewarded wins if both formats are showing; with neither showing the call does nothing.
    MediationFormat format = rewarded.showing ? MediationFormat::RewardedVideo : MediationFormat::Interstitial;
    if (!Format(format).showing) {
        return;
    }
    MediationPlaceholder::Hide();
    bool rewardAfterClose = format == MediationFormat::RewardedVideo && Format(format).current.reward == RewardTiming::AfterClose;
    detail::FinishShow(format, rewardAfterClose);
}

void MediationSdk::WaitForWorker() {
    if (S().worker != nullptr) {
        S().worker->WaitIdle();
    }
}

// Raises first and hands over afterwards, so an answer that comes due on frame 6 is raised on
// frame 7 at the earliest.
void MediationSdk::Tick() {
    State& s = S();
    ++s.frame;
    while (true) {
        // Made only for a report there is: an empty report's payload allocates.
        std::optional<Report> report;
        {
            // Held for the pop alone. An apply or a listener call made under this lock would block
            // the worker, and could deadlock if it led back to Uninstall, which takes the same
            // mutex.
            std::lock_guard lock(s.raisedMutex);
            if (s.raised.empty()) {
                break;
            }
            report.emplace(std::move(s.raised.front()));
            s.raised.pop_front();
        }
        if (report->apply) {
            report->apply();
        }
        CallListener(s.listener, *report);
    }
    // Most frames nothing comes due: they allocate nothing.
    if (std::none_of(s.timeline.begin(), s.timeline.end(), [&s](const Due& d) { return d.frame <= s.frame; })) {
        return;
    }
    std::vector<Due> due;
    auto split = std::stable_partition(s.timeline.begin(), s.timeline.end(), [&s](const Due& d) { return d.frame > s.frame; });
    std::move(split, s.timeline.end(), std::back_inserter(due));
    s.timeline.erase(split, s.timeline.end());
    std::sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.sequence < b.sequence; });
    if (s.worker == nullptr) {
        return;
    }
    std::string listener = s.listener;
    for (Due& item : due) {
        s.worker->Post([listener, answer = std::move(item.answer)] {
            for (const Report& report : answer) {
                if (report.impression) {
                    CallListener(listener, report);
                    continue;
                }
                std::lock_guard lock(S().raisedMutex);
                S().raised.push_back(report);
            }
        });
    }
}

}  // namespace sdk
