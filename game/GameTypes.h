#pragma once

namespace game {

// Registers the game's components and data assets (after the foundation's, whose bases they
// inherit fields from).
void RegisterGameTypes();

// Registers every library's types the game's documents name, in the order their bases need:
// the engine's, the foundation's, each studio library's, then the game's.
void RegisterAllGameTypes();

}  // namespace game
