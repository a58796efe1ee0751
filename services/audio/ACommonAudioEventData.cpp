/*
 * Puts the shared settings of an audio event on a source and registers them by name. One table
 * pairs each curve type with the member that holds it, and both directions walk that table:
 * ConfigureCommon copies curves from the asset to the source, Setup3DAudioCurvesOnEvent from the
 * source to the asset.
 */
#include "services/audio/ACommonAudioEventData.h"

#include "engine/types/TypeRegistry.h"

namespace audio {

namespace {

using Curve = std::optional<engine::AnimationCurve> ACommonAudioEventData::*;
struct CurveField {
    engine::AudioSourceCurveType type;
    Curve curve;
};
// A row added here joins the check for completeness as well as the copying, so events that lack
// the new curve would then get none of their curves applied.
constexpr CurveField kCurveFields[] = {
    {engine::AudioSourceCurveType::Spread, &ACommonAudioEventData::SpreadAnimationCurve},
    {engine::AudioSourceCurveType::CustomRolloff, &ACommonAudioEventData::CustomRolloffAnimationCurve},
    {engine::AudioSourceCurveType::SpatialBlend, &ACommonAudioEventData::SpatialBlendAnimationCurve},
    {engine::AudioSourceCurveType::ReverbZoneMix, &ACommonAudioEventData::ReverbZoneMixAnimationCurve},
};

}  // namespace

// The stereo pan and the spread are authored but not applied. The custom curves go on only
// when all four are there, and then only those with keys.
void ACommonAudioEventData::ConfigureCommon(engine::AudioSource& source) const {
    source.SetVolume(_volume);
    source.SetPitch(_pitch.RandomValue());
    source.SetLoop(_loop);
    source.SetMinDistance(MINDistance);
    source.SetMaxDistance(MAXDistance);
    source.SetDopplerLevel(DopplerLevel);
    source.SetMute(_mute);
    source.SetBypassEffects(_byPassEffects);
    source.SetBypassListenerEffects(_byPassListenerEffects);
    source.SetBypassReverbZones(_byPassReverbZones);
    source.SetPlayOnAwake(_playOnAwake);
    source.SetPriority(_priority);
    source.SetSpatialBlend(SpatialBlend);
    source.SetReverbZoneMix(ReverbZoneMix);
    source.SetRolloffMode(VolumeRolloff);
    // This pass only checks. Returning before the second loop means a source never gets part of a
    // set: with three curves present and one missing, all four on the source stay as they were.
    // The plain settings above are applied either way.
    for (const CurveField& field : kCurveFields) {
        if (!(this->*field.curve)) {
            return;
        }
    }
    for (const CurveField& field : kCurveFields) {
        const engine::AnimationCurve& curve = *(this->*field.curve);
        // A curve that is present but has no keys counts for the check above, yet leaves the
        // source's own curve in place.
        if (!curve.Empty()) {
            source.SetCustomCurve(field.type, curve);
        }
    }
}

// Overwrites all four members, so an event filled this way always passes the completeness check in
// ConfigureCommon.
void ACommonAudioEventData::Setup3DAudioCurvesOnEvent(const engine::AudioSource& source) {
    for (const CurveField& field : kCurveFields) {
        this->*field.curve = source.GetCustomCurve(field.type);
    }
}

// The field names are plain strings, so renaming a member does not rename its field. Inherits
// brings in the delay and mixer group registered by the base.
void ACommonAudioEventData::RegisterType() {
    engine::TypeBuilder<ACommonAudioEventData>("ACommonAudioEventData")
        .Inherits<AAudioEventData>()
        .Field("_mute", &ACommonAudioEventData::_mute)
        .Field("_byPassEffects", &ACommonAudioEventData::_byPassEffects)
        .Field("_byPassListenerEffects", &ACommonAudioEventData::_byPassListenerEffects)
        .Field("_byPassReverbZones", &ACommonAudioEventData::_byPassReverbZones)
        .Field("_playOnAwake", &ACommonAudioEventData::_playOnAwake)
        .Field("_loop", &ACommonAudioEventData::_loop)
        .Field("_priority", &ACommonAudioEventData::_priority)
        .Field("_volume", &ACommonAudioEventData::_volume)
        .Field("_pitch", &ACommonAudioEventData::_pitch)
        .Field("_stereoPan", &ACommonAudioEventData::_stereoPan)
        .Field("SpatialBlend", &ACommonAudioEventData::SpatialBlend)
        .Field("ReverbZoneMix", &ACommonAudioEventData::ReverbZoneMix)
        .Field("DopplerLevel", &ACommonAudioEventData::DopplerLevel)
        .Field("Spread", &ACommonAudioEventData::Spread)
        .Field("VolumeRolloff", &ACommonAudioEventData::VolumeRolloff)
        .Field("MINDistance", &ACommonAudioEventData::MINDistance)
        .Field("MAXDistance", &ACommonAudioEventData::MAXDistance)
        .Field("SpreadAnimationCurve", &ACommonAudioEventData::SpreadAnimationCurve)
        .Field("CustomRolloffAnimationCurve", &ACommonAudioEventData::CustomRolloffAnimationCurve)
        .Field("SpatialBlendAnimationCurve", &ACommonAudioEventData::SpatialBlendAnimationCurve)
        .Field("ReverbZoneMixAnimationCurve", &ACommonAudioEventData::ReverbZoneMixAnimationCurve);
}

}  // namespace audio
