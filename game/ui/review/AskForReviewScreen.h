#pragma once
// AskForReviewScreen: the review prompt, alone in its scene: go to the review, later, or no.
// Each answer is remembered with today's date and closes the prompt; the prompt has no back
// key.

#include "engine/assets/AddressableHandle.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/TweenButton.h"
#include "game/ui/review/ReviewPreferences.h"

namespace game {

class AskForReviewScreen : public engine::Component {
public:
    // The prompt's scene while it is loading or up.
    static inline engine::AddressableHandle LoadedScene;
    static bool IsOpen() { return LoadedScene.IsValid(); }
    // Forgets the scene without unloading it: a new engine has no scenes (tests).
    static void Reset() { LoadedScene = {}; }

    void OnAcceptReview();
    void OnReviewLater() { UpdatePreferences(ReviewPreferences::LastReviewOption::Later); }
    void OnRefuseReview() { UpdatePreferences(ReviewPreferences::LastReviewOption::No); }
    void UpdatePreferences(ReviewPreferences::LastReviewOption option);

    // Scene data.
    engine::Ref<TweenButton> _goToReviewButton;
    engine::Ref<TweenButton> _reviewLaterButton;
    engine::Ref<engine::Button> _refuseReviewButton;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::EventId _goHandler = 0;
    engine::EventId _laterHandler = 0;
    engine::EventId _refuseHandler = 0;
};

}  // namespace game
