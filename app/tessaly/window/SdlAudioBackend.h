#pragma once
// SdlAudioBackend: the window's sound, through SDL2_mixer. Each voice the engine hands over gets
// a mixer channel for as long as its id lasts; music (looping voices and long clips) plays on
// reserved channels so a burst of effects never takes a stem's channel. A jump in a voice's
// clock restarts its channel at that point of the clip. Clips load once, by their file.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL2/SDL_mixer.h>

#include "engine/audio/AudioBackend.h"

namespace tessaly::window {

class SdlAudioBackend : public engine::AudioBackend {
public:
    static constexpr int kChannels = 32;
    static constexpr int kMusicChannels = 8;
    // A clip at least this long that does not loop is music too (a stem with a loop window).
    static constexpr float kMusicSeconds = 5.0f;

    // Null, with the reason in `error`, when there is no audio device.
    static std::unique_ptr<SdlAudioBackend> Open(std::string* error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void Mix(std::span<const engine::AudioVoice> voices) override;
    // The channel a voice plays on, or -1.
    int ChannelOf(std::uint64_t voiceId) const;

private:
    struct Channel {
        std::uint64_t voiceId = 0;
        Mix_Chunk* part = nullptr;  // a view into a loaded chunk, when started past 0
        std::uint64_t seenFrame = 0;
        bool paused = false;
    };

    SdlAudioBackend();
    Mix_Chunk* ChunkOf(const engine::AudioClip& clip);
    void Start(const engine::AudioVoice& voice);
    void Update(Channel& channel, const engine::AudioVoice& voice);
    void Halt(int index);
    // A channel no voice holds: among the reserved ones for music, the others for effects.
    int FreeChannel(bool music) const;

    std::unordered_map<std::string, Mix_Chunk*> _chunks;
    std::vector<Channel> _channels;
    std::uint64_t _frame = 0;
    int _bytesPerSecond = 0;
    int _frameBytes = 0;
};

}  // namespace tessaly::window
