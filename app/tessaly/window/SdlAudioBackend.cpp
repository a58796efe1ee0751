#include "app/tessaly/window/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace tessaly::window {
namespace {

constexpr int kFrequency = 22050;

int ToMixVolume(float gain) { return std::clamp(static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME); }

bool IsMusic(const engine::AudioVoice& voice) {
    return voice.loop || voice.clip->Length() >= SdlAudioBackend::kMusicSeconds;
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
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kMusicChannels);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    backend->_frameBytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    backend->_bytesPerSecond = frequency * backend->_frameBytes;
    return backend;
}

SdlAudioBackend::SdlAudioBackend() : _channels(kChannels) {}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    for (int i = 0; i < kChannels; ++i) {
        Halt(i);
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
    _chunks.emplace(clip.source, chunk);
    return chunk;
}

int SdlAudioBackend::ChannelOf(std::uint64_t voiceId) const {
    for (int i = 0; i < kChannels; ++i) {
        if (_channels[static_cast<std::size_t>(i)].voiceId == voiceId && voiceId != 0) {
            return i;
        }
    }
    return -1;
}

int SdlAudioBackend::FreeChannel(bool music) const {
    const int first = music ? 0 : kMusicChannels;
    const int end = music ? kMusicChannels : kChannels;
    for (int i = first; i < end; ++i) {
        if (_channels[static_cast<std::size_t>(i)].voiceId == 0) {
            return i;
        }
    }
    return -1;
}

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
    Mix_Chunk* chunk = voice.clip != nullptr && !voice.clip->source.empty() ? ChunkOf(*voice.clip) : nullptr;
    if (chunk == nullptr) {
        return;
    }
    const int index = FreeChannel(IsMusic(voice));
    if (index < 0) {
        return;  // every channel sounds already: the voice is dropped, as a device drops one
    }
    Mix_Chunk* part = nullptr;
    if (!voice.loop && voice.time > 0.0) {
        Uint32 offset = static_cast<Uint32>(voice.time * _bytesPerSecond);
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
    _channels[static_cast<std::size_t>(index)] = Channel{voice.id, part, _frame, false};
    Update(_channels[static_cast<std::size_t>(index)], voice);
}

void SdlAudioBackend::Update(Channel& channel, const engine::AudioVoice& voice) {
    const int index = static_cast<int>(&channel - _channels.data());
    channel.seenFrame = _frame;
    Mix_Volume(index, ToMixVolume(voice.gain));
    if (voice.paused != channel.paused) {
        channel.paused = voice.paused;
        voice.paused ? Mix_Pause(index) : Mix_Resume(index);
    }
}

void SdlAudioBackend::Mix(std::span<const engine::AudioVoice> voices) {
    ++_frame;
    for (const engine::AudioVoice& voice : voices) {
        const int index = ChannelOf(voice.id);
        if (index >= 0 && !voice.jumped) {
            Update(_channels[static_cast<std::size_t>(index)], voice);
            continue;
        }
        if (index >= 0) {
            Halt(index);
        }
        Start(voice);
    }
    for (int i = 0; i < kChannels; ++i) {
        const Channel& channel = _channels[static_cast<std::size_t>(i)];
        if (channel.voiceId != 0 && channel.seenFrame != _frame) {
            Halt(i);
        }
    }
}

}  // namespace tessaly::window
