/*
 * Checks the stored answer before a prompt and, once the player accepts, picks between the native
 * review and the store page. Setup comes first: it stores the delegate that TryAskingForReview and
 * ShowReview need and starts fetching the review information. InAppReview takes that information,
 * or waits for a fetch when there is none. The coroutines are static and hold a Ref, which they
 * test after waits because the controller may be destroyed meanwhile.
 */
#include "game/ui/review/ReviewController.h"

#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/tasks/Awaitables.h"
#include "engine/types/TypeRegistry.h"
#include "game/ui/review/ReviewPreferences.h"
#include "game/ui/review/SkStoreReviewDateTime.h"

namespace game {
namespace {

constexpr const char* kTag = "ReviewController";

using Option = ReviewPreferences::LastReviewOption;

// With no date stored the difference runs from 0001-01-01, which is 739675 days on 2026-03-01 and
// so past both waiting times.
long long DaysSince(ReviewPreferences::Date date) {
    return (ReviewPreferences::Today() - date).count();
}

}  // namespace

void SkStoreReviewPluginEditor::ShowSkStoreAskForReviewPopup() {
    engine::Log::Info("Showing our ask for store review", "SkStoreReviewPluginEditor");
}

// Keeps a plain pointer without owning it, so the delegate must outlive its use here.
void ReviewController::Setup(IReviewControllerDelegate* reviewDelegate) {
    _delegate = reviewDelegate;
    RequestReviewInfo(engine::Ref<ReviewController>(this)).Forget();
}

bool ReviewController::IsAllowed(ReviewTrigger trigger, const std::string& customTrigger) const {
    if (_delegate == nullptr) {
        return false;
    }
    switch (trigger) {
        case ReviewTrigger::CustomTrigger:
            return _delegate->CanAskForCustomTrigger(customTrigger);
        case ReviewTrigger::FirstSessionPostFirstBuy:
            return _delegate->CanAskForPostBuyTrigger();
    }
    return false;
}

bool ReviewController::TryAskingForReview(ReviewTrigger trigger, const std::string& customTrigger) {
    try {
        if (!IsAllowed(trigger, customTrigger)) {
            return false;
        }
        // Unknown matches none of the checks below, so a player who has not answered yet is asked.
        Option last = ReviewPreferences::LastReviewOptionChosen();
        long long days = DaysSince(ReviewPreferences::LastTimeShowed());
        if (last == Option::Later && days < ReviewPreferences::DaysToWaitWhenChoosingLater) {
            return false;
        }
        if (last == Option::No && days < ReviewPreferences::DaysToWaitWhenChoosingNo) {
            return false;
        }
        // After a yes on 2.4.0, version 2.9.9 still holds the prompt back (2 >= 2), while 3.0.0
        // lets it through (2 >= 3 is false). MajorVersion throws on an unreadable version, which
        // the catch below turns into no prompt.
        if (last == Option::Yes &&
            MajorVersion(ReviewPreferences::LastVersionShowed()) >= MajorVersion(engine::Application::Version())) {
            return false;
        }
    } catch (const std::invalid_argument& e) {
        engine::Log::Warning(std::string("No review prompt: ") + e.what(), kTag);
        return false;
    }
    // IsAllowed has already ruled out a null delegate.
    _delegate->ShowReviewWindow();
    return true;
}

void ReviewController::ShowReview() {
    if (_delegate == nullptr) {
        engine::Log::Warning("No review host is set up", kTag);
        return;
    }
    ReviewPreferences::SetLastTimeShowed(ReviewPreferences::Today());
    ReviewPreferences::SetLastVersionShowed(engine::Application::Version());
    bool allowed = false;
    try {
        // The level must be above 21, so 21 itself gets the store page. The history is read, and
        // its old entries dropped, only when the device passes.
        allowed = InAppReviewPlugin::AndroidApiLevel() > ReviewPreferences::ReviewPopupMinimumAndroidVersion &&
                  ReviewPreferences::CanShowSkStoreKitReviewPopup();
    } catch (const std::invalid_argument& e) {
        engine::Log::Warning(std::string("No review shown: ") + e.what(), kTag);
        return;
    }
    if (engine::Application::Platform() == engine::RuntimePlatform::IPhonePlayer) {
        if (allowed) {
            SkStoreReviewPluginFactory::Create()->ShowSkStoreAskForReviewPopup();
            ReviewPreferences::RegisterSkStoreReviewPopupShown();
        } else {
            engine::Application::OpenURL(_delegate->IosStoreUrl());
        }
        return;
    }
    if (allowed) {
        InAppReview(engine::Ref<ReviewController>(this)).Forget();
        ReviewPreferences::RegisterSkStoreReviewPopupShown();
    } else {
        engine::Application::OpenURL(_delegate->AndroidStoreUrl());
    }
}

// One fetch at a time; later callers wait for the running one.
engine::Task<void> ReviewController::RequestReviewInfo(engine::Ref<ReviewController> self) {
    if (self->_requesting) {
        // Also ends the wait when the controller is gone, since nothing would clear the flag then.
        std::function<bool()> done = [self] { return !self || !self->_requesting; };
        co_await engine::WaitUntil(std::move(done));
        co_return;
    }
    self->_requesting = true;
    int wait = kFirstRetryMilliseconds;
    for (int attempt = 1; attempt <= kReviewInfoAttempts; ++attempt) {
        // C++ forbids co_await inside a catch handler, so the exception is kept here and the delay
        // runs after the handler has ended.
        std::exception_ptr failure;
        std::optional<std::string> info;
        ++self->_reviewInfoRequests;
        try {
            info = co_await self->_reviewManager.RequestReviewFlow();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self) {
            co_return;
        }
        if (info) {
            self->_playReviewInfo = std::move(info);
            self->_requesting = false;
            co_await engine::NextFrame();
            co_return;
        }
        engine::Log::Warning("The review information could not be fetched (attempt " + std::to_string(attempt) +
                                 "): " + engine::ExceptionMessage(failure),
                             kTag);
        // Four attempts leave three waits; the last failure goes straight on to clearing the flag,
        // which lets a later review start a new round.
        if (attempt < kReviewInfoAttempts) {
            co_await engine::Delay(wait, engine::DelayType::Unscaled);
            if (!self) {
                co_return;
            }
            wait *= 2;
        }
    }
    self->_requesting = false;
}

engine::Task<void> ReviewController::InAppReview(engine::Ref<ReviewController> self) {
    if (!self->_playReviewInfo) {
        co_await RequestReviewInfo(self);
    }
    if (!self) {
        co_return;
    }
    if (!self->_playReviewInfo) {
        engine::Log::Warning("No review information: the in-app review is not shown", kTag);
        co_return;
    }
    // Empties the stored information before the launch, so it is used once, even if the launch
    // fails. Of two reviews waiting on the same fetch, the later one finds none and just logs.
    std::string info = *std::exchange(self->_playReviewInfo, std::nullopt);
    try {
        co_await self->_reviewManager.LaunchReviewFlow(info);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The in-app review failed: ") + e.what(), kTag);
        co_return;
    }
    co_await engine::NextFrame();
}

void ReviewController::RegisterType() {
    engine::TypeBuilder<ReviewController>("ReviewController");
}

}  // namespace game
