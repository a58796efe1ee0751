#pragma once
// CrossAppScreen: the flagship app's promotion, one button that opens it. Its own additive
// scene, opened from the menu; the back key closes it.

#include <memory>

#include "engine/assets/AddressableHandle.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "foundation/gameutils/BackKeyListener.h"
#include "game/ui/TweenButton.h"
#include "game/ui/crossapp/CrossAppConfig.h"

namespace game {

class CrossAppScreen : public foundation::BackKeyListener {
public:
    static constexpr const char* CROSS_APP_SCENE_NAME = "Assets/Game/Art/Scenes/CrossApp.norvik";
    static constexpr const char* CROSS_APP_ORIGIN = "cross_app_ztqm_runner";

    static bool IsVisible() { return s_IsVisible; }
    static void ShowScreen();
    static void CloseScreen();
    static bool IsOpen() { return _scene.IsValid(); }
    // Forgets the scene without unloading it: a new engine has no scenes (tests).
    static void Reset() { _scene = {}; }

    void OnBackKey() override { CloseScreen(); }
    void GoToZTQM();
    void Close() { CloseScreen(); }

    // Scene data.
    engine::Ref<TweenButton> _goToZTQMAppButton;
    std::shared_ptr<CrossAppConfig> _ztqmCrossAppConfig;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override { s_IsVisible = true; }
    void OnDisable() override { s_IsVisible = false; }
    void OnDestroy() override;

private:
    static inline bool s_IsVisible = false;
    static inline engine::AddressableHandle _scene;
    engine::EventId _goHandler = 0;
};

}  // namespace game
