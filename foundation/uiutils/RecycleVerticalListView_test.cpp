/*
 * Builds vertical and horizontal recycling lists on a test canvas and checks which cells they keep
 * alive, show, place and fill as the content moves. `Build` sets up the scene, switches the list
 * on and steps it until the build is done, so it has to run before `ScrollBy` or any use of the
 * fixture's pointers. `Rows` answers the list's questions and counts its callbacks. The tests
 * compare those counts with the cells the list reports.
 */
#include "foundation/uiutils/RecycleVerticalListView.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/FoundationTypes.h"
#include "foundation/uiutils/RecycleHorizontalListView.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiTestCanvas.h"

namespace foundation {
namespace {

using testsupport::RectLayout;
using testsupport::UiTestCanvas;

// The size adds to the span between the anchors, so anchors {0, 1} to {1, 1} with size {0, 90}
// give a row as wide as the content and 90 high.
std::shared_ptr<engine::Template> RowTemplate(engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                                              engine::Vector2 size) {
    auto row = std::make_shared<engine::Template>();
    row->SetObjectDocument({{"name", "Row"},
                            {"components",
                             {{{"type", "RectTransform"},
                               {"fields",
                                {{"anchorMin", {anchorMin.x, anchorMin.y}},
                                 {"anchorMax", {anchorMax.x, anchorMax.y}},
                                 {"sizeDelta", {size.x, size.y}}}}}}}});
    return row;
}

// One set of overrides answers both delegate interfaces, so the same counters serve the vertical
// and the horizontal tests.
class Rows : public engine::Component,
             public IRecycleVerticalListViewDelegate,
             public RecycleHorizontalListView::IRecycleHorizontalListViewDelegate {
public:
    int GetNumOfCells() override { return count; }
    std::shared_ptr<engine::Template> GetCellPrefab() override { return cell; }
    void OnBeforeRemoveCell(engine::SceneObject&, int) override { ++removed; }
    void OnBeforeDestroyViewableCell(engine::SceneObject&, int) override { ++destroyed; }
    void OnListCreated() override { ++created; }
    void PopulateEachCell(engine::SceneObject&, int index, bool isRefresh) override {
        filled.insert(index);
        lastRefresh = isRefresh;
    }
    float GetCellDistance() override { return 10.0f; }

    int count = 1000;
    std::shared_ptr<engine::Template> cell = RowTemplate({0, 1}, {1, 1}, {0, 90});
    int removed = 0;
    int destroyed = 0;
    int created = 0;
    // A set, so a row filled again as it scrolls back or is rebuilt still counts once.
    std::set<int> filled;
    // Holds the flag of the latest fill only; earlier fills are overwritten.
    bool lastRefresh = false;
};

// A 300 x 500 list: rows of 90 with gaps of 10, so 5 rows fit the window.
class RecycleListViewTest : public testsupport::EngineTest {
protected:
    // The row template names its component by text, so the types are registered before a list
    // makes cells from it.
    RecycleListViewTest() {
        engine::RegisterEngineTypes();
        RegisterFoundationTypes();
    }

    // Makes a list of either kind with its delegate and returns it after three steps, when the
    // tests can read its cells. A null `cell` keeps the default row of `Rows`, which suits the
    // vertical list; the horizontal test passes its own.
    template <class List>
    List& Build(int count, int border, bool alwaysScroll = true, std::shared_ptr<engine::Template> cell = nullptr) {
        engine::SceneObject& canvas = UiTestCanvas::AddCanvas();
        engine::SceneObject& view =
            UiTestCanvas::Widget("List", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {300, 500}});
        _content = &UiTestCanvas::Element("Content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 500}});
        engine::SceneObject& delegateObject = engine::SceneObject::Create("Delegate");
        _rows = &delegateObject.AddComponent<Rows>();
        _rows->count = count;
        if (cell != nullptr) {
            _rows->cell = std::move(cell);
        }
        // The view stays inactive while its parts are added, so the list first becomes active with
        // its content, border and delegate already set.
        view.SetActive(false);
        _scroll = &view.AddComponent<engine::ScrollRect>();
        _scroll->SetContent(_content);
        // The list type picks the one axis that scrolls: vertical for `RecycleVerticalListView`,
        // horizontal for the other.
        _scroll->SetHorizontal(!std::is_same_v<List, RecycleVerticalListView>);
        _scroll->SetVertical(std::is_same_v<List, RecycleVerticalListView>);
        // Tests place the content directly and may push it past its end; unrestricted movement
        // keeps the scroll rectangle from pulling it back.
        _scroll->SetMovementType(engine::ScrollMovementType::Unrestricted);
        List& list = view.AddComponent<List>();
        list._contentRecTransform = _content;
        list._extraBorderCells = border;
        list._alwaysScroll = alwaysScroll;
        list._component = delegateObject;
        view.SetActive(true);
        Step(3);
        return list;
    }

    // Moves the content by `pixels` down the list and lets the list follow.
    void ScrollBy(float pixels) {
        engine::Vector2 at = _content->AnchoredPosition();
        // Raising y moves the content up, which brings higher indexes into the window.
        _content->SetAnchoredPosition({at.x, at.y + pixels});
        Step();
    }

    UiTestCanvas _screen{800, 800};
    // These pointers do not own their objects. `Build` sets them, and a second call would point
    // them at the newer scene.
    engine::RectTransform* _content = nullptr;
    engine::ScrollRect* _scroll = nullptr;
    Rows* _rows = nullptr;
};

TEST_F(RecycleListViewTest, AThousandRowsKeepAPoolOfTheWindowsSize) {
    RecycleVerticalListView& list = Build<RecycleVerticalListView>(1000, 2);
    EXPECT_EQ(list.TotalNumberOfCells(), 10) << "5 in the window, 2 on each side, one spare";
    EXPECT_EQ(list.LiveCellCount(), 10);
    // One of the ten live cells is not shown yet; it comes in once the window first updates.
    EXPECT_EQ(list.UsedCells().size(), 9u);
    EXPECT_EQ(_rows->created, 1);
    EXPECT_FLOAT_EQ(list.GetScrollNormalizedPosition(), 1.0f) << "at the top after the build";
    // Each row takes 90 plus a gap of 10, and the last row has no gap after it: 99990 in all.
    EXPECT_FLOAT_EQ(_content->GetRect().height, 100.0f * 1000 - 10);

    int most = 0;
    // 2000 steps of 50 move 100000 pixels, just past the whole height. A step is half a row's
    // pitch, so no row can be jumped over.
    for (int step = 0; step < 1000 * 2; ++step) {
        ScrollBy(50.0f);
        most = std::max(most, list.LiveCellCount());
        std::set<int> shown;
        for (const auto& cell : list.UsedCells()) {
            ASSERT_TRUE(shown.insert(cell.Index).second) << "index " << cell.Index << " shown twice";
            ASSERT_LT(cell.Index, 1000);
        }
    }
    EXPECT_EQ(most, 10) << "no cell is made while scrolling";
    EXPECT_EQ(_rows->filled.size(), 1000u) << "every row was filled on the way";
    EXPECT_TRUE(_rows->lastRefresh) << "rows brought in by scrolling are filled as a refresh";
    std::set<int> atEnd;
    for (const auto& cell : list.UsedCells()) {
        atEnd.insert(cell.Index);
    }
    // The content now lies beyond the last row, yet the range stops at the last valid index.
    EXPECT_EQ(*atEnd.rbegin(), 999);
    // A loose lower bound, because the rows still shown at the end have not been removed.
    EXPECT_GT(_rows->removed, 900);
}

TEST_F(RecycleListViewTest, ARangeAtTheTopStartsAtZeroAndCellsSitDownTheContent) {
    RecycleVerticalListView& list = Build<RecycleVerticalListView>(1000, 2);
    std::set<int> shown;
    for (const auto& cell : list.UsedCells()) {
        shown.insert(cell.Index);
        auto* rect = cell.Cell->GetComponent<engine::RectTransform>();
        // Offsets count down from the content's top edge: row 3 spans -300 to -390, and the next
        // row starts at -400 after the gap.
        EXPECT_FLOAT_EQ(rect->OffsetMax().y, -100.0f * cell.Index);
        EXPECT_FLOAT_EQ(rect->OffsetMin().y, -100.0f * cell.Index - 90.0f);
        EXPECT_EQ(cell.Cell->Name(), "Row[" + std::to_string(cell.Index) + "]");
    }
    EXPECT_EQ(*shown.begin(), 0);
    // One pixel crosses no row boundary, but the position changes, and that makes the list work
    // out its range again.
    ScrollBy(1.0f);
    EXPECT_EQ(list.UsedCells().size(), 10u) << "the range 0 .. 9 once the window updates";
}

// Three rows need only 3 * 100 - 10 = 290 pixels, less than the window's 500, so the content keeps
// the window's height. `Build` turned vertical scrolling on; with `alwaysScroll` false the list
// turns it off.
TEST_F(RecycleListViewTest, AShortListFillsTheWindowAndDoesNotScroll) {
    RecycleVerticalListView& list = Build<RecycleVerticalListView>(3, 1, false);
    EXPECT_EQ(list.UsedCells().size(), 3u);
    EXPECT_FLOAT_EQ(_content->GetRect().height, 500.0f);
    EXPECT_FALSE(_scroll->Vertical());
}

TEST_F(RecycleListViewTest, EachRebuildAddsAScrollListenerWithTheSameWindow) {
    RecycleVerticalListView& list = Build<RecycleVerticalListView>(1000, 0);
    bool finished = false;
    // The callback writes to a local by reference, so the steps that run it must come before the
    // test ends.
    list.UpdateList([&finished] { finished = true; });
    Step(3);
    EXPECT_TRUE(finished);
    EXPECT_EQ(_rows->destroyed, 5) << "the first build's shown cells";
    EXPECT_EQ(_rows->created, 2);
    // The first build's listener stays registered beside the second one. Both work out the same
    // window, so the checks below still find each row once.
    EXPECT_EQ(_scroll->OnValueChanged().Count(), 2u);
    ScrollBy(250.0f);
    std::set<int> shown;
    for (const auto& cell : list.UsedCells()) {
        shown.insert(cell.Index);
    }
    // The window covers 250 to 750. Row 2 (200 to 290) and row 7 (700 to 790) are partly visible,
    // which makes six rows and uses the whole pool.
    EXPECT_EQ(shown, (std::set<int>{2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(list.LiveCellCount(), 6);
}

TEST_F(RecycleListViewTest, ANegativeCountOrAMissingTemplateBuildsNothing) {
    RecycleVerticalListView& negative = Build<RecycleVerticalListView>(-1, 0);
    EXPECT_EQ(negative.LiveCellCount(), 0);
    EXPECT_EQ(_rows->created, 0) << "the build stopped before the list was made";

    _rows->count = 4;
    _rows->cell = nullptr;
    negative.UpdateList();
    Step(3);
    EXPECT_EQ(negative.LiveCellCount(), 0);
    // A missing template gets further than a negative count: no cell is made, but the list still
    // reports itself created.
    EXPECT_EQ(_rows->created, 1);
}

TEST_F(RecycleListViewTest, WrongAnchorsAreReportedAndStillBuild) {
    std::vector<std::string> errors;
    // The handler writes to the local `errors`, so it is removed before that vector goes out of
    // scope.
    const int handler = engine::Log::AddHandler([&errors](const engine::LogEntry& entry) {
        if (entry.level == engine::LogLevel::Error) {
            errors.push_back(entry.message);
        }
    });
    engine::SceneObject& delegateObject = engine::SceneObject::Create("Loose");
    Rows& rows = delegateObject.AddComponent<Rows>();
    // Centred anchors in place of a stretch along the top edge: the one thing that sets this
    // template apart from the default row.
    rows.cell = RowTemplate({0.5f, 0.5f}, {0.5f, 0.5f}, {100, 90});
    RecycleVerticalListView& list = Build<RecycleVerticalListView>(20, 0);
    // `Build` used its own delegate with correct anchors, so the single error comes from the
    // rebuild after this switch.
    ASSERT_TRUE(list.SetDelegate(rows));
    list.UpdateList();
    Step(3);
    engine::Log::RemoveHandler(handler);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("CellPrefab Anchors must be Stretch Top!"), std::string::npos);
    EXPECT_FALSE(list.UsedCells().empty());
}

TEST_F(RecycleListViewTest, TheHorizontalListRunsLeftToRight) {
    RecycleHorizontalListView& list =
        Build<RecycleHorizontalListView>(100, 0, true, RowTemplate({0, 0}, {0, 1}, {50, 0}));
    Rows& columns = *_rows;
    // Five columns of 50 plus a gap of 10 fill 300, and one is spare; the border is 0.
    EXPECT_EQ(list.TotalNumberOfCells(), 6) << "300 wide, 60 a column";
    EXPECT_FLOAT_EQ(list.GetScrollNormalizedPosition(), 0.0f);
    for (const auto& cell : list.UsedCells()) {
        auto* rect = cell.Cell->GetComponent<engine::RectTransform>();
        EXPECT_FLOAT_EQ(rect->OffsetMin().x, 60.0f * cell.Index);
    }
    engine::Vector2 at = _content->AnchoredPosition();
    // Columns run to the right, so the content moves left to show later ones. 600 pixels at 60 a
    // column puts column 10 first.
    _content->SetAnchoredPosition({at.x - 600.0f, at.y});
    Step();
    std::set<int> shown;
    for (const auto& cell : list.UsedCells()) {
        shown.insert(cell.Index);
    }
    EXPECT_EQ(*shown.begin(), 10);
    EXPECT_FALSE(columns.lastRefresh) << "columns brought in by scrolling are not a refresh";
    EXPECT_EQ(list.LiveCellCount(), 6);
}

}  // namespace
}  // namespace foundation
