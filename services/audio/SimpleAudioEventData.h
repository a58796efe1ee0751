/*
 * Declares the audio event with one fixed clip, which adds only that clip to
 * ACommonAudioEventData.
 */
#pragma once
// SimpleAudioEventData: one clip.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "services/audio/ACommonAudioEventData.h"

namespace audio {

class SimpleAudioEventData : public ACommonAudioEventData {
public:
    // Must be set before Configure, which otherwise only logs an error.
    std::shared_ptr<engine::AudioClip> _clip;

    void Configure(engine::AudioSource& source) const override;

    static void RegisterType();
};

}  // namespace audio
