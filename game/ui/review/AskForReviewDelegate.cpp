/*
 * Connects the game to the review controller by registering itself at start, then supplies the
 * prompt's scene and the store addresses from the settings when asked.
 */
#include "game/ui/review/AskForReviewDelegate.h"

#include "engine/core/Settings.h"
#include "engine/types/TypeRegistry.h"
#include "game/ui/AdditiveScreenScene.h"
#include "game/ui/review/AskForReviewScreen.h"
#include "game/ui/review/ReviewController.h"

namespace game {

void AskForReviewDelegate::Start() {
    // With no controller present, the delegate simply stays unregistered.
    if (ReviewController* controller = ReviewController::Instance()) {
        controller->Setup(this);
    }
}

void AskForReviewDelegate::ShowReviewWindow() {
    OpenScreenScene(AskForReviewScreen::LoadedScene, SceneAddress);
}

std::string AskForReviewDelegate::IosStoreUrl() {
    return engine::Settings::GetString("review.ios_store_url", "");
}

std::string AskForReviewDelegate::AndroidStoreUrl() {
    return engine::Settings::GetString("review.android_store_url", "");
}

void AskForReviewDelegate::RegisterType() {
    engine::TypeBuilder<AskForReviewDelegate>("AskForReviewDelegate");
}

}  // namespace game
