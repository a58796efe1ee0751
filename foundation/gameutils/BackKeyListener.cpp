#include "foundation/gameutils/BackKeyListener.h"

#include "engine/input/Input.h"

namespace foundation {

void BackKeyListener::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) {
        OnBackKey();
    }
}

}  // namespace foundation
