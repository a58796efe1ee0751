#pragma once
// EntryPointSceneLoader: the component of the app's first scene, "EntryPointLoading". It starts
// the studio intro, loads the entry scene additively once the intro is over, and unloads its own
// scene once both the intro is over and the scene named "EntryPoint" has loaded; the entry
// scene's start-up takes over from there.

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/flow/startup/IntroController.h"

namespace game {

class EntryPointSceneLoader : public engine::Component {
public:
    static constexpr const char* EntryPointLoadingScene = "EntryPointLoading";
    static constexpr const char* EntryPointScene = "EntryPoint";

    void OnVideoFinished();
    bool IsVideoFinished() const { return _isVideoFinished; }
    bool IsLoadFinished() const { return _isLoadFinished; }
    bool IsUnloading() const { return _isUnloading; }

    static void RegisterType();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<IntroController> _introVideoController;
    bool _isVideoFinished = false;
    bool _isLoadFinished = false;
    bool _isUnloading = false;
    std::string _entryPoint;
    engine::EventId _sceneLoadedSubscription = 0;
};

}  // namespace game
