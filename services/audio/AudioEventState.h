/*
 * The states a sound's handler can report, with fixed numbers.
 */
#pragma once

namespace audio {

enum class AudioEventState : int { Ready = 0, Playing = 1, Finished = 2, Failed = 3 };

}  // namespace audio
