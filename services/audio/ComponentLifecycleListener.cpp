/*
 * Clears the three lifecycle events, so later callbacks reach no earlier subscriber.
 */
#include "services/audio/ComponentLifecycleListener.h"

namespace audio {

void ComponentLifecycleListener::Dispose() {
    _onEnable.Clear();
    _onDisable.Clear();
    _onDestroy.Clear();
}

}  // namespace audio
