/*
 * Shows a long list with a small, fixed set of cell objects that are reused while scrolling.
 * InitializeList asks the delegate for length, template and gap, then CreateList fills a pool and
 * shows the first cells. After that each scroll event runs UpdateViewableCells, which returns
 * cells outside the index range to the pool before taking cells for the indices that came in.
 * _usedCells holds the shown cells with their indices, and _unusedCells is a ring read through
 * _unusedHead and _unusedCount. One code path serves both directions, with _vertical choosing the
 * axis.
 */
#include "foundation/uiutils/RecycleListView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tasks/Awaitables.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace foundation {
namespace {

constexpr const char* kTag = "RecycleListView";

// Gives the fallback for a field that is absent or not an array of two. The two elements must be
// numbers, or the JSON library throws.
engine::Vector2 ReadVector(const nlohmann::json& fields, const char* name, engine::Vector2 fallback) {
    auto it = fields.find(name);
    if (it == fields.end() || !it->is_array() || it->size() != 2) {
        return fallback;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

float SquaredDistance(engine::Vector2 a, engine::Vector2 b) {
    engine::Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

}  // namespace

// A component of another kind returns false and leaves an earlier delegate in place.
bool RecycleListView::SetDelegate(engine::Component& component) {
    IRecycleListViewDelegate* found = AsDelegate(component);
    if (found == nullptr) {
        return false;
    }
    _listViewDelegate = found;
    _delegateComponent = engine::Ref<engine::Component>(component);
    return true;
}

void RecycleListView::Awake() {
    _scrollRect = GetComponent<engine::ScrollRect>();
    // A delegate set from code before waking wins over the one named in scene data.
    if (Delegate() != nullptr) {
        return;
    }
    if (!_component) {
        engine::Log::Error(MissingDelegateText(), kTag);
        return;
    }
    // The first component of the right delegate kind wins, so the order of components matters if
    // an object has several.
    for (const auto& component : _component->Components()) {
        if (SetDelegate(*component)) {
            return;
        }
    }
    engine::Log::Error("The delegate object '" + _component->Name() + "' has no component of the list's delegate kind",
                       kTag);
}

void RecycleListView::Start() {
    StartRoutine(InitializeList({}));
}

void RecycleListView::UpdateList(std::function<void()> onFinished) {
    StartRoutine(InitializeList(std::move(onFinished)));
}

// Rebuilds the list from nothing. The callback is taken by value because the coroutine outlives
// the call that started it. A negative length ends the routine after the old cells are gone, and
// neither OnListCreated nor onFinished is called.
engine::Task<void> RecycleListView::InitializeList(std::function<void()> onFinished) {
    // Waiting first lets a delegate call UpdateList from inside one of its own callbacks, as the
    // cells are not destroyed under the running loop.
    co_await engine::EndOfFrame();
    DestroyCells();
    if (_contentRecTransform) {
        // Undoes an earlier HideContent.
        _contentRecTransform->GetSceneObject().SetActive(true);
    }
    if (Delegate() != nullptr) {
        _listLength = Delegate()->GetNumOfCells();
        if (_listLength < 0) {
            engine::Log::Error("List length can not be less than 0!", kTag);
            co_return;
        }
        _cellPrefab = Delegate()->GetCellPrefab();
        if (_cellPrefab != nullptr) {
            // Must run before NeededSize and CreateList, which both use the cell size it reads
            // from the template.
            ValidateCellPrefab(*_cellPrefab);
        }
        _distanceBetweenElements = Delegate()->GetCellDistance();
    }
    _scrollRectNeededSize = NeededSize();
    CreateList();
    // Update raises no refresh until the new content has been seen at rest.
    _refreshLock = true;
    co_await engine::EndOfFrame();
    if (Delegate() != nullptr) {
        Delegate()->OnListCreated();
    }
    if (_scrollRect) {
        _scrollListeners.push_back(
            _scrollRect->OnValueChanged().Add([this](engine::Vector2) { UpdateViewableCells(); }));
    }
    if (onFinished) {
        onFinished();
    }
}

// Reports the shown cells to the delegate before destroying them. Pooled ones go unreported, as
// they display no index. Resetting head and count with the vector matters, because the ring
// arithmetic relies on the three agreeing.
void RecycleListView::DestroyCells() {
    for (const ViewedCellHelper& shown : _usedCells) {
        if (engine::SceneObject* cell = shown.Cell.Get()) {
            if (Delegate() != nullptr) {
                Delegate()->OnBeforeDestroyViewableCell(*cell, shown.Index);
            }
            engine::Destroy(*cell);
        }
    }
    _usedCells.clear();
    for (const auto& pooled : _unusedCells) {
        if (engine::SceneObject* cell = pooled.Get()) {
            engine::Destroy(*cell);
        }
    }
    _unusedCells.clear();
    _unusedHead = 0;
    _unusedCount = 0;
}

// Reads name, anchors and size from the template's JSON, so no cell has to be created to measure
// one. Wrong anchors are logged and the size is still taken. Only the first RectTransform counts,
// and without one the size stays as it was.
void RecycleListView::ValidateCellPrefab(const engine::Template& cellTemplate) {
    const nlohmann::json& document = cellTemplate.ObjectDocument();
    _cellName = document.value("name", std::string("Cell"));
    auto components = document.find("components");
    if (components == document.end() || !components->is_array()) {
        return;
    }
    for (const nlohmann::json& component : *components) {
        if (component.value("type", "") != "RectTransform") {
            continue;
        }
        // Static so that the reference below can bind to it without a temporary or a copy of the
        // fields.
        static const nlohmann::json kNoFields = nlohmann::json::object();
        const nlohmann::json& fields = component.contains("fields") ? component["fields"] : kNoFields;
        engine::Vector2 anchorMin = ReadVector(fields, "anchorMin", {0.5f, 0.5f});
        engine::Vector2 anchorMax = ReadVector(fields, "anchorMax", {0.5f, 0.5f});
        engine::Vector2 wantedMin = _vertical ? engine::Vector2{0, 1} : engine::Vector2{0, 0};
        engine::Vector2 wantedMax = _vertical ? engine::Vector2{1, 1} : engine::Vector2{0, 1};
        // The limit applies to squared distance, so anchors may differ by up to 1e-5.
        if (SquaredDistance(anchorMin, wantedMin) >= 1e-10f || SquaredDistance(anchorMax, wantedMax) >= 1e-10f) {
            engine::Log::Error(WrongAnchorsText(), kTag);
        }
        // offsetMax − offsetMin along the axis is the size beyond the anchors' span.
        engine::Vector2 size = ReadVector(fields, "sizeDelta", {100.0f, 100.0f});
        _cellPrefabSize = _vertical ? size.y : size.x;
        return;
    }
}

// Each cell brings one gap and the last gap is taken off again. Three cells of 100 with gaps of 10
// and an end padding of 20 need 20 + 330 - 10 = 340. The start padding is added by
// SetContentRectSize.
float RecycleListView::NeededSize() const {
    return _endPadding + (_distanceBetweenElements + _cellPrefabSize) * static_cast<float>(_listLength) -
           _distanceBetweenElements;
}

float RecycleListView::OwnSize() const {
    const auto* own = GetSceneObject().GetComponent<engine::RectTransform>();
    if (own == nullptr) {
        return 0.0f;
    }
    engine::Rect rect = own->GetRect();
    return _vertical ? rect.height : rect.width;
}

// Without a viewport the list's own rectangle serves as the window.
float RecycleListView::WindowSize() const {
    if (!_viewport) {
        return OwnSize();
    }
    engine::Rect rect = _viewport->GetRect();
    return _vertical ? rect.height : rect.width;
}

void RecycleListView::CreateList() {
    if (_cellPrefab == nullptr) {
        engine::Log::Warning("No Cell Prefab set.", kTag);
        return;
    }
    float step = Step();
    // Rounded up so that a partly visible cell counts. A window of 500 with a step of 110 gives 5,
    // and one border cell on each side makes 7 in view and 8 in the pool. A step of 0 or less
    // would make the division meaningless, so it counts as none.
    int inView = step > 0.0f ? static_cast<int>(std::ceil(WindowSize() / step)) : 0;
    _numberOfCellsInViewPort = inView + 2 * _extraBorderCells;
    _totalNumberOfCells = _numberOfCellsInViewPort + 1;
    engine::Transform* parent = _contentRecTransform ? &_contentRecTransform->GetTransform() : &GetTransform();
    _unusedCells.reserve(static_cast<std::size_t>(_totalNumberOfCells));
    _usedCells.reserve(static_cast<std::size_t>(_totalNumberOfCells));
    for (int i = 0; i < _totalNumberOfCells; ++i) {
        engine::SceneObject& cell = _cellPrefab->Instantiate(parent);
        cell.SetName(_cellName + "[unused]");
        cell.SetActive(false);
        _unusedCells.emplace_back(cell);
    }
    // Every slot holds an unused cell now, so the ring starts full at slot 0.
    _unusedHead = 0;
    _unusedCount = _totalNumberOfCells;
    SetContentRectSize(_scrollRectNeededSize);
    // Positions run from 1 at the top to 0 at the bottom, but from 0 at the left to 1 at the
    // right, so these are the two beginnings.
    ScrollToNormalizedPosition(_vertical ? 1.0f : 0.0f);
    // A short list shows fewer cells and leaves the rest of the pool inactive.
    int shown = std::min(_listLength, _numberOfCellsInViewPort);
    for (int i = 0; i < shown; ++i) {
        engine::SceneObject* cell = GetReusableCell();
        if (cell == nullptr) {
            break;
        }
        ShowCell(*cell, i, false);
    }
}

// The cell is recorded before the delegate fills it, so the index already counts as shown during
// the callback. It is placed last, which overrides anchors and offsets the delegate may have set.
void RecycleListView::ShowCell(engine::SceneObject& cell, int index, bool isRefresh) {
    _usedCells.push_back({engine::Ref<engine::SceneObject>(cell), index});
    NameCell(cell, index);
    if (Delegate() != nullptr) {
        Delegate()->PopulateEachCell(cell, index, isRefresh);
    }
    SetListItemRectPosByIndex(cell, index);
}

// Built in one buffer that keeps its capacity, so naming a recycled cell allocates nothing
// beyond what the object's own name needs.
void RecycleListView::NameCell(engine::SceneObject& cell, int index) {
    // A 32-bit int needs at most 11 characters with its sign, so 16 leaves room.
    char digits[16] = {};
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, index);
    _nameBuffer.assign(_cellName);
    _nameBuffer.push_back('[');
    _nameBuffer.append(digits, error == std::errc() ? end : digits);
    _nameBuffer.push_back(']');
    cell.SetName(_nameBuffer);
}

void RecycleListView::SetContentRectSize(float needed) {
    if (!_contentRecTransform) {
        return;
    }
    engine::RectTransform& content = *_contentRecTransform;
    float own = OwnSize();
    // Kept apart from OwnSize, whose 0 could mean either a missing rectangle or an empty one.
    bool hasOwn = GetSceneObject().GetComponent<engine::RectTransform>() != nullptr;
    float size = (hasOwn && needed < own) ? own - _startPadding : needed + _startPadding;
    if (_vertical) {
        content.SetAnchorMin({0, 1});
        content.SetAnchorMax({1, 1});
        content.SetOffsetMax({0, 0});
        // Vertical content hangs from the top edge, so its lower edge lies at a negative offset.
        content.SetOffsetMin({0, -size});
    } else {
        // The horizontal content keeps the full start padding on top of the window's width.
        float width = (hasOwn && needed < own) ? own + _startPadding : _startPadding + needed;
        content.SetAnchorMin({0, 0});
        content.SetAnchorMax({0, 1});
        content.SetOffsetMin({0, 0});
        content.SetOffsetMax({width, 0});
        size = width;
    }
    if (hasOwn && size <= own && !_alwaysScroll && _scrollRect) {
        if (_vertical) {
            _scrollRect->SetVertical(false);
        } else {
            _scrollRect->SetHorizontal(false);
        }
    }
}

// With a step of 110, a cell size of 100 and a start padding of 20, index 2 starts at 240 and ends
// at 340. A vertical list counts these downwards and so negates them.
void RecycleListView::SetListItemRectPosByIndex(engine::SceneObject& cell, int index) const {
    auto* rect = cell.GetComponent<engine::RectTransform>();
    if (rect == nullptr) {
        return;
    }
    float start = Step() * static_cast<float>(index) + _startPadding;
    if (_vertical) {
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({1, 1});
        rect->SetOffsetMax({0, -start});
        rect->SetOffsetMin({0, -(start + _cellPrefabSize)});
    } else {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 1});
        rect->SetOffsetMin({start, 0});
        rect->SetOffsetMax({start + _cellPrefabSize, 0});
    }
}

// The caller treats start + length as the last index, inclusive. With 50 cells, a step of 110, a
// size of 500, one border cell and no padding, scrolling by 600 gives first 5, start 4 and visible
// 5. Two more are added for the borders, so the range is 4 to 11: eight cells, as many as the pool
// holds for that window.
RecycleListView::Range RecycleListView::GetIndexRangeOfViewableCells() const {
    float step = Step();
    if (step <= 0.0f || !_contentRecTransform) {
        // Without a usable step or content the range covers the whole list, with its last index as
        // the inclusive end.
        return {0, std::max(0, _listLength - 1)};
    }
    // Scrolling on moves vertical content up (positive y) but horizontal content left (negative
    // x), hence the changed sign.
    float scrolled = _vertical ? _contentRecTransform->OffsetMax().y : -_contentRecTransform->OffsetMin().x;
    // Content pulled back past its start gives a negative index, which is held at 0.
    int first = std::max(0, static_cast<int>(std::floor((scrolled - _startPadding) / step)));
    int border = _extraBorderCells;
    Range range;
    range.start = std::max(0, first - border);
    int visible = static_cast<int>(std::ceil(OwnSize() / step));
    range.length = std::min(visible, _listLength - range.start);
    int reach = std::min(_listLength, range.start + visible);
    // Takes the largest extra that still fits in the list. With 50 cells, start 44 and visible 5,
    // reach is 49, so an extra of 2 fails and 1 is added.
    for (int k = 2 * border; k >= 1; --k) {
        if (reach + k <= _listLength) {
            range.length += k;
            break;
        }
    }
    return range;
}

bool RecycleListView::IsCellInViewPort(int index) const {
    return std::any_of(_usedCells.begin(), _usedCells.end(),
                       [index](const ViewedCellHelper& c) { return c.Index == index; });
}

// Takes from the head of the ring. References to cells destroyed elsewhere are dropped on the way,
// so the pool may run dry early, and callers must handle null.
engine::SceneObject* RecycleListView::GetReusableCell() {
    while (_unusedCount > 0) {
        engine::Ref<engine::SceneObject> taken = _unusedCells[static_cast<std::size_t>(_unusedHead)];
        _unusedHead = (_unusedHead + 1) % static_cast<int>(_unusedCells.size());
        --_unusedCount;
        if (engine::SceneObject* cell = taken.Get()) {
            cell->SetActive(true);
            return cell;
        }
    }
    return nullptr;
}

void RecycleListView::ReturnToPool(engine::SceneObject& cell) {
    cell.SetActive(false);
    // Also true for an empty vector, which keeps the modulo below from dividing by 0.
    if (_unusedCount >= static_cast<int>(_unusedCells.size())) {
        _unusedCells.emplace_back(cell);  // only a cell the pool never held; not on a list of this build
        ++_unusedCount;
        return;
    }
    // The first free slot lies behind the unused ones: with 8 slots, head 6 and count 1 it is (6 +
    // 1) % 8 = 7.
    std::size_t slot = static_cast<std::size_t>((_unusedHead + _unusedCount) % static_cast<int>(_unusedCells.size()));
    _unusedCells[slot] = engine::Ref<engine::SceneObject>(cell);
    ++_unusedCount;
}

// Cells are returned before new ones are taken, because the pool has few spares and the incoming
// indices depend on the cells just freed.
void RecycleListView::UpdateViewableCells() {
    Range range = GetIndexRangeOfViewableCells();
    int end = range.start + range.length;
    for (std::size_t i = 0; i < _usedCells.size();) {
        // A copy, since the entry is erased before the delegate hears of it. After an erase i
        // stays put, as the next entry has moved into its place.
        ViewedCellHelper shown = _usedCells[i];
        if (shown.Index >= range.start && shown.Index <= end) {
            ++i;
            continue;
        }
        _usedCells.erase(_usedCells.begin() + static_cast<std::ptrdiff_t>(i));
        engine::SceneObject* cell = shown.Cell.Get();
        if (cell == nullptr) {
            continue;
        }
        if (Delegate() != nullptr) {
            Delegate()->OnBeforeRemoveCell(*cell, shown.Index);
        }
        ReturnToPool(*cell);
    }
    // The inclusive end can equal the list length near the end of the list, so the length is
    // checked as well.
    for (int index = range.start; index <= end && index < _listLength; ++index) {
        if (index < 0 || IsCellInViewPort(index)) {
            continue;
        }
        engine::SceneObject* cell = GetReusableCell();
        if (cell == nullptr) {
            continue;
        }
        ShowCell(*cell, index, _vertical);
    }
}

// Refills the shown cells in place without moving them. The delegate must not scroll the list from
// this call, because changing _usedCells would invalidate the loop. UpdateList is possible, since
// it waits for the end of the frame.
void RecycleListView::RefreshVisibleElements() {
    if (Delegate() == nullptr) {
        return;
    }
    for (const ViewedCellHelper& shown : _usedCells) {
        if (engine::SceneObject* cell = shown.Cell.Get()) {
            Delegate()->PopulateEachCell(*cell, shown.Index, true);
        }
    }
}

void RecycleListView::ScrollToNormalizedPosition(float position) {
    if (!_scrollRect) {
        return;
    }
    if (_vertical) {
        _scrollRect->SetVerticalNormalizedPosition(position);
    } else {
        _scrollRect->SetHorizontalNormalizedPosition(position);
    }
}

float RecycleListView::GetScrollNormalizedPosition() const {
    if (!_scrollRect) {
        return 0.0f;
    }
    return _vertical ? _scrollRect->VerticalNormalizedPosition() : _scrollRect->HorizontalNormalizedPosition();
}

void RecycleListView::CenterInIndex(int index) {
    if (!_contentRecTransform || _listLength <= 0) {
        return;
    }
    engine::Rect content = _contentRecTransform->GetRect();
    float total = _vertical ? content.height : content.width;
    float each = total / static_cast<float>(_listLength);
    // The middle of the index's equal share of the content, less half the list. With a content of
    // 1000, 10 cells and a list of 400, index 4 gives 500 - 200 - 50 = 250.
    float along = each * static_cast<float>(index + 1) - OwnSize() * 0.5f - each * 0.5f;
    _contentRecTransform->GetTransform().SetLocalPosition(_vertical ? engine::Vector3{0, along, 0}
                                                                    : engine::Vector3{along, 0, 0});
}

void RecycleListView::HideContent() {
    if (_contentRecTransform) {
        _contentRecTransform->GetSceneObject().SetActive(false);
    }
}

void RecycleListView::SaveListPosition() {
    if (_contentRecTransform) {
        _savedListPosition = _contentRecTransform->GetTransform().LocalPosition();
    }
}

void RecycleListView::ScrollListToLastSavedPosition() {
    if (_contentRecTransform) {
        _contentRecTransform->GetTransform().SetLocalPosition(_savedListPosition);
    }
}

// Takes over a changed length without rebuilding the cells. The position is saved first because
// resizing sets the content's offsets back to the start. Cells for new indices appear with a later
// scroll event.
void RecycleListView::GoToNextPage() {
    SaveListPosition();
    if (Delegate() != nullptr) {
        _listLength = Delegate()->GetNumOfCells();
    }
    _scrollRectNeededSize = NeededSize();
    SetContentRectSize(_scrollRectNeededSize);
    ScrollListToLastSavedPosition();
}

// Does not test the content reference, so callers must do so first, as Update does.
engine::Vector2 RecycleListView::ContentRestOffset() const {
    return _vertical ? _contentRecTransform->OffsetMax() : _contentRecTransform->OffsetMin();
}

void RecycleListView::Update() {
    if (!_useRefresh || !_contentRecTransform) {
        return;
    }
    engine::Vector2 offset = ContentRestOffset();
    float along = _vertical ? offset.y : offset.x;
    // Once raised, a refresh stays locked until the content is back within 0.002 of its rest
    // position, so one movement raises it once however long it lasts.
    if (_refreshLock || along >= 0.0f) {
        if (offset.Magnitude() < 0.002f) {
            _refreshLock = false;
        }
        return;
    }
    float window = WindowSize();
    // The offset counts as a share of the window: 80 in a window of 500 is 0.16, which raises a
    // refresh at a setting of 0.15.
    if (window > 0.0f && offset.Magnitude() / window > _offsetForRefreshing) {
        _refreshLock = true;
        _onRefresh.Invoke();
    }
}

void RecycleListView::OnDestroy() {
    if (_scrollRect && !_scrollListeners.empty()) {
        _scrollRect->OnValueChanged().Remove(_scrollListeners.back());
        _scrollListeners.pop_back();
    }
    // Cells still on show are reported through OnBeforeDestroyViewableCell here too, so the
    // delegate can let go of what it tied to them.
    DestroyCells();
}

}  // namespace foundation
