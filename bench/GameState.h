#pragma once
// Process-wide state of the game that outlives an engine (pools, tables, the profile, the
// main-thread runner), emptied before and after a benchmark that runs the game.

namespace bench {

void ForgetGameState();

}  // namespace bench
