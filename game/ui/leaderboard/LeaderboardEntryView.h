#pragma once
// LeaderboardEntryView: one row of the score ladder (the ladder panel's rows, the next rival in
// the run's HUD, the score to beat in the second-chance popup). Every reference may be left
// unset and is then skipped. Exactly one highlight is switched on per binding: the player's
// own, the winner's (standing 1) or the neutral one; all of them go off when the row is
// disabled. The row holds the icon it shows and releases it when it binds again or dies.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Cancellation.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/addressables/keys/AddressableAsset.h"
#include "foundation/addressables/requests/LoadedValue.h"
#include "game/ui/leaderboard/ILeaderboardEntry.h"

namespace game {

class LeaderboardEntryView : public engine::Component {
public:
    // A null entry hides the row.
    void Bind(std::shared_ptr<const ILeaderboardEntry> entry, std::optional<std::int32_t> standing = std::nullopt);
    const std::shared_ptr<const ILeaderboardEntry>& Entry() const { return _entry; }
    bool HoldsIcon() const { return _iconValue.has_value(); }

    // Scene data.
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _standing;
    engine::Ref<engine::Text> _playerName;
    engine::Ref<engine::Text> _score;
    engine::Ref<engine::SceneObject> _whenLocalPlayer;
    engine::Ref<engine::SceneObject> _whenWinner;
    engine::Ref<engine::SceneObject> _whenNeutral;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    using IconValue = foundation::LoadedValue<std::shared_ptr<engine::Sprite>>;

    void ReleaseIcon();
    static engine::Task<void> LoadIcon(engine::Ref<LeaderboardEntryView> row, std::uint64_t binding,
                                       foundation::AddressableAsset<engine::Sprite> icon,
                                       engine::CancellationToken token);

    std::shared_ptr<const ILeaderboardEntry> _entry;
    std::optional<IconValue> _iconValue;
    std::uint64_t _binding = 0;
    engine::CancellationTokenSource _destroyed;
};

}  // namespace game
