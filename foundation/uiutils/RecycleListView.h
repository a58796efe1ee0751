#pragma once
// RecycleListView: the shared body of the two recycling scroll lists. Only the cells inside the
// visible window (plus `_extraBorderCells` on each side) are live objects; the pool is made
// once per build, ceil(window / (cell + gap)) + 2 × border + 1 cells, and scrolling only moves
// cells between the pool and the window, so a scroll frame creates, destroys and allocates
// nothing. A delegate on a component of `_component`'s object gives the item count, the cell
// template and the gap, and fills each cell.
//
// The axis is the subclass's: RecycleVerticalListView lays items from the top down,
// RecycleHorizontalListView from the left to the right. Start and end paddings are the top and
// bottom (left and right) ones.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Event.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Task.h"

namespace engine {
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace foundation {

// What a recycling list asks of its delegate.
class IRecycleListViewDelegate {
public:
    virtual ~IRecycleListViewDelegate() = default;
    virtual int GetNumOfCells() = 0;
    virtual std::shared_ptr<engine::Template> GetCellPrefab() = 0;
    virtual void OnBeforeRemoveCell(engine::SceneObject& cell, int index) = 0;
    virtual void OnBeforeDestroyViewableCell(engine::SceneObject& cell, int index) = 0;
    virtual void OnListCreated() = 0;
    virtual void PopulateEachCell(engine::SceneObject& cell, int index, bool isRefresh) = 0;
    virtual float GetCellDistance() = 0;
};

class RecycleListView : public engine::Component {
public:
    struct ViewedCellHelper {
        engine::Ref<engine::SceneObject> Cell;
        int Index = 0;
    };

    // Rebuilds the list from nothing at the end of this frame; `onFinished` runs once it is built.
    void UpdateList(std::function<void()> onFinished = {});
    void RefreshVisibleElements();
    void ScrollTo(float position) { ScrollToNormalizedPosition(position); }
    void ScrollToNormalizedPosition(float position);
    float GetScrollNormalizedPosition() const;
    void CenterInIndex(int index);
    void HideContent();
    void SaveListPosition();
    void ScrollListToLastSavedPosition();
    void GoToNextPage();
    engine::EventId RegisterRefreshListener(std::function<void()> callback) {
        return _onRefresh.Add(std::move(callback));
    }
    void UnregisterRefreshListener(engine::EventId id) { _onRefresh.Remove(id); }

    // The delegate set in code instead of through `_component`: a component of the list's
    // delegate kind. Answers whether it is one.
    bool SetDelegate(engine::Component& component);

    const std::vector<ViewedCellHelper>& UsedCells() const { return _usedCells; }
    int PooledCellCount() const { return _unusedCount; }
    int TotalNumberOfCells() const { return _totalNumberOfCells; }
    int ListLength() const { return _listLength; }
    // Every cell the list owns, shown or pooled.
    int LiveCellCount() const { return static_cast<int>(_usedCells.size()) + _unusedCount; }

    // Scene data.
    engine::Ref<engine::RectTransform> _contentRecTransform;
    engine::Ref<engine::RectTransform> _viewport;
    float _startPadding = 0.0f;
    float _endPadding = 0.0f;
    std::int32_t _extraBorderCells = 0;
    bool _alwaysScroll = true;
    engine::Ref<engine::SceneObject> _component;
    bool _useRefresh = false;
    float _offsetForRefreshing = 0.1f;

protected:
    explicit RecycleListView(bool vertical) : _vertical(vertical) {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The log lines of the subclass.
    virtual const char* MissingDelegateText() const = 0;
    virtual const char* WrongAnchorsText() const = 0;
    // Whether the component is this list's kind of delegate.
    virtual IRecycleListViewDelegate* AsDelegate(engine::Component& component) const = 0;

    // Shown and pooled cells destroyed, the delegate told of each shown one.
    void ClearCells() { DestroyCells(); }

private:
    struct Range {
        int start = 0;
        int length = 0;
    };

    engine::Task<void> InitializeList(std::function<void()> onFinished);
    void DestroyCells();
    void CreateList();
    void ValidateCellPrefab(const engine::Template& cellTemplate);
    Range GetIndexRangeOfViewableCells() const;
    void UpdateViewableCells();
    void SetContentRectSize(float needed);
    void SetListItemRectPosByIndex(engine::SceneObject& cell, int index) const;
    bool IsCellInViewPort(int index) const;
    engine::SceneObject* GetReusableCell();
    void ReturnToPool(engine::SceneObject& cell);
    void NameCell(engine::SceneObject& cell, int index);
    void ShowCell(engine::SceneObject& cell, int index, bool isRefresh);
    float OwnSize() const;
    float WindowSize() const;
    float NeededSize() const;
    float Step() const { return _cellPrefabSize + _distanceBetweenElements; }
    // How far the content sits from its resting place at the start of the list.
    engine::Vector2 ContentRestOffset() const;

    bool _vertical = true;
    // The delegate while its component lives.
    IRecycleListViewDelegate* Delegate() const { return _delegateComponent ? _listViewDelegate : nullptr; }

    IRecycleListViewDelegate* _listViewDelegate = nullptr;
    engine::Ref<engine::Component> _delegateComponent;
    engine::Ref<engine::ScrollRect> _scrollRect;
    int _listLength = 0;
    std::shared_ptr<engine::Template> _cellPrefab;
    std::string _cellName;
    float _distanceBetweenElements = 10.0f;
    int _numberOfCellsInViewPort = 0;
    int _totalNumberOfCells = 0;
    float _cellPrefabSize = 0.0f;
    float _scrollRectNeededSize = 0.0f;
    engine::Event<> _onRefresh;
    bool _refreshLock = false;
    // The pool: a ring over `_unusedCells`, which keeps the capacity of the build.
    std::vector<engine::Ref<engine::SceneObject>> _unusedCells;
    int _unusedHead = 0;
    int _unusedCount = 0;
    std::vector<ViewedCellHelper> _usedCells;
    engine::Vector3 _savedListPosition;
    std::vector<engine::EventId> _scrollListeners;
    std::string _nameBuffer;
};

}  // namespace foundation
