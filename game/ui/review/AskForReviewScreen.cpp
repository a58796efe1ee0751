/*
 * Drives the review prompt's three buttons, from hooking them up to recording the answer and
 * closing the scene. Accepting also asks the controller to show the review.
 */
#include "game/ui/review/AskForReviewScreen.h"

#include "engine/types/TypeRegistry.h"
#include "game/ui/AdditiveScreenScene.h"
#include "game/ui/review/ReviewController.h"

namespace game {

// Each handler's registration is kept, because OnDestroy needs it to remove exactly that handler.
void AskForReviewScreen::Start() {
    if (_goToReviewButton) {
        _goHandler = _goToReviewButton->OnClick().Add([this] { OnAcceptReview(); });
    }
    if (_reviewLaterButton) {
        _laterHandler = _reviewLaterButton->OnClick().Add([this] { OnReviewLater(); });
    }
    if (_refuseReviewButton) {
        _refuseHandler = _refuseReviewButton->OnClick().Add([this] { OnRefuseReview(); });
    }
}

// The handlers capture this screen, so they must be gone before it is; a button that outlived it
// would otherwise call into a destroyed object.
void AskForReviewScreen::OnDestroy() {
    if (_goToReviewButton) {
        _goToReviewButton->OnClick().Remove(_goHandler);
    }
    if (_reviewLaterButton) {
        _reviewLaterButton->OnClick().Remove(_laterHandler);
    }
    if (_refuseReviewButton) {
        _refuseReviewButton->OnClick().Remove(_refuseHandler);
    }
}

void AskForReviewScreen::OnAcceptReview() {
    // Without a controller no review is shown, yet the answer is still recorded as Yes and the
    // prompt closes.
    if (ReviewController* controller = ReviewController::Instance()) {
        controller->ShowReview();
    }
    UpdatePreferences(ReviewPreferences::LastReviewOption::Yes);
}

// Stores the chosen option and today's date before closing, so both are set by the time the scene
// is asked to go.
void AskForReviewScreen::UpdatePreferences(ReviewPreferences::LastReviewOption option) {
    ReviewPreferences::SetLastReviewOptionChosen(option);
    ReviewPreferences::SetLastTimeShowed(ReviewPreferences::Today());
    CloseScreenScene(LoadedScene);
}

void AskForReviewScreen::RegisterType() {
    engine::TypeBuilder<AskForReviewScreen>("AskForReviewScreen")
        .Method("OnAcceptReview", &AskForReviewScreen::OnAcceptReview)
        .Method("OnReviewLater", &AskForReviewScreen::OnReviewLater)
        .Method("OnRefuseReview", &AskForReviewScreen::OnRefuseReview)
        .Field("_goToReviewButton", &AskForReviewScreen::_goToReviewButton)
        .Field("_reviewLaterButton", &AskForReviewScreen::_reviewLaterButton)
        .Field("_refuseReviewButton", &AskForReviewScreen::_refuseReviewButton);
}

}  // namespace game
