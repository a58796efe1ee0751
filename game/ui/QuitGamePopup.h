#pragma once
// QuitGamePopup: the menu's "leave the game?" popup. Resume or the back key close it, quit
// leaves the application. It shows and hides by activating its own object, so while hidden it
// hears neither the back key nor its buttons.

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "foundation/gameutils/BackKeyListener.h"
#include "game/ui/TweenButton.h"

namespace game {

class QuitGamePopup : public foundation::BackKeyListener {
public:
    void ShowPopup();
    void HidePopup();
    static void QuitGame();

    // One back-key release both opens the popup (from the menu) and closes it (here), in the
    // engine's update order. The key that opened or closed it in this frame is spent: the
    // popup ignores it, and the menu asks ToggledThisFrame before opening it again.
    void OnBackKey() override;
    bool ToggledThisFrame() const;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<TweenButton> _resumeButton;
    engine::Ref<TweenButton> _quitButton;
    engine::EventId _resumeSubscription = 0;
    engine::EventId _quitSubscription = 0;
    std::int64_t _toggledFrame = -1;
};

}  // namespace game
