/*
 * Turns button clicks into calls on the static ad system for one selected placement type. Awake
 * binds each assigned button to its method. Selecting a format stores the type found in that
 * format's location config, and Load and Show branch on the stored type to choose the config they
 * pass on. The derived scene controller supplies the delegate type and passes its type builder to
 * Fields, so that the scene data can fill the members.
 */
#pragma once
// What the two ad test scenes share: buttons that pick a format, load it, show it and hide
// it (hiding does nothing), with the lines of every lifecycle callback stacked on screen by
// the response actors. The scene controller of each format set starts the ad system itself.

#include <memory>
#include <string>

#include "ads/config/AdConfig.h"
#include "ads/config/AdLocationConfig.h"
#include "ads/game/examples/ExampleShowAdListeners.h"
#include "ads/system/OQAdSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/types/TypeRegistry.h"
#include "engine/ui/Button.h"

namespace game {

// The parameter serves only to type the _systemDelegate reference. Nothing in this base calls the
// delegate.
template <class SystemDelegate>
class AdLifecycleLogTestBase : public engine::Component {
public:
    using Placement = ads::AdConfig::AdPlacementType;

    void SelectRewarded() { Select(_rewardedAdLocationConfig); }
    void SelectInterstitial() { Select(_interstitialAdLocationConfig); }
    void SelectBanner() { Select(_bannerAdLocationConfig); }
    // Loads for the stored type, not for the button pressed last. With a banner selected, neither
    // branch applies and the click does nothing; Show behaves the same way.
    void Load() {
        if (_typeSelected == Placement::Rewarded) {
            ads::OQAdSystem::LoadAd(_rewardedAdLocationConfig);
        } else if (_typeSelected == Placement::Interstitial) {
            ads::OQAdSystem::LoadAd(_interstitialAdLocationConfig);
        }
    }
    void Show() {
        if (_typeSelected == Placement::Rewarded) {
            // The callbacks hold their own copy of the reference and not this, so the listener can
            // call them without touching the component.
            engine::Ref<engine::SceneObject> loading = _loadingObject;
            ads::OQAdSystem::ShowAd(_rewardedAdLocationConfig,
                                    std::make_shared<ExampleShowRewardedAdListener>([loading] { SetShown(loading, true); },
                                                                                    [loading] { SetShown(loading, false); }));
        } else if (_typeSelected == Placement::Interstitial) {
            ads::OQAdSystem::ShowInterstitialAd(_interstitialAdLocationConfig,
                                                std::make_shared<ExampleInterstitialAdListener>());
        }
    }
    void Hide() {}
    Placement TypeSelected() const { return _typeSelected; }

    // Scene data.
    engine::Ref<SystemDelegate> _systemDelegate;
    // Each button may be left unassigned; Awake then skips it.
    engine::Ref<engine::Button> _rewardedButton;
    engine::Ref<engine::Button> _interstitialButton;
    engine::Ref<engine::Button> _bannerButton;
    engine::Ref<engine::Button> _loadButton;
    engine::Ref<engine::Button> _showButton;
    engine::Ref<engine::Button> _hideButton;
    std::shared_ptr<ads::AdLocationConfig> _rewardedAdLocationConfig;
    std::shared_ptr<ads::AdLocationConfig> _interstitialAdLocationConfig;
    std::shared_ptr<ads::AdLocationConfig> _bannerAdLocationConfig;
    engine::Ref<engine::SceneObject> _loadingObject;
    // Starts as Rewarded, so Load and Show already act before any format has been picked.
    Placement _typeSelected = Placement::Rewarded;

protected:
    void Awake() override {
        Wire(_rewardedButton, [this] { SelectRewarded(); });
        Wire(_interstitialButton, [this] { SelectInterstitial(); });
        Wire(_bannerButton, [this] { SelectBanner(); });
        Wire(_loadButton, [this] { Load(); });
        Wire(_showButton, [this] { Show(); });
        Wire(_hideButton, [this] { Hide(); });
    }

    template <class Fn>
    static void Wire(const engine::Ref<engine::Button>& button, Fn action) {
        // An unassigned or vanished button yields null here and is passed over, so a scene may
        // carry only some of the buttons.
        if (engine::Button* widget = button.Get()) {
            widget->OnClick().Add(std::move(action));
        }
    }

    // The fields of this base, for the scene controllers' registrations.
    template <class T>
    static engine::TypeBuilder<T>& Fields(engine::TypeBuilder<T>& type) {
        using B = AdLifecycleLogTestBase;
        // The address of a base member has a type that belongs to the base, while the builder
        // works on T. The casts convert it, which requires T to derive from this class. A new
        // scene field has to be added to this chain as well, or the registration will not know it.
        return type.Field("_systemDelegate", static_cast<engine::Ref<SystemDelegate> T::*>(&B::_systemDelegate))
            .Field("_rewardedButton", static_cast<engine::Ref<engine::Button> T::*>(&B::_rewardedButton))
            .Field("_interstitialButton", static_cast<engine::Ref<engine::Button> T::*>(&B::_interstitialButton))
            .Field("_bannerButton", static_cast<engine::Ref<engine::Button> T::*>(&B::_bannerButton))
            .Field("_loadButton", static_cast<engine::Ref<engine::Button> T::*>(&B::_loadButton))
            .Field("_showButton", static_cast<engine::Ref<engine::Button> T::*>(&B::_showButton))
            .Field("_hideButton", static_cast<engine::Ref<engine::Button> T::*>(&B::_hideButton))
            .Field("_rewardedAdLocationConfig",
                   static_cast<std::shared_ptr<ads::AdLocationConfig> T::*>(&B::_rewardedAdLocationConfig))
            .Field("_interstitialAdLocationConfig",
                   static_cast<std::shared_ptr<ads::AdLocationConfig> T::*>(&B::_interstitialAdLocationConfig))
            .Field("_bannerAdLocationConfig",
                   static_cast<std::shared_ptr<ads::AdLocationConfig> T::*>(&B::_bannerAdLocationConfig))
            .Field("_loadingObject", static_cast<engine::Ref<engine::SceneObject> T::*>(&B::_loadingObject))
            .Field("_typeSelected", static_cast<Placement T::*>(&B::_typeSelected));
    }

private:
    void Select(const std::shared_ptr<ads::AdLocationConfig>& location) {
        // Without a config the previous selection stays. Otherwise the config decides, not the
        // button: a rewarded location whose placement type is Interstitial would select the
        // interstitial.
        if (location != nullptr) {
            _typeSelected = location->AdPlacementType();
        }
    }
    static void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
        // Looked up at the time of the call, because the loading object may be unassigned or gone
        // when the ad's callback arrives.
        if (engine::SceneObject* live = object.Get()) {
            live->SetActive(shown);
        }
    }
};

}  // namespace game
