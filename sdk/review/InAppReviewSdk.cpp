/*
 * Registers two Java classes and serves them from one State: a review flow in two steps and a
 * version getter. requestReviewFlow answers with a text token, which launchReviewFlow can take
 * back as its fourth argument. Handlers read the options at call time, and failingRequests is
 * counted down in place, so the value seen through Options shrinks as requests fail.
 */
#include "sdk/review/InAppReviewSdk.h"

#include <cstdint>

#include "engine/bridge/JavaClassDefinition.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Log.h"

namespace sdk {
namespace {

struct State {
    bool installed = false;
    InAppReviewOptions options;
    int requests = 0;
    std::vector<std::string> launched;
};

State& S() {
    static State state;
    return state;
}

void Answer(const engine::JavaArgs& args, bool success, std::string text) {
    engine::NativeBridge::SendMessage(args.at(0).As<std::string>(), args.at(success ? 1 : 2).As<std::string>(),
                                      std::move(text));
}

}  // namespace

void InAppReviewSdk::Install(InAppReviewOptions options) {
    // Starts from a fresh State, so the request count and the launch list of an earlier install do
    // not carry over.
    S() = State{};
    S().options = options;
    S().installed = true;
    engine::JavaClassDefinition review;
    review
        .StaticMethod("requestReviewFlow",
                      [](const engine::JavaArgs& args) {
                          State& state = S();
                          ++state.requests;
                          if (state.options.failingRequests > 0) {
                              --state.options.failingRequests;
                              Answer(args, false, "The review service is not reachable");
                              return;
                          }
                          // Failed requests count too: with failingRequests at 1, the first call
                          // fails and the second answers review-info-2.
                          Answer(args, true, "review-info-" + std::to_string(state.requests));
                      })
        .StaticMethod("launchReviewFlow", [](const engine::JavaArgs& args) {
            State& state = S();
            // A caller that passes just the three callback arguments gets an empty entry in the
            // list. The launch is listed before the outcome is chosen, so failed dialogs appear as
            // well.
            std::string info = args.size() > 3 ? args.at(3).As<std::string>() : std::string();
            state.launched.push_back(info);
            engine::Log::Info("Showing the store's review dialog", "InAppReviewSdk");
            Answer(args, state.options.launchSucceeds, state.options.launchSucceeds ? "" : "The dialog failed");
        });
    engine::NativeBridge::RegisterJavaClass(ClassName, std::move(review));
    engine::JavaClassDefinition version;
    version.StaticMethod("SDK_INT",
                         [](const engine::JavaArgs&) { return static_cast<std::int32_t>(S().options.sdkInt); });
    engine::NativeBridge::RegisterJavaClass(BuildVersionClassName, std::move(version));
}

void InAppReviewSdk::Uninstall() {
    if (!S().installed) {
        return;
    }
    engine::NativeBridge::UnregisterJavaClass(ClassName);
    engine::NativeBridge::UnregisterJavaClass(BuildVersionClassName);
    S() = State{};
}

bool InAppReviewSdk::IsInstalled() {
    return S().installed;
}

InAppReviewOptions& InAppReviewSdk::Options() {
    return S().options;
}

const std::vector<std::string>& InAppReviewSdk::LaunchedReviews() {
    return S().launched;
}

}  // namespace sdk
