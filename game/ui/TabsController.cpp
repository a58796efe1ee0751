/*
 * Keeps track of the one selected tab of a bar and finds tabs by id. Clicks and ChangeTabSelected
 * go through OnTabClicked, where SetTab swaps the selection before OnTabChanged is raised. SetTab
 * needs the id map that Start builds, so until then Init and ChangeTabSelected only store an id,
 * which Start replays as a click.
 */
#include "game/ui/TabsController.h"

#include "engine/types/TypeRegistry.h"

#include <stdexcept>
#include <string>

namespace game {

void TabsController::Init(int id) {
    if (!_isInitialized) {
        _initialTab = id;
        return;
    }
    SetTab(id);
}

void TabsController::ChangeTabSelected(int id) {
    if (!_isInitialized) {
        _initialTab = id;
        return;
    }
    OnTabClicked(id);
}

void TabsController::SetTab(int id) {
    if (_currentTabId && *_currentTabId == id && !_allowUnselectAllTabs) {
        return;
    }
    // With _allowUnselectAllTabs set, asking for the current tab clears the selection: SetTab(1)
    // twice leaves no current id.
    if (_currentTabId) {
        bool same = *_currentTabId == id;
        _idToTabButton.at(*_currentTabId)->Unselect();
        if (same) {
            _currentTabId.reset();
            return;
        }
    }
    _idToTabButton.at(id)->Select();
    _currentTabId = id;
}

void TabsController::OnTabClicked(int id) {
    SetTab(id);
    OnTabChanged.Invoke(id);
}

void TabsController::UnselectAll() {
    if (!_isInitialized) {
        return;
    }
    _currentTabId.reset();
    for (const engine::Ref<TabButton>& tab : _tabButtonList) {
        if (tab) {
            tab->Unselect();
        }
    }
}

void TabsController::Start() {
    for (std::size_t i = 0; i < _tabButtonList.size(); ++i) {
        TabButton& tab = *_tabButtonList[i];
        // Ids are settled before the map below is built from them.
        if (_generateTabIds) {
            tab.SetId(static_cast<int>(i));
        }
        _subscriptions.emplace_back(&tab, tab.OnClick.Add([this](int id) { OnTabClicked(id); }));
    }
    _idToTabButton.clear();
    for (const engine::Ref<TabButton>& tab : _tabButtonList) {
        // emplace keeps the first entry and reports false for a repeated id. Scene data can cause
        // that when _generateTabIds is off, for example two tabs with id 10.
        if (!_idToTabButton.emplace(tab->Id(), tab).second) {
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        std::to_string(tab->Id()));
        }
    }
    if (_initialTab) {
        OnTabClicked(*_initialTab);
    }
    _isInitialized = true;
}

void TabsController::OnDestroy() {
    // A reference that no longer leads to a tab is skipped.
    for (auto& [tab, id] : _subscriptions) {
        if (tab) {
            tab->OnClick.Remove(id);
        }
    }
    _subscriptions.clear();
}

void TabsController::RegisterType() {
    using engine::TypeBuilder;
    TypeBuilder<TabsController>("TabsController")
        .Field("_tabButtonList", &TabsController::_tabButtonList)
        .Field("_allowUnselectAllTabs", &TabsController::_allowUnselectAllTabs)
        .Field("_generateTabIds", &TabsController::_generateTabIds);
}

}  // namespace game
