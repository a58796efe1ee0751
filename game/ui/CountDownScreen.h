#pragma once
// CountDownScreen: "3", "2", "1" and a localized "GO!" over the run, on unscaled time so it
// also runs while the game is paused. It lives alone in a small scene loaded additively by
// OpenScene; the callbacks gathered in the chain run when "GO!" has faded in, and the scene
// unloads itself once the GO animation is over.
//
// A callback added after the chain fired, while "GO!" fades out, would otherwise never run
// (the scene is still up, so no new count-down would start): such a callback gets a count-down
// of its own once the old one has closed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AddressableHandle.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Text.h"

namespace game {

class CountDownScreen : public engine::Component {
public:
    static constexpr const char* SCENE_ADDRESS = "Scene.norvik/Art/Scenes/CountDownScene.norvik";

    // Adds the callback to the chain and loads the scene unless it is already up.
    static void OpenScene(std::function<void()> onCountdownEnded);
    static void CloseScene();
    static bool IsOpen() { return _sceneInstance.IsValid(); }
    // Forgets the scene and the chain without unloading anything: a new engine has no scenes
    // (tests).
    static void Reset();

    void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip, float pitch);

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void LoadScene();
    static void FireChain();
    static void OnGoFinished();
    engine::Task<void> CountDown();
    void Display(const std::string& text, float fadeOutSeconds, std::shared_ptr<engine::AudioClip> clip,
                 bool endsCountDown);

    static inline engine::AddressableHandle _sceneInstance;
    static inline std::vector<std::function<void()>> _onCountDownEnded;

    float _textInitialScale = 0.3f;
    float _textFinalScale = 1.0f;
    engine::Ref<engine::Text> _countdownText;
    std::int32_t _totalTimeInSeconds = 3;
    engine::Ref<engine::AudioSource> _audio;
    std::shared_ptr<engine::AudioClip> _countDownClip;
    std::shared_ptr<engine::AudioClip> _goClip;
    std::shared_ptr<engine::Sequence> _sequence;
};

}  // namespace game
