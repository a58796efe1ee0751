#pragma once
// QuitGamePopup: the menu's "leave the game?" popup. Resume or the back key close it, quit
// leaves the application. It shows and hides by activating its own object, so while hidden it
// hears neither the back key nor its buttons.

#include "engine/Event.h"
#include "engine/Ref.h"
#include "foundation/gameutils/BackKeyListener.h"
#include "game/ui/TweenButton.h"

namespace game {

void RegisterGameTypes();

class QuitGamePopup : public foundation::BackKeyListener {
public:
    void ShowPopup() { GetSceneObject().SetActive(true); }
    void HidePopup() { GetSceneObject().SetActive(false); }
    static void QuitGame();

    void OnBackKey() override { HidePopup(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    friend void RegisterGameTypes();

    engine::Ref<TweenButton> _resumeButton;
    engine::Ref<TweenButton> _quitButton;
    engine::EventId _resumeSubscription = 0;
    engine::EventId _quitSubscription = 0;
};

}  // namespace game
