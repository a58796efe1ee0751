#pragma once
// TabsController: a tab bar over a list of TabButtons. At its first frame it numbers the tabs
// (when asked), listens to their clicks and selects the tab asked for before then. A click
// selects its tab and always reports it through OnTabChanged, also when nothing changed.

#include <map>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/ui/TabButton.h"

namespace game {

class TabsController : public engine::Component {
public:
    // Before the first frame both only note the tab to open (the last call wins). After it,
    // Init selects without raising OnTabChanged and ChangeTabSelected acts as a click.
    void Init(int id);
    void ChangeTabSelected(int id);
    // Throws std::out_of_range for an id that no tab has.
    void SetTab(int id);
    void OnTabClicked(int id);
    void UnselectAll();

    const std::vector<engine::Ref<TabButton>>& TabButtonList() const { return _tabButtonList; }
    bool GenerateTabIds() const { return _generateTabIds; }
    void SetGenerateTabIds(bool value) { _generateTabIds = value; }
    std::optional<int> CurrentTabId() const { return _currentTabId; }
    // Its first-frame start has run.
    bool IsInitialized() const { return _isInitialized; }

    engine::Event<int> OnTabChanged;

    // Registers the name and fields scene data uses.
    static void RegisterType();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<TabButton>> _tabButtonList;
    bool _allowUnselectAllTabs = false;
    bool _generateTabIds = true;
    std::map<int, engine::Ref<TabButton>> _idToTabButton;
    std::optional<int> _currentTabId;
    std::optional<int> _initialTab;
    bool _isInitialized = false;
    std::vector<std::pair<engine::Ref<TabButton>, engine::EventId>> _subscriptions;
};

}  // namespace game
