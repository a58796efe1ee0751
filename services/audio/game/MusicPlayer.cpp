/*
 * Runs the layered music and owns the audio service. Awake settles which instance lives and
 * creates the service; Start applies the profile's volumes and restarts the stems. A restart plays
 * every stem silently, waits briefly, then lets UpdateVolumes raise those of the Normal stage.
 * Stage changes only alter volumes, so the stems keep their positions, while Update moves stems
 * with a custom window back to its start.
 */
#include "services/audio/game/MusicPlayer.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Awaitables.h"
#include "engine/types/TypeRegistry.h"
#include "game/flow/PlayerData.h"

namespace game {

const MusicPlayer::CustomLoop MusicPlayer::BackgroundMusicCustomLoop{12.363f, 93.802f};

void MusicPlayer::Awake() {
    if (MusicPlayer* other = s_Instance.Get(); other != nullptr && other != this) {
        engine::Destroy(GetSceneObject());
        return;
    }
    s_Instance = engine::Ref<MusicPlayer>(this);
    _audioService = std::make_unique<audio::AudioService>();
    _audioService->Init(nullptr);
    engine::AudioListener::SetPause(false);
    engine::SceneManager::DontDestroyOnLoad(GetSceneObject());
}

void MusicPlayer::Start() {
    if (!_audioService) {
        return;  // a copy that destroyed itself at creation
    }
    PlayerData::Create();
    PlayerData* profile = PlayerData::instance();
    if (audio::VolumeConfiguration* volumes = _audioService->GetVolumeConfiguration(); volumes && profile) {
        volumes->SetGeneralVolume(1.0f);
        volumes->SetBackgroundAudioVolume(profile->musicVolume);
        volumes->SetAudioEffectsVolume(profile->masterSFXVolume);
    }
    if (profile != nullptr) {
        profile->masterVolume = 1.0f;
    }
    RestartAllStems();
}

void MusicPlayer::OnDestroy() {
    // A destroyed copy must not clear the reference to the instance that won.
    if (s_Instance.Get() == this) {
        s_Instance = {};
    }
}

// Only the stored stem changes here. The source gets the clip and its loop flag at the next
// restart, whereas Update reads the new window at once.
void MusicPlayer::SetStem(int index, std::shared_ptr<engine::AudioClip> clip, std::optional<CustomLoop> customLoop) {
    if (index < 0 || index >= static_cast<int>(stems.size())) {
        engine::Log::Error("Trying to set an undefined stem", "MusicPlayer");
        return;
    }
    Stem& stem = stems[static_cast<std::size_t>(index)];
    stem.clip = std::move(clip);
    stem._customLoop = customLoop;
}

std::shared_ptr<engine::AudioClip> MusicPlayer::GetStem(int index) const {
    if (index < 0 || index >= static_cast<int>(stems.size())) {
        return nullptr;
    }
    return stems[static_cast<std::size_t>(index)].clip;
}

void MusicPlayer::RestartAllStems() { RestartStems(engine::Ref<MusicPlayer>(this)).Forget(); }

// Static and given a Ref, since the player may be destroyed during the delay; a captured this
// would then dangle.
engine::Task<void> MusicPlayer::RestartStems(engine::Ref<MusicPlayer> player) {
    for (Stem& stem : player->stems) {
        if (engine::AudioSource* source = stem.source.Get()) {
            source->SetClip(stem.clip);
            source->SetTime(0.0f);
            source->SetVolume(0.0f);
            // A stem with a window must not also loop its whole clip; Update does the looping for
            // it.
            source->SetLoop(!stem._customLoop.has_value());
            source->Play();
        }
    }
    co_await engine::Delay(50);
    if (!player) {
        co_return;
    }
    player->UpdateVolumes(BGMStage::Normal);
}

void MusicPlayer::UpdateVolumes(BGMStage currentsStage) {
    for (Stem& stem : stems) {
        if (engine::AudioSource* source = stem.source.Get()) {
            source->SetVolume(stem.stage == currentsStage ? maxVolume : 0.0f);
        }
    }
}

void MusicPlayer::Update() {
    for (Stem& stem : stems) {
        engine::AudioSource* source = stem.source.Get();
        if (source == nullptr || !stem._customLoop) {
            continue;
        }
        // Checked once a frame, so the lead leaves room to jump before the end is passed. For the
        // run theme the jump comes at 93.802 - 0.1 = 93.702 s and goes to 12.363 s.
        if (source->Time() >= stem._customLoop->EndTime() - kLoopLead) {
            source->SetTime(stem._customLoop->StartTime());
        }
    }
}

// _customLoop is not among the registered fields, so a window has to be set in code.
void MusicPlayer::RegisterType() {
    engine::TypeBuilder<Stem>("MusicPlayer.Stem")
        .Field("source", &Stem::source)
        .Field("clip", &Stem::clip)
        .Field("stage", &Stem::stage);
    engine::TypeBuilder<MusicPlayer>("MusicPlayer")
        .Field("mixer", &MusicPlayer::mixer)
        .Field("stems", &MusicPlayer::stems)
        .Field("maxVolume", &MusicPlayer::maxVolume);
}

}  // namespace game
