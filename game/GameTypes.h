#pragma once

namespace game {

// Registers the game's components and data assets (after the foundation's, whose bases they
// inherit fields from).
void RegisterGameTypes();

}  // namespace game
