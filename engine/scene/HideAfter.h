#pragma once
// HideAfter: turns its object off a while after each time it is shown, as a feedback's
// animation clip would at its end: a flash or an arrow that something else only ever shows.
// The while counts scaled game time, so it stands still while the game is paused.

#include "engine/scene/Component.h"

namespace engine {

class HideAfter : public Component {
public:
    float seconds = 1.0f;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnEnable() override;
    void Update() override;

private:
    float _shownFor = 0.0f;
};

}  // namespace engine
