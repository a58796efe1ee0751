#pragma once
// AskForReviewDelegate: the game's host of the review controller. Every trigger is allowed;
// the prompt is its own additive scene, and a trigger while a prompt is up (or loading) shows
// no second one. The store pages are the settings "review.ios_store_url" and
// "review.android_store_url".

#include <string>

#include "engine/scene/Component.h"
#include "game/ui/review/IReviewControllerDelegate.h"

namespace game {

class AskForReviewDelegate : public engine::Component, public IReviewControllerDelegate {
public:
    static constexpr const char* SceneAddress = "Assets/Game/Art/Scenes/AskForReview.norvik";

    void ShowReviewWindow() override;
    bool CanAskForPostBuyTrigger() override { return true; }
    bool CanAskForCustomTrigger(const std::string&) override { return true; }
    std::string IosStoreUrl() override;
    std::string AndroidStoreUrl() override;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Start() override;
};

}  // namespace game
