#pragma once
// The meta screens' types: the score ladder, rewards, cross-app screens, the review prompt,
// deep links and the developer aids. Called once from RegisterGameTypes.

namespace game {

void RegisterMetaScreenTypes();

}  // namespace game
