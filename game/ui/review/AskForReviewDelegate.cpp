#include "game/ui/review/AskForReviewDelegate.h"

#include "engine/assets/Addressables.h"
#include "engine/core/Settings.h"
#include "engine/types/TypeRegistry.h"
#include "game/ui/review/AskForReviewScreen.h"
#include "game/ui/review/ReviewController.h"

namespace game {

void AskForReviewDelegate::Start() {
    if (ReviewController* controller = ReviewController::Instance()) {
        controller->Setup(this);
    }
}

void AskForReviewDelegate::ShowReviewWindow() {
    if (AskForReviewScreen::IsOpen()) {
        return;
    }
    AskForReviewScreen::LoadedScene =
        engine::Addressables::LoadSceneAsync(SceneAddress, engine::LoadSceneMode::Additive, true, 100);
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
