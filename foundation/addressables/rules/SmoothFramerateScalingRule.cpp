#include "foundation/addressables/rules/SmoothFramerateScalingRule.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"

namespace foundation {
namespace {

// How much of each new frame time reaches the smoothed one: enough to follow a real change
// within a second or so, little enough that one hitch does not swing the limit.
constexpr float kSmoothing = 0.2f;

}  // namespace

SmoothFramerateScalingRule::SmoothFramerateScalingRule(int minFramerate, int maxFramerate, int minOperations,
                                                       int maxOperations, FrameDurationSource smoothedFrameDuration)
    : _minFramerate(minFramerate),
      _maxFramerate(maxFramerate),
      _minOperations(minOperations),
      _maxOperations(maxOperations),
      _frameDuration(std::move(smoothedFrameDuration)) {}

int SmoothFramerateScalingRule::MaxConcurrentOperations() const {
    float duration = _frameDuration ? _frameDuration() : EngineSmoothedFrameDuration();
    float fps = duration > 0.0f ? 1.0f / duration : std::numeric_limits<float>::infinity();
    float t = 0.0f;
    if (_minFramerate != _maxFramerate) {
        t = (fps - static_cast<float>(_minFramerate)) / static_cast<float>(_maxFramerate - _minFramerate);
        t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    }
    float ops = static_cast<float>(_minOperations) + static_cast<float>(_maxOperations - _minOperations) * t;
    // nearbyint rounds half to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(ops));
}

float SmoothFramerateScalingRule::EngineSmoothedFrameDuration() const {
    std::int64_t frame = engine::Time::FrameCount();
    if (frame != _sampledFrame) {
        float sample = engine::Time::UnscaledDeltaTime();
        _smoothed = _sampledFrame < 0 ? sample : _smoothed + (sample - _smoothed) * kSmoothing;
        _sampledFrame = frame;
    }
    return _smoothed;
}

}  // namespace foundation
