/*
 * Polls Escape in each update and hands its release, not its press, to the subclass's OnBackKey.
 */
#include "foundation/gameutils/BackKeyListener.h"

#include "engine/input/Input.h"
#include "engine/types/TypeRegistry.h"

namespace foundation {

void BackKeyListener::Update() {
    if (engine::Input::GetKeyUp(engine::KeyCode::Escape)) {
        OnBackKey();
    }
}

void BackKeyListener::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<BackKeyListener>("BackKeyListener");
}

}  // namespace foundation
