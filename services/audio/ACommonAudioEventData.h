#pragma once
// ACommonAudioEventData: the source settings shared by the events that pick a clip themselves.
// The pitch is drawn afresh for every play.

#include <memory>
#include <optional>

#include "engine/animation/AnimationCurve.h"
#include "engine/audio/AudioRolloffMode.h"
#include "services/audio/AAudioEventData.h"
#include "services/audio/RangedFloat.h"

namespace audio {

class ACommonAudioEventData : public AAudioEventData {
public:
    bool Mute() const { return _mute; }
    bool ByPassEffects() const { return _byPassEffects; }
    bool ByPassListenerEffects() const { return _byPassListenerEffects; }
    bool ByPassReverbZones() const { return _byPassReverbZones; }
    bool PlayOnAwake() const { return _playOnAwake; }
    bool Loop() const { return _loop; }
    int Priority() const { return _priority; }
    float Volume() const { return _volume; }
    const RangedFloat& Pitch() const { return _pitch; }

    float SpatialBlend = 0.0f;
    float ReverbZoneMix = 1.0f;
    float DopplerLevel = 1.0f;
    float Spread = 0.0f;
    engine::AudioRolloffMode VolumeRolloff = engine::AudioRolloffMode::Logarithmic;
    float MINDistance = 1.0f;
    float MAXDistance = 500.0f;
    std::optional<engine::AnimationCurve> SpreadAnimationCurve;
    std::optional<engine::AnimationCurve> CustomRolloffAnimationCurve;
    std::optional<engine::AnimationCurve> SpatialBlendAnimationCurve;
    std::optional<engine::AnimationCurve> ReverbZoneMixAnimationCurve;

    // Copies the four custom curves of `source` into the asset (an authoring aid).
    void Setup3DAudioCurvesOnEvent(const engine::AudioSource& source);

    static void RegisterType();

protected:
    ACommonAudioEventData() = default;
    // After the concrete event has set the clip.
    void ConfigureCommon(engine::AudioSource& source) const;

private:
    bool _mute = false;
    bool _byPassEffects = false;
    bool _byPassListenerEffects = false;
    bool _byPassReverbZones = false;
    bool _playOnAwake = false;
    bool _loop = false;
    int _priority = 128;
    float _volume = 1.0f;
    RangedFloat _pitch;
    float _stereoPan = 0.0f;
};

}  // namespace audio
