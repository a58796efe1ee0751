#pragma once
// MusicPlayer: the game's layered music and the owner of its audio service. The stems start
// together so they stay in step; only those of the current stage are heard, and the run's
// pursuer switches the stage. One per process: the first to be created wins and survives scene
// loads; later copies destroy themselves.

#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "services/audio/AudioService.h"

namespace game {

class MusicPlayer : public engine::Component {
public:
    enum class BGMStage : int { Normal = 0, Glitch = 1, GameOver = 2 };

    class CustomLoop {
    public:
        CustomLoop(float startTime, float endTime) : _startTime(startTime), _endTime(endTime) {}
        float StartTime() const { return _startTime; }
        float EndTime() const { return _endTime; }

    private:
        float _startTime = 0.0f;
        float _endTime = 0.0f;
    };

    struct Stem {
        engine::Ref<engine::AudioSource> source;
        std::shared_ptr<engine::AudioClip> clip;
        BGMStage stage = BGMStage::Normal;
        std::optional<CustomLoop> _customLoop;

        const std::optional<CustomLoop>& GetCustomLoop() const { return _customLoop; }
    };

    // The run theme's loop window.
    static const CustomLoop BackgroundMusicCustomLoop;
    // How far before a window's end the play position jumps back.
    static constexpr float kLoopLead = 0.1f;

    static MusicPlayer* instance() { return s_Instance.Get(); }

    // Null until the player has initialised its service.
    audio::AudioService* AudioService() const { return _audioService.get(); }
    const std::shared_ptr<engine::AudioMixer>& Mixer() const { return mixer; }

    void SetStem(int index, std::shared_ptr<engine::AudioClip> clip, std::optional<CustomLoop> customLoop);
    std::shared_ptr<engine::AudioClip> GetStem(int index) const;
    void RestartAllStems();
    void UpdateVolumes(BGMStage currentsStage);

    std::shared_ptr<engine::AudioMixer> mixer;
    std::vector<Stem> stems;
    float maxVolume = 0.1f;

    static void RegisterType();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Task<void> RestartStems(engine::Ref<MusicPlayer> player);

    static inline engine::Ref<MusicPlayer> s_Instance;
    std::unique_ptr<audio::AudioService> _audioService;
};

}  // namespace game
