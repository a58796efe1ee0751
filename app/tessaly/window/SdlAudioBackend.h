#pragma once
// SdlAudioBackend: the window's sound, through SDL2_mixer. Each voice the engine hands over gets
// a mixer channel for as long as its id lasts; music (looping voices and long clips) plays on
// reserved channels so a burst of effects never takes a stem's channel. A jump in a voice's
// clock restarts its channel at that point of the clip. Clips load once, by their file.
//
// A spatial voice is placed by the mixer's position effect: its angle from the listener pans
// it, its distance fade becomes the effect's distance (the channel's volume then leaves the
// fade out). The mixer has no pitch of its own, so a voice whose pitch is not 1 plays a copy
// of its clip resampled once, when it starts, to that pitch in steps of 1/100; the copies are
// kept per clip and step. A pitch that changes while a voice sounds restarts it at the same
// point, and a pitch at or below 0 is not played.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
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
    // Higher pitches play at this one.
    static constexpr float kMaxPitch = 3.0f;

    // Null, with the reason in `error`, when there is no audio device.
    static std::unique_ptr<SdlAudioBackend> Open(std::string* error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    void Mix(std::span<const engine::AudioVoice> voices) override;
    // The channel a voice plays on, or -1.
    int ChannelOf(std::uint64_t voiceId) const;
    // The pitch in hundredths; 100 plays the clip as loaded.
    static int PitchStep(float pitch);
    // The position effect on a voice's channel: angle in degrees (0 to 359) and distance (0 to
    // 255); both 0 when it is not placed or has no channel.
    std::pair<int, int> PlacementOf(std::uint64_t voiceId) const;

private:
    struct Channel {
        std::uint64_t voiceId = 0;
        Mix_Chunk* part = nullptr;  // a view into a loaded chunk, when started past 0
        std::uint64_t seenFrame = 0;
        bool paused = false;
        int pitchStep = 100;
        // The position effect as last set: 0 and 0 is none.
        int angle = 0;
        int distance = 0;
    };
    // A clip resampled to one pitch step; the chunk views the samples it owns.
    struct PitchedChunk {
        std::vector<Uint8> samples;
        Mix_Chunk* chunk = nullptr;
    };

    SdlAudioBackend();
    Mix_Chunk* ChunkOf(const engine::AudioClip& clip);
    Mix_Chunk* ChunkOf(const engine::AudioClip& clip, int pitchStep);
    void Place(Channel& channel, const engine::AudioVoice& voice);
    // The step a voice plays at: its own, or 100 when this device's samples cannot be resampled.
    int PlayedPitchStep(const engine::AudioVoice& voice) const;
    void Start(const engine::AudioVoice& voice);
    void Update(Channel& channel, const engine::AudioVoice& voice);
    void Halt(int index);
    // A channel no voice holds: among the reserved ones for music, the others for effects.
    int FreeChannel(bool music) const;

    std::unordered_map<std::string, Mix_Chunk*> _chunks;
    std::unordered_map<std::string, PitchedChunk> _pitchedChunks;
    std::vector<Channel> _channels;
    std::uint64_t _frame = 0;
    int _bytesPerSecond = 0;
    int _frameBytes = 0;
    int _deviceChannels = 0;
    bool _canResample = false;
};

}  // namespace tessaly::window
