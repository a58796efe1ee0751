/*
 * Fills one ladder row from an entry: the texts and highlight at once, the icon later through a
 * load that nobody awaits. Each bind raises a counter and the load carries the count it started
 * with, so a late result can tell whether the row still wants it. The row keeps the loaded value
 * until the next bind or its own destruction disposes it.
 */
#include "game/ui/leaderboard/LeaderboardEntryView.h"

#include <string>
#include <utility>

#include "engine/types/TypeRegistry.h"
#include "foundation/addressables/AddressableQueueRunner.h"
#include "foundation/addressables/EnumerableExtensions.h"
#include "game/ui/leaderboard/LocalUserLeaderboardEntry.h"
#include "services/localization/game/LocalizationKey.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

}  // namespace

void LeaderboardEntryView::ReleaseIcon() {
    if (_iconValue) {
        _iconValue->Dispose();
        _iconValue.reset();
    }
}

void LeaderboardEntryView::Bind(std::shared_ptr<const ILeaderboardEntry> entry, std::optional<std::int32_t> standing) {
    ReleaseIcon();
    // Raised for a null entry too, so a load still running for the earlier entry is dropped. If A
    // binds as 1 and B as 2, A's icon arrives carrying 1 and is ignored.
    ++_binding;
    _entry = std::move(entry);
    GetSceneObject().SetActive(_entry != nullptr);
    if (_entry == nullptr) {
        return;
    }
    const ILeaderboardEntry& shown = *_entry;
    if (_icon) {
        _icon->SetOverrideSprite(nullptr);
        LoadIcon(engine::Ref<LeaderboardEntryView>(this), _binding, shown.Icon(), _destroyed.Token()).Forget();
    }
    if (_playerName) {
        _playerName->SetText(LocalizationKey(shown.DisplayName(), "").Localize());
    }
    if (_score) {
        _score->SetText(std::to_string(shown.Score()));
    }
    if (_standing) {
        _standing->GetSceneObject().SetActive(standing.has_value());
        _standing->SetText(standing ? std::to_string(*standing) : std::string());
    }
    // The player is tested before the standing, so a player in first place gets its own highlight.
    // With no standing the comparison to 1 is false, and a rival gets the neutral one.
    const bool isPlayer = dynamic_cast<const LocalUserLeaderboardEntry*>(&shown) != nullptr;
    if (isPlayer) {
        SetActive(_whenLocalPlayer, true);
    } else if (standing == 1) {
        SetActive(_whenWinner, true);
    } else {
        SetActive(_whenNeutral, true);
    }
}

// A row bound again before its icon came keeps only the icon of its latest binding.
engine::Task<void> LeaderboardEntryView::LoadIcon(engine::Ref<LeaderboardEntryView> row, std::uint64_t binding,
                                                  foundation::AddressableAsset<engine::Sprite> icon,
                                                  engine::CancellationToken token) {
    std::optional<IconValue> loaded;
    // An entry without an icon key skips the load; the empty value then clears the sprite below
    // and leaves the row holding no icon.
    if (!icon.RuntimeKey().empty()) {
        foundation::AddressableLoadQueue& queue = foundation::AddressableQueueRunner::EnsureInstance().Main();
        loaded = co_await foundation::EnumerableExtensions::TryLoad(queue, row.Get(), icon, token);
    }
    // The row may have been destroyed during the wait, so it is looked up again through the
    // reference before any member is touched.
    LeaderboardEntryView* view = row.Get();
    if (view == nullptr || view->_binding != binding) {
        co_return;
    }
    if (view->_icon) {
        view->_icon->SetOverrideSprite(loaded ? loaded->Value() : nullptr);
    }
    view->_iconValue = std::move(loaded);
}

void LeaderboardEntryView::OnDisable() {
    SetActive(_whenLocalPlayer, false);
    SetActive(_whenWinner, false);
    SetActive(_whenNeutral, false);
}

void LeaderboardEntryView::OnDestroy() {
    _destroyed.Cancel();
    ReleaseIcon();
}

void LeaderboardEntryView::RegisterType() {
    engine::TypeBuilder<LeaderboardEntryView>("LeaderboardEntryView")
        .Field("_icon", &LeaderboardEntryView::_icon)
        .Field("_standing", &LeaderboardEntryView::_standing)
        .Field("_playerName", &LeaderboardEntryView::_playerName)
        .Field("_score", &LeaderboardEntryView::_score)
        .Field("_whenLocalPlayer", &LeaderboardEntryView::_whenLocalPlayer)
        .Field("_whenWinner", &LeaderboardEntryView::_whenWinner)
        .Field("_whenNeutral", &LeaderboardEntryView::_whenNeutral);
}

}  // namespace game
