#pragma once
// The result of a scene unload: nothing but the fact that it happened.

namespace foundation {

struct UnloadedScene {};

}  // namespace foundation
