/*
 * Doubles the track's score multiplier while it runs, so a value of 3 becomes 6. The id from
 * adding the modifier is kept until Ended, which removes that one and leaves others in place.
 */
#include "game/runner/consumables/Score2Multiplier.h"

#include "engine/types/TypeRegistry.h"
#include "game/runner/character/CharacterInputController.h"
#include "game/runner/track/TrackManager.h"

namespace game {

engine::Task<void> Score2Multiplier::Started(CharacterInputController* controller) {
    const bool started = co_await CommonStart(controller);
    if (!started) {
        co_return;
    }
    // The doubling runs its full time from the moment it applies, after its effect loaded.
    m_SinceStart = 0.0f;
    TrackManager* track = controller->trackManager.Get();
    if (track == nullptr) {
        co_return;
    }
    _modifier = track->modifyMultiply.Add(&Score2Multiplier::MultiplyModify);
}

void Score2Multiplier::Ended(CharacterInputController& controller) {
    Consumable::Ended(controller);
    TrackManager* track = controller.trackManager.Get();
    // An id of zero means nothing was added, because the start failed or found no track.
    if (track != nullptr && _modifier != 0) {
        track->modifyMultiply.Remove(_modifier);
    }
    // Clearing the id keeps a second call from removing the modifier twice.
    _modifier = 0;
}

void Score2Multiplier::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<Score2Multiplier>("Score2Multiplier").Inherits<Consumable>();
}

}  // namespace game
