/*
 * Turns callback-style calls into the Java review client into tasks that can be awaited. Each call
 * makes a completion source that its success and error callbacks share with the waiting coroutine,
 * so the source lives until the last of them lets go. An error text reaches the awaiting code as a
 * std::runtime_error.
 */
#include "game/ui/review/InAppReviewPlugin.h"

#include <memory>
#include <stdexcept>

#include "engine/bridge/JavaClass.h"
#include "engine/bridge/JavaException.h"
#include "engine/tasks/TaskCompletionSource.h"

namespace game {
namespace {

// Holds the source by value in its own coroutine frame, because RequestReviewFlow returns, and
// drops its local pointer, before the answer comes.
engine::Task<std::string> Answer(std::shared_ptr<engine::TaskCompletionSource<std::string>> answer) {
    co_return co_await answer->GetTask();
}

}  // namespace

engine::Task<std::string> InAppReviewPlugin::RequestReviewFlow() {
    auto answer = std::make_shared<engine::TaskCompletionSource<std::string>>();
    CallAsyncStaticMethod(
        "requestReviewFlow", [answer](const std::string& info) { answer->TrySetResult(info); },
        [answer](const std::string& error) {
            answer->TrySetException(std::make_exception_ptr(std::runtime_error(error)));
        });
    return Answer(answer);
}

engine::Task<void> InAppReviewPlugin::LaunchReviewFlow(std::string reviewInfo) {
    auto answer = std::make_shared<engine::TaskCompletionSource<std::string>>();
    CallAsyncStaticMethod(
        "launchReviewFlow", [answer](const std::string& done) { answer->TrySetResult(done); },
        [answer](const std::string& error) {
            answer->TrySetException(std::make_exception_ptr(std::runtime_error(error)));
        },
        {reviewInfo});
    co_await Answer(answer);
}

// The bridge reads a static field as the no-argument static method of its name.
int InAppReviewPlugin::AndroidApiLevel() {
    try {
        return engine::JavaClass(BuildVersionClass).CallStatic<std::int32_t>("SDK_INT");
    } catch (const engine::JavaException&) {
        // 0 is not above ReviewPopupMinimumAndroidVersion, so an unreadable level leads ShowReview
        // to the store page.
        return 0;
    }
}

}  // namespace game
