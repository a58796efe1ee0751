#pragma once
// IntroController: the studio logo fading in at the app's start. The fade takes
// `_totalFadeTime` seconds of game time; the intro is over on the first frame after full
// opacity, or once `_forceFinishVideoTime` seconds of real time have passed since the
// component started, whichever comes first, and reports that exactly once.

#include <cstdint>
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"

namespace game {

class IntroController : public engine::Component {
public:
    // Sets the callback and starts the fade.
    void Init(std::function<void()> onVideoFinished);
    // Logo opacity 0, then the fade routine.
    void SetupVideo();
    // Ends the intro: the first call clears and calls the callback, later ones do nothing.
    void FinishVideo();

    void SetOnVideoFinished(std::function<void()> onVideoFinished) { _onVideoFinished = std::move(onVideoFinished); }
    bool VideoFinished() const { return _videoFinished; }

    static void RegisterType();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Task<void> Fade();
    void SetOpacity(float opacity);

    engine::Ref<engine::Image> _grendovaLogoImage;
    std::int32_t _totalFadeTime = 0;
    std::int32_t _forceFinishVideoTime = 0;
    std::function<void()> _onVideoFinished;
    bool _videoFinished = false;
    float _startTime = 0.0f;
};

}  // namespace game
