#pragma once
// GameErrorPopup: tells the player, once each, that progress cannot be saved (the first failed
// save of the process) and that part of the game's content is broken (the first fault the
// application recorded). A notice raised while another is shown waits for the OK button.
// The component sits on an active root object; the popup is its child object.
//
// One popup serves the whole process: the first scene that brings one (the entry scene, or
// whichever scene the game opens first) keeps it across scene loads, so a fault before the menu
// is told too; the copy a later scene brings removes itself.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "foundation/singleton/ZTMonoSingleton.h"
#include "game/ui/TweenButton.h"

namespace game {

class GameErrorPopup : public foundation::ZTMonoSingleton<GameErrorPopup> {
public:
    static constexpr const char* SaveFailedKey = "ErrorProgressNotSaved";
    static constexpr const char* SaveFailedFallback =
        "Your progress cannot be saved on this device. Check that the game may write its data folder.";
    static constexpr const char* ContentBrokenKey = "ErrorContentBroken";
    static constexpr const char* ContentBrokenFallback =
        "Part of the game could not be loaded. Please update or reinstall the game.";

    void ShowPopup() { if (_popup) { _popup->SetActive(true); } }
    void HidePopup();
    bool IsShown() const { return _popup && _popup->ActiveSelf(); }

    // Scene data.
    engine::Ref<engine::SceneObject> _popup;
    engine::Ref<engine::Text> _message;
    engine::Ref<TweenButton> _okButton;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Tell(const char* key, const char* fallback);
    void ShowNext();

    std::vector<std::string> _waiting;
    bool _saveFailureTold = false;
    bool _faultTold = false;
    engine::EventId _saveFailingSubscription = 0;
    engine::EventId _okSubscription = 0;
};

}  // namespace game
