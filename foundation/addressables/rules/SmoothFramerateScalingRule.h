#pragma once
// More requests at once the faster the game runs: MinOperations at MinFramerate frames per
// second or fewer, MaxOperations at MaxFramerate or more, linearly between, rounded half to
// even. The frame rate comes from the smoothed frame duration.

#include <cstdint>
#include <functional>

#include "foundation/addressables/rules/ILoadLimitRule.h"

namespace foundation {

class SmoothFramerateScalingRule final : public ILoadLimitRule {
public:
    // Seconds per frame, smoothed; the default follows the engine's unscaled frame time.
    using FrameDurationSource = std::function<float()>;

    SmoothFramerateScalingRule(int minFramerate, int maxFramerate, int minOperations, int maxOperations,
                               FrameDurationSource smoothedFrameDuration = {});

    int MinFramerate() const { return _minFramerate; }
    int MaxFramerate() const { return _maxFramerate; }
    int MinOperations() const { return _minOperations; }
    int MaxOperations() const { return _maxOperations; }

    int MaxConcurrentOperations() const override;

private:
    // The engine's unscaled frame time, smoothed over the frames it was read on.
    float EngineSmoothedFrameDuration() const;

    int _minFramerate = 0;
    int _maxFramerate = 0;
    int _minOperations = 0;
    int _maxOperations = 0;
    FrameDurationSource _frameDuration;
    mutable float _smoothed = 0.0f;
    mutable std::int64_t _sampledFrame = -1;
};

}  // namespace foundation
