/*
 * Loads one scene with a vertical and a horizontal example list and checks that scrolling reuses a
 * fixed set of cells. The fixture registers types and documents, loads the scene and steps frames;
 * the tests then move the content and read back the cells in use. The expected numbers follow from
 * the sizes in the JSON, the gaps and the pool formula, so they must change together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/assets/Assets.h"
#include "engine/core/EngineTypes.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "foundation/FoundationTypes.h"
#include "foundation/ui/FilterSwipeAtUiElement.h"
#include "foundation/uiutils/RecycleHorizontalListViewExampleController.h"
#include "foundation/uiutils/RecycleVerticalListViewExampleController.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiTestCanvas.h"

namespace foundation {
namespace {

// The example scene: a 300 x 500 vertical list of rows of 90, each row a sideways scroll view
// with a swipe filter, and a 600 x 100 horizontal list of columns of 50 with a label.
constexpr const char* kExampleScene = R"({"type": "Scene", "objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform",
      "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}], "children": [
    {"id": "vertical", "name": "VerticalList", "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [0, 100], "sizeDelta": [300, 500]}},
        {"type": "Image"},
        {"type": "ScrollRect", "fields": {"content": {"ref": "verticalContent"}, "horizontal": false,
            "movementType": "Unrestricted"}},
        {"type": "RecycleVerticalListView", "fields": {"_contentRecTransform": {"ref": "verticalContent"},
            "_extraBorderCells": 1, "_component": {"ref": "verticalController"}}}], "children": [
      {"id": "verticalContent", "name": "Content", "components": [{"type": "RectTransform",
          "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 500]}}]}]},
    {"id": "horizontal", "name": "HorizontalList", "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [0, -300], "sizeDelta": [600, 100]}},
        {"type": "Image"},
        {"type": "ScrollRect", "fields": {"content": {"ref": "horizontalContent"}, "vertical": false,
            "movementType": "Unrestricted"}},
        {"type": "RecycleHorizontalListView", "fields": {"_contentRecTransform": {"ref": "horizontalContent"},
            "_component": {"ref": "horizontalController"}}}], "children": [
      {"id": "horizontalContent", "name": "Content", "components": [{"type": "RectTransform",
          "fields": {"anchorMin": [0, 0], "anchorMax": [0, 1], "pivot": [0, 0.5], "sizeDelta": [600, 0]}}]}]}]},
  {"id": "verticalController", "name": "VerticalExample", "components": [
      {"type": "RecycleVerticalListViewExampleController", "fields": {"_cellPrefab": "ui/examples/ExampleRow",
          "_thisScrollRect": {"ref": "vertical"}}}]},
  {"id": "horizontalController", "name": "HorizontalExample", "components": [
      {"type": "RecycleHorizontalListViewExampleController", "fields": {"_cellPrefab": "ui/examples/ExampleColumn",
          "_size": 30}}]}]})";

// Anchored at the top and stretched across, as the vertical list demands of its cells; with both y
// anchors at 1, the 90 in `sizeDelta` is the row's height. The filter has no `_scrollTarget` here,
// so a target found on a live row was set by the controller.
constexpr const char* kExampleRow = R"({"type": "Template", "object": {"name": "Row", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 90]}},
    {"type": "Image"},
    {"type": "ScrollRect", "fields": {"vertical": false}},
    {"type": "FilterSwipeAtUiElement", "fields": {"_blockHorizontalSwipe": true}}]}})";

// The x anchors coincide, so 50 is the column's width, while its height stretches with the
// content.
constexpr const char* kExampleColumn = R"({"type": "Template", "object": {"name": "Column", "components": [
    {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 1], "sizeDelta": [50, 0]}}],
  "children": [{"name": "Label", "components": [{"type": "RectTransform"},
      {"type": "Text", "fields": {"text": "Column"}}]}]}})";

class RecycleListExamplesTest : public testsupport::EngineTest {
protected:
    RecycleListExamplesTest() {
        // Types and documents come before the load, since the scene names its components by type
        // and its cells by template path.
        engine::RegisterEngineTypes();
        RegisterFoundationTypes();
        engine::Assets::AddDocument("scenes/RecycleListExamples", nlohmann::json::parse(kExampleScene));
        engine::Assets::AddDocument("ui/examples/ExampleRow", nlohmann::json::parse(kExampleRow));
        engine::Assets::AddDocument("ui/examples/ExampleColumn", nlohmann::json::parse(kExampleColumn));
        engine::SceneManager::LoadSceneNow("RecycleListExamples");
        // The build waits for the end of a frame, so frames must pass before a test can read the
        // cells.
        Step(3);
    }

    template <class List>
    static List& Find(const char* path) {
        return *engine::UiTestDriver::Find(path)->GetComponent<List>();
    }

    static std::set<int> Shown(const RecycleListView& list) {
        // Sorted, because cells in use need not be held in index order: `begin` is the lowest
        // shown index and `rbegin` the highest. Both need a non-empty set, hence the ASSERT ahead
        // of them in the tests.
        std::set<int> shown;
        for (const auto& cell : list.UsedCells()) {
            shown.insert(cell.Index);
        }
        return shown;
    }

    // Moves a list's content by `delta` and lets the list follow.
    void ScrollBy(const RecycleListView& list, engine::Vector2 delta) {
        // Writes the position itself, without pointer input. Positive y moves the content up
        // towards later rows, negative x moves it left towards later columns.
        engine::RectTransform& content = *list._contentRecTransform;
        content.SetAnchoredPosition(content.AnchoredPosition() + delta);
        Step();
    }

    // As a member it is built before the constructor body runs, so the screen is in place when the
    // scene loads.
    testsupport::UiTestCanvas _screen{800, 1000};
};

TEST_F(RecycleListExamplesTest, TheVerticalExampleShowsItsRowsAndHandsSidewaysSwipesToItsList) {
    auto& list = Find<RecycleVerticalListView>("Canvas/VerticalList");
    auto& scroll = Find<engine::ScrollRect>("Canvas/VerticalList");
    // The scene sets no `_size` for this controller, so 140 is its own default.
    EXPECT_EQ(list.ListLength(), 140);
    EXPECT_EQ(list.TotalNumberOfCells(), 8) << "5 rows of 100 in the window, 1 on each side, one spare";
    EXPECT_FLOAT_EQ(list._contentRecTransform->GetRect().height, 100.0f * 140 - 10) << "gaps of 10";

    int most = 0;
    // Down to where the window shows the last row: 13,990 of content, 500 of window.
    for (int step = 0; step < 269; ++step) {
        // 269 steps of 50 make 13,450, which is 40 short of the full travel of 13,490. The
        // window's bottom edge is then at 13,950, past the top of row 139 at 13,900.
        ScrollBy(list, {0, 50});
        most = std::max(most, list.LiveCellCount());
        for (const auto& cell : list.UsedCells()) {
            auto* filter = cell.Cell->GetComponent<FilterSwipeAtUiElement>();
            ASSERT_NE(filter, nullptr);
            ASSERT_EQ(filter->_scrollTarget.Get(), &scroll) << "row " << cell.Index;
        }
    }
    EXPECT_EQ(most, 8);
    ASSERT_FALSE(list.UsedCells().empty());
    EXPECT_EQ(*Shown(list).rbegin(), 139) << "the end of the list is reached";
}

TEST_F(RecycleListExamplesTest, TheHorizontalExampleLaysItsColumnsAHundredApart) {
    auto& list = Find<RecycleHorizontalListView>("Canvas/HorizontalList");
    EXPECT_EQ(list.ListLength(), 30);
    EXPECT_EQ(list.TotalNumberOfCells(), 5) << "600 wide, 150 a column";
    for (const auto& cell : list.UsedCells()) {
        // A step is 50 of column plus a gap of 100, so column 3 starts at 450.
        EXPECT_FLOAT_EQ(cell.Cell->GetComponent<engine::RectTransform>()->OffsetMin().x, 150.0f * cell.Index);
        EXPECT_EQ(cell.Cell->GetComponentInChildren<engine::Text>()->GetText(), "Column") << "left as it was";
    }
    // One jump of ten columns: 1500 / 150 = 10. Column 9 ends at 1400, left of the window, and
    // column 10 starts right at its edge. None of the columns first in view remains there, yet the
    // live count must stay 5.
    ScrollBy(list, {-1500, 0});
    ASSERT_FALSE(list.UsedCells().empty());
    EXPECT_EQ(*Shown(list).begin(), 10);
    EXPECT_EQ(list.LiveCellCount(), 5);
}

}  // namespace
}  // namespace foundation
