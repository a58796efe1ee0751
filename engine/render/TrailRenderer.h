#pragma once
// TrailRenderer: leaves a fading trail behind its moving object while it emits. For now it
// holds what the game asked of it (emitting or not, how long a trail lasts); the window draws
// it once trails land.

#include "engine/scene/Component.h"

namespace engine {

class TrailRenderer : public Component {
public:
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    float TrailTime() const { return _time; }

    // Registers the name and fields scene data uses.
    static void RegisterType();

private:
    bool _emitting = true;
    float _time = 0.5f;
};

}  // namespace engine
