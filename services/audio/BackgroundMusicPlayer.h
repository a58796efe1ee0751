#pragma once
// BackgroundMusicPlayer: music that replaces or adds to the current music. A finished piece
// keeps its source until the next replacing play or stop-all.

#include <memory>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "services/audio/AudioEventHandler.h"
#include "services/audio/AudioPoolController.h"

namespace audio {

class BackgroundMusicPlayer {
public:
    BackgroundMusicPlayer(AudioPoolController& poolController, std::shared_ptr<engine::AudioMixerGroup> group);
    ~BackgroundMusicPlayer();
    BackgroundMusicPlayer(const BackgroundMusicPlayer&) = delete;
    BackgroundMusicPlayer& operator=(const BackgroundMusicPlayer&) = delete;

    std::shared_ptr<IReadOnlyAudioEventHandler> PlayAudio(const std::shared_ptr<const AAudioEventData>& audioEvent,
                                                          bool isAdditive);
    void StopAllAudios();
    // Every piece at its original volume times `value` clamped to [0, 1].
    void SetAudiosVolume(float value);
    void Dispose() { StopAllAudios(); }
    std::size_t Count() const { return _mainBackgroundMusicHandlers.size(); }

private:
    std::vector<std::shared_ptr<AudioEventHandler>> _mainBackgroundMusicHandlers;
    AudioPoolController* _poolController = nullptr;
    std::shared_ptr<engine::AudioMixerGroup> _defaultAudioMixerGroup;
};

}  // namespace audio
