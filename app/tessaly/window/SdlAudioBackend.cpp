/*
 * Plays the engine's voices on SDL2_mixer channels, keeping the two in step by voice id. Open sets
 * up the device and notes its real sample layout; from then on each Mix call gets the full list of
 * live voices, updates those that already hold a channel, starts or restarts the others, and halts
 * the channels whose voice was not in the list. The frame counter stamped on a channel is what
 * tells the last group apart. Loaded clips and their resampled copies stay cached until
 * destruction, because playing channels read their samples directly.
 */
#include "app/tessaly/window/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>  // memcpy of samples

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace tessaly::window {
namespace {

constexpr int kFrequency = 22050;

// A gain of 1 is the mixer's full volume, 128, and anything above it is clamped: 0.4 gives 51.
int ToMixVolume(float gain) { return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }

// The clip is read only when the voice does not loop, and must not be null then; Start has checked
// it before asking.
bool IsMusic(const engine::AudioVoice& voice) {
    return voice.loop || voice.clip->Length() >= SdlAudioBackend::kMusicSeconds;
}

// The mixer's own volume for a voice: its gain without the distance fade, which the position
// effect applies.
int UnplacedVolume(const engine::AudioVoice& voice) {
    // With a gain of 0.4 already faded by 0.5, the division restores 0.8, which is volume 102. A
    // fade of 0 is silent and must not be divided by.
    return voice.spatialGain > 0.0f ? ToMixVolume(voice.gain / voice.spatialGain) : 0;
}

// Signed 16-bit frames of `channels` samples, read at `pitch` times their rate with linear
// interpolation between neighbours.
std::vector<Uint8> Resampled(const Mix_Chunk& chunk, double pitch, int channels) {
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * sizeof(Sint16);
    const std::size_t inFrames = chunk.alen / frameBytes;
    if (inFrames == 0) {
        return {};
    }
    // 1000 frames become 500 at pitch 2 and 2000 at pitch 0.5. The pitch must be above 0, which
    // Start ensures by turning away steps of 0 and below.
    const auto outFrames = static_cast<std::size_t>(std::floor(static_cast<double>(inFrames) / pitch));
    std::vector<Uint8> out(outFrames * frameBytes);
    auto sample = [&chunk, channels](std::size_t frame, int c) {
        Sint16 value = 0;
        // The chunk is a plain byte buffer, so samples are copied out rather than read through a
        // cast pointer.
        std::memcpy(&value, chunk.abuf + (frame * static_cast<std::size_t>(channels) + c) * sizeof(Sint16),
                    sizeof(Sint16));
        return static_cast<double>(value);
    };
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double position = static_cast<double>(i) * pitch;
        const auto first = std::min(static_cast<std::size_t>(position), inFrames - 1);
        // The last frame has no right-hand neighbour and is blended with itself: with 1000 frames
        // at pitch 0.5, position 999.5 uses frame 999 twice.
        const std::size_t second = std::min(first + 1, inFrames - 1);
        const double weight = position - static_cast<double>(first);
        for (int c = 0; c < channels; ++c) {
            const double mixed = sample(first, c) * (1.0 - weight) + sample(second, c) * weight;
            const auto value = static_cast<Sint16>(std::clamp(std::lround(mixed), -32768L, 32767L));
            std::memcpy(out.data() + (i * static_cast<std::size_t>(channels) + c) * sizeof(Sint16), &value,
                        sizeof(Sint16));
        }
    }
    return out;
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error != nullptr) {
            *error = SDL_GetError();
        }
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error != nullptr) {
            *error = Mix_GetError();
        }
        // The subsystem was already started, so it is shut down again here; no object exists yet
        // whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kMusicChannels);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may differ from what was requested, so the byte arithmetic uses what was actually
    // opened. For 16-bit stereo at 22050 Hz that is 4 bytes a frame and 88200 a second.
    Mix_QuerySpec(&frequency, &format, &channels);
    backend->_frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    backend->_bytesPerSecond = frequency * backend->_frameBytes;
    backend->_deviceChannels = channels;
    // Resampled reads native 16-bit samples only; with other formats clips play as loaded.
    backend->_canResample = format == AUDIO_S16SYS && channels > 0;
    return backend;
}

SdlAudioBackend::SdlAudioBackend() : _channels(kChannels) {}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops first, then the partial views go, then the resampled copies and loaded clips,
    // and the device closes last, so no channel is left reading freed samples.
    Mix_HaltChannel(-1);
    for (int i = 0; i < kChannels; ++i) {
        Halt(i);
    }
    for (auto& [key, pitched] : _pitchedChunks) {
        Mix_FreeChunk(pitched.chunk);
    }
    for (auto& [path, chunk] : _chunks) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkOf(const engine::AudioClip& clip) {
    auto it = _chunks.find(clip.source);
    if (it != _chunks.end()) {
        return it->second;
    }
    const std::string path = (engine::Application::AssetsPath() / clip.source).string();
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        engine::Log::Warning("Cannot load " + path + ": " + Mix_GetError(), "Audio");
    }
    // A failed load is stored as null too, so a missing file is tried and logged once.
    _chunks.emplace(clip.source, chunk);
    return chunk;
}

int SdlAudioBackend::PitchStep(float pitch) {
    return static_cast<int>(std::lround(std::min(pitch, kMaxPitch) * 100.0f));
}

Mix_Chunk* SdlAudioBackend::ChunkOf(const engine::AudioClip& clip, int pitchStep) {
    Mix_Chunk* loaded = ChunkOf(clip);
    if (loaded == nullptr || pitchStep == 100) {
        return loaded;
    }
    const std::string key = clip.source + "#" + std::to_string(pitchStep);
    auto it = _pitchedChunks.find(key);
    if (it != _pitchedChunks.end()) {
        return it->second.chunk;
    }
    // The map never moves its elements, so the samples stay where the chunk points while other
    // copies are added. An empty result stays cached with a null chunk.
    PitchedChunk& pitched = _pitchedChunks[key];
    pitched.samples = Resampled(*loaded, pitchStep / 100.0, _deviceChannels);
    if (!pitched.samples.empty()) {
        // The mixer takes the buffer without copying it, so `samples` must outlive the chunk and
        // must not be resized.
        pitched.chunk = Mix_QuickLoad_RAW(pitched.samples.data(), static_cast<Uint32>(pitched.samples.size()));
    }
    return pitched.chunk;
}

int SdlAudioBackend::PlayedPitchStep(const engine::AudioVoice& voice) const {
    // Where resampling is impossible every voice reports 100, so a change of pitch does not
    // restart it.
    return _canResample ? PitchStep(voice.pitch) : 100;
}

int SdlAudioBackend::ChannelOf(std::uint64_t voiceId) const {
    for (int i = 0; i < kChannels; ++i) {
        // Id 0 marks a free channel, so it never counts as a match.
        if (_channels[static_cast<std::size_t>(i)].voiceId == voiceId && voiceId != 0) {
            return i;
        }
    }
    return -1;
}

std::pair<int, int> SdlAudioBackend::PlacementOf(std::uint64_t voiceId) const {
    const int index = ChannelOf(voiceId);
    if (index < 0) {
        return {0, 0};
    }
    const Channel& channel = _channels[static_cast<std::size_t>(index)];
    return {channel.angle, channel.distance};
}

int SdlAudioBackend::FreeChannel(bool music) const {
    // Music searches channels 0 to 7 and effects 8 to 31; neither spills into the other's range
    // when its own is full.
    const int first = music ? 0 : kMusicChannels;
    const int end = music ? kMusicChannels : kChannels;
    for (int i = first; i < end; ++i) {
        if (_channels[static_cast<std::size_t>(i)].voiceId == 0) {
            return i;
        }
    }
    return -1;
}

// The channel must stop before its partial view is freed, as the mixer may still be reading it.
// Resetting the record frees the slot and forgets the placement, so the next voice starts from
// none.
void SdlAudioBackend::Halt(int index) {
    Channel& channel = _channels[static_cast<std::size_t>(index)];
    if (channel.voiceId != 0) {
        Mix_HaltChannel(index);
    }
    if (channel.part != nullptr) {
        Mix_FreeChunk(channel.part);
    }
    channel = Channel{};
}

// A voice that starts past the clip's beginning plays a view of the loaded samples from there;
// a looping one starts from the beginning, as the mixer loops whole chunks.
void SdlAudioBackend::Start(const engine::AudioVoice& voice) {
    const int pitchStep = PlayedPitchStep(voice);
    if (pitchStep <= 0) {
        return;
    }
    Mix_Chunk* chunk =
        voice.clip != nullptr && !voice.clip->source.empty() ? ChunkOf(*voice.clip, pitchStep) : nullptr;
    if (chunk == nullptr) {
        return;
    }
    const int index = FreeChannel(IsMusic(voice));
    if (index < 0) {
        return;  // every channel sounds already: the voice is dropped, as a device drops one
    }
    Mix_Chunk* part = nullptr;
    if (!voice.loop && voice.time > 0.0) {
        // The clock counts seconds of the clip; a resampled copy plays them in time / pitch.
        Uint32 offset = static_cast<Uint32>(voice.time / (pitchStep / 100.0) * _bytesPerSecond);
        // The offset is cut down to a whole frame, or the samples would be read out of line. At
        // 88200 bytes a second, 1.5 s at pitch 2 is 0.75 s of the copy: byte 66150, cut to 66148
        // for 4-byte frames.
        offset -= offset % static_cast<Uint32>(std::max(_frameBytes, 1));
        if (offset >= chunk->alen) {
            return;
        }
        part = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
    }
    if (Mix_PlayChannel(index, part != nullptr ? part : chunk, voice.loop ? -1 : 0) < 0) {
        if (part != nullptr) {
            Mix_FreeChunk(part);
        }
        return;
    }
    // The record describes a channel that is running and unplaced, so the Update that follows
    // applies the volume, the position and a pause if the voice begins paused.
    _channels[static_cast<std::size_t>(index)] = Channel{voice.id, part, _frame, false, pitchStep};
    Update(_channels[static_cast<std::size_t>(index)], voice);
}

void SdlAudioBackend::Update(Channel& channel, const engine::AudioVoice& voice) {
    // The index comes from the element's address, so `channel` must be a reference into
    // `_channels`, not a copy.
    const int index = static_cast<int>(&channel - _channels.data());
    channel.seenFrame = _frame;
    Mix_Volume(index, UnplacedVolume(voice));
    Place(channel, voice);
    if (voice.paused != channel.paused) {
        channel.paused = voice.paused;
        voice.paused ? Mix_Pause(index) : Mix_Resume(index);
    }
}

void SdlAudioBackend::Place(Channel& channel, const engine::AudioVoice& voice) {
    const int index = static_cast<int>(&channel - _channels.data());
    // The remainder of a negative number is negative in C++, hence the added turn: -90 becomes
    // 270, and 450 becomes 90.
    const int angle = ((static_cast<int>(std::lround(voice.angle)) % 360) + 360) % 360;
    // The effect's distance runs opposite to the fade: a gain of 1 is distance 0, and 0.5 gives
    // 127.5, rounded to 128.
    const int distance = std::clamp(static_cast<int>(std::lround((1.0f - voice.spatialGain) * 255.0f)), 0, 255);
    if (angle == channel.angle && distance == channel.distance) {
        return;
    }
    // 0 and 0 takes the effect off the channel, which fails harmlessly when the channel's end
    // took it off already.
    const bool placed = angle != 0 || distance != 0;
    // Mix_SetPosition returns 0 on failure. Leaving before the new values are recorded makes the
    // next Update try again.
    if (Mix_SetPosition(index, static_cast<Sint16>(angle), static_cast<Uint8>(distance)) == 0 && placed) {
        engine::Log::Warning(std::string("Cannot place a sound: ") + Mix_GetError(), "Audio");
        return;
    }
    channel.angle = angle;
    channel.distance = distance;
}

void SdlAudioBackend::Mix(std::span<const engine::AudioVoice> voices) {
    ++_frame;
    for (const engine::AudioVoice& voice : voices) {
        const int index = ChannelOf(voice.id);
        const bool samePitch =
            index >= 0 && _channels[static_cast<std::size_t>(index)].pitchStep == PlayedPitchStep(voice);
        if (index >= 0 && !voice.jumped && samePitch) {
            Update(_channels[static_cast<std::size_t>(index)], voice);
            continue;
        }
        if (index >= 0) {
            // The old channel is released before Start looks for a free one, so a restart succeeds
            // even when all the others are taken. The voice may land on a different channel.
            Halt(index);
        }
        // A voice that found no channel, or whose clock is past the clip's end, comes back here on
        // each later call that hands it over.
        Start(voice);
    }
    // This sweep runs after the starts, so a channel released here is free to new voices from the
    // next call on.
    for (int i = 0; i < kChannels; ++i) {
        const Channel& channel = _channels[static_cast<std::size_t>(i)];
        if (channel.voiceId != 0 && channel.seenFrame != _frame) {
            Halt(i);
        }
    }
}

}  // namespace tessaly::window
