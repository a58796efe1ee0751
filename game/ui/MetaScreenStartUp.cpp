/*
 * Wires the meta screens at launch in two steps. StartMetaScreens points the static review hooks
 * of three screens at one function and installs the SDK implementations that are absent;
 * ResolveLaunchLink acts on the link later. The link is handed to the deep-link SDK in the first
 * step, so that step has to come first.
 */
#include "game/ui/MetaScreenStartUp.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "game/flow/states/GameOverState.h"
#include "game/ui/PurchaseSuccessPopup.h"
#include "game/ui/deeplink/UrlSchemeManager.h"
#include "game/ui/review/ReviewController.h"
#include "game/ui/shop/ShopCharacterList.h"
#include "sdk/crossapp/ExternalAppSdk.h"
#include "sdk/deeplink/DeepLinkSdk.h"
#include "sdk/review/InAppReviewSdk.h"

namespace game {

namespace {

// The screens' review hooks: the review module decides whether anything shows.
void AskForReview(const std::string& triggerName) {
    // The controller is looked up at each call, so the hooks can be set before it exists; without
    // one the request is dropped.
    if (ReviewController* controller = ReviewController::Instance()) {
        controller->TryAskingForReview(ReviewTrigger::CustomTrigger, triggerName);
    }
}

}  // namespace

void StartMetaScreens(std::string launchLink) {
    GameOverState::s_TryAskingForReview = &AskForReview;
    ShopCharacterList::s_TryAskingForReview = &AskForReview;
    PurchaseSuccessPopup::s_TryAskingForReview = &AskForReview;
    if (!sdk::InAppReviewSdk::IsInstalled()) {
        sdk::InAppReviewSdk::Install();
    }
    if (!sdk::ExternalAppSdk::IsInstalled()) {
        sdk::ExternalAppSdk::Install();
    }
    // A launch link forces an install even over an existing one, because Install is what carries
    // the link to the SDK. Without a link an existing installation is kept.
    if (!sdk::DeepLinkSdk::IsInstalled() || !launchLink.empty()) {
        sdk::DeepLinkSdk::Install(std::move(launchLink));
    }
}

void ResolveLaunchLink() {
    try {
        UrlSchemeManager::ResolveUrlSchemeIfAvailable();
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("The launch link is not used: ") + e.what(), "UrlSchemeManager");
    }
}

}  // namespace game
