#pragma once
// TweenValue<T>: a tween that moves one value, read and written through a getter and a
// setter, from what the getter gives when the tween starts to an end value. T is float,
// Vector2, Vector3, Color or Quaternion (rotations turn along the shortest arc; an overshooting
// ease stops at the end rotation).

#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
namespace detail {

inline float TweenLerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) {
    return a + (b - a) * t;
}
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) {
    return Vector3::Lerp(a, b, t);
}
inline Color TweenLerp(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}
inline Quaternion TweenLerp(Quaternion a, Quaternion b, float t) {
    return Quaternion::Slerp(a, b, t);
}

// Distances for speed-based tweens: units, or degrees for rotations.
inline float TweenDistance(float a, float b) {
    return std::fabs(b - a);
}
inline float TweenDistance(Vector2 a, Vector2 b) {
    return (b - a).Magnitude();
}
inline float TweenDistance(Vector3 a, Vector3 b) {
    return Vector3::Distance(a, b);
}
inline float TweenDistance(Color a, Color b) {
    return std::sqrt((b.r - a.r) * (b.r - a.r) + (b.g - a.g) * (b.g - a.g) + (b.b - a.b) * (b.b - a.b) +
                     (b.a - a.a) * (b.a - a.a));
}
inline float TweenDistance(Quaternion a, Quaternion b) {
    return Quaternion::Angle(a, b);
}

}  // namespace detail

template <class T>
class TweenValue final : public Tween {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    TweenValue(Getter getter, Setter setter, T endValue, float duration)
        : Tween(duration, Ease::OutQuad), _getter(std::move(getter)), _setter(std::move(setter)), _end(endValue) {}

    T StartValue() const { return _start; }
    T EndValue() const { return _end; }

protected:
    void Startup() override {
        _start = _getter();
        if (!SpeedBased()) {
            return;
        }
        float speed = Duration();
        if (speed <= 0.0f) {
            Log::Warning("A speed-based tween has no positive speed; it ends at once");
            SetDuration(0.0f);
            return;
        }
        SetDuration(detail::TweenDistance(_start, _end) / speed);
    }

    void Render(float loopTime) override { _setter(detail::TweenLerp(_start, _end, Eased(loopTime))); }

private:
    Getter _getter;
    Setter _setter;
    T _start{};
    T _end{};
};

}  // namespace engine
