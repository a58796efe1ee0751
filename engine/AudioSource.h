#pragma once
// AudioSource: the component that plays an audio clip on its object. For now it only holds
// the clip; the audio system plays it once it lands.

#include <memory>
#include <utility>

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }

private:
    std::shared_ptr<AudioClip> _clip;
};

}  // namespace engine
