#pragma once
// AudioSource: the component that plays an audio clip on its object. For now it holds the
// clip and what the game asked of it (playing or not, pitch, the one-shots it was given);
// the audio system makes the sound once it lands.

#include <memory>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { _clip = std::move(clip); }

    void Play() { _playing = true; }
    void Stop() { _playing = false; }
    bool IsPlaying() const { return _playing; }
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch; }

    // Plays a clip once over whatever the source plays; it does not become the source's clip.
    void PlayOneShot(std::shared_ptr<AudioClip> clip) {
        _lastOneShot = std::move(clip);
        ++_oneShotCount;
    }
    const std::shared_ptr<AudioClip>& LastOneShot() const { return _lastOneShot; }
    int OneShotCount() const { return _oneShotCount; }

private:
    std::shared_ptr<AudioClip> _clip;
    std::shared_ptr<AudioClip> _lastOneShot;
    float _pitch = 1.0f;
    int _oneShotCount = 0;
    bool _playing = false;
};

}  // namespace engine
