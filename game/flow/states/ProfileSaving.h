#pragma once
// The states save the profile at fixed points of the flow (death, results, leaving a run).
// A save that fails must not stop that flow: the player still reaches the results or the
// menu, and the failure is logged; the next save writes the whole profile again.

namespace game {

void SaveProfileOrLog();

}  // namespace game
