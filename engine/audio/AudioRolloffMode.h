#pragma once

namespace engine {

// How a spatial source fades between its minimum and maximum distance.
enum class AudioRolloffMode : int { Logarithmic = 0, Linear = 1, Custom = 2 };

}  // namespace engine
