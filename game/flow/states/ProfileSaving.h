#pragma once
// The states save the profile at fixed points of the flow (death, results, leaving a run).
// A save that fails must not stop that flow: the player still reaches the results or the
// menu. The policy is PlayerData::TrySave's; this adds only the profile's lookup.

namespace game {

bool SaveProfileOrLog();

}  // namespace game
