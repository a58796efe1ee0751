#pragma once
// The calendar a scripted session reads: a fixed day plus the seconds the engine has run.
// Headless, those seconds follow the frames played, so every date the game reads (and the
// track's clock seed for a run nobody seeded) comes out the same in every session.

#include "engine/core/Time.h"

namespace tessaly::bot {

engine::WallClock SessionClock();

}  // namespace tessaly::bot
