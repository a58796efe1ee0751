/*
 * Drives EventSystem against small canvases and checks what reaches the handlers. The first test
 * asks RaycastAt directly; the others click or drag through UiTestDriver and then compare the
 * journal or the click count. Recorders on different objects append to the one journal the fixture
 * owns, so an expected journal fixes the order of events across objects too. Journal and count add
 * up within a test, so the journal is cleared before a second gesture is checked.
 */
#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Settings.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTestDriver.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiTestCanvas.h"

namespace engine {
namespace {

using testsupport::UiTestCanvas;

using Journal = std::vector<std::string>;

// Writes every pointer event it gets into the journal.
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    // Must be set before the first event arrives, since Note writes through it; Record does that.
    Journal* journal = nullptr;

    void OnPointerEnter(PointerEventData&) override { Note("enter"); }
    void OnPointerExit(PointerEventData&) override { Note("exit"); }
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData& e) override {
        // Button and pointer go in as numbers, so the journal tells a touch (button 0, pointer 0)
        // from a right mouse click (button 1, pointer -2).
        Note("click button " + std::to_string(static_cast<int>(e.button)) + " pointer " + std::to_string(e.pointerId));
    }

protected:
    void Note(const std::string& what) { journal->push_back(what + " " + GetSceneObject().Name()); }
};

// Kept apart from Recorder because the drag handler is searched for upwards by interface: were a
// plain Recorder a drag handler, Row would take the drag itself and List would get none.
class DragRecorder : public Recorder, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
};

class EventSystemTest : public testsupport::EngineTest {
protected:
    // The overlay test loads scenes that name components by type, so the types are registered
    // before a test body runs.
    EventSystemTest() { RegisterEngineTypes(); }

    // A centred image of `size` with its centre offset by `at`.
    static SceneObject& Widget(const char* name, SceneObject& parent, Vector2 at, Vector2 size) {
        return UiTestCanvas::Widget(name, parent, {.position = at, .size = size});
    }

    template <class T = Recorder>
    T& Record(SceneObject& o) {
        T& r = o.AddComponent<T>();
        r.journal = &_journal;
        return r;
    }

    std::string Hit(Vector2 at) {
        SceneObject* hit = EventSystem::RaycastAt(at);
        return hit != nullptr ? hit->Name() : "";
    }

    // The centre is (200, 400) and widget offsets count from it: Banner at {0, 300} with height
    // 100 spans y 650 to 750.
    UiTestCanvas _screen{400, 800};
    Journal _journal;
    int _clicks = 0;
};

TEST_F(EventSystemTest, RaycastFindsTheTopmostGraphicThatTakesThePointer) {
    SceneObject& low = UiTestCanvas::AddCanvas("Low", 5);
    SceneObject& high = UiTestCanvas::AddCanvas("High", 6);
    Widget("Back", low, {}, {400, 800});
    Widget("Front", low, {}, {100, 100});
    Widget("Banner", high, {0, 300}, {400, 100});
    SceneObject& glass = Widget("Glass", high, {0, -300}, {400, 100});
    glass.GetComponent<Image>()->SetRaycastTarget(false);
    SceneObject& ghost = Widget("Ghost", high, {150, 0}, {100, 100});
    ghost.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    SceneObject& hidden = Widget("Hidden", high, {-150, 0}, {100, 100});
    hidden.SetActive(false);

    struct Case {
        Vector2 at;
        const char* hit;
    };
    // Glass, Ghost and Hidden each contain their point and would win it but for one property.
    // Ghost spans x 300 to 400 and so contains (350, 400), while Front ends at x 250, which leaves
    // Back as the hit.
    const Case cases[] = {
        {{200, 400}, "Front"},   // later sibling over the full-screen back
        {{200, 700}, "Banner"},  // higher sort order over everything
        {{200, 100}, "Back"},    // not a raycast target: the pointer passes through
        {{350, 400}, "Back"},    // under a group that lets raycasts through
        {{50, 400}, "Back"},     // inactive
        {{500, 400}, ""},        // off the screen
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Hit(c.at), c.hit) << c.at.x << "," << c.at.y;
    }

    // Order 7 lifts Low over High at 6. Front spans only y 350 to 450, so at y 700 it is Back that
    // covers Banner.
    low.GetComponent<Canvas>()->SetSortingOrder(7);
    EXPECT_EQ(Hit({200, 700}), "Back");
}

TEST_F(EventSystemTest, ClickReachesTheHandlerAboveTheGraphicWithItsButtonAndPointer) {
    SceneObject& canvas = UiTestCanvas::AddCanvas("Canvas", 0);
    SceneObject& play = Widget("Play", canvas, {}, {200, 100});
    // The recorder sits on Play, not on Label, so the journal shows events climbing from the
    // graphic hit to the handler.
    Record(play);
    Button& button = play.AddComponent<Button>();
    button.OnClick().Add([this] { ++_clicks; });
    Widget("Label", play, {}, {100, 50});  // the graphic actually hit

    UiTestDriver driver(GetEngine());
    EXPECT_TRUE(driver.Click("Canvas/Play/Label"));
    // A touch (the mouse's primary button stands for finger 0) enters on press, exits on release.
    EXPECT_EQ(_journal, (Journal{"enter Play", "down Play", "up Play", "click button 0 pointer 0 Play", "exit Play"}));
    EXPECT_EQ(_clicks, 1);

    _journal.clear();
    EXPECT_TRUE(driver.Click("Canvas/Play", PointerButton::Right));
    EXPECT_EQ(_journal, (Journal{"down Play", "up Play", "click button 1 pointer -2 Play"}));
    EXPECT_EQ(_clicks, 1) << "a button only answers the primary button";

    play.AddComponent<CanvasGroup>().SetInteractable(false);
    // The driver still reports success: the group stops interaction but not raycasts, so only the
    // count shows the refusal.
    EXPECT_TRUE(driver.Click("Canvas/Play"));
    EXPECT_EQ(_clicks, 1) << "a button under a non-interactable group takes no click";
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndCancelsThePressBelow) {
    SceneObject& canvas = UiTestCanvas::AddCanvas("Canvas", 0);
    SceneObject& list = Widget("List", canvas, {}, {400, 800});
    Record<DragRecorder>(list);
    SceneObject& row = Widget("Row", list, {}, {400, 100});
    Record(row);

    UiTestDriver driver(GetEngine());
    ASSERT_TRUE(driver.Drag("Canvas/List/Row", {0, 90}, 3));
    // The drag goes to List while Row was pressed, so Row gets its up right after the begin, and
    // no click. The 90 pixel move ends beyond Row's half height of 50 but inside List's 400, hence
    // exit Row midway and exit List only at the release.
    EXPECT_EQ(_journal, (Journal{"enter Row", "enter List", "down Row", "begin List", "up Row", "drag List",
                                 "exit Row", "drag List", "drag List", "end List", "exit List"}));

    _journal.clear();
    // With 200 the whole 90 pixel move stays below the threshold, so Row keeps its press until the
    // release.
    EventSystem::SetPixelDragThreshold(200);
    ASSERT_TRUE(driver.Drag("Canvas/List/Row", {0, 90}, 3));
    EXPECT_EQ(_journal, (Journal{"enter Row", "enter List", "down Row", "exit Row", "up Row", "exit List"}))
        << "a move under the threshold is no drag, and a release off the row is no click";
}

TEST_F(EventSystemTest, AnOverlaySceneAboveBlocksThePointerWhereItDraws) {
    Assets::AddDocument("scenes/Menu", nlohmann::json::parse(R"({"type": "Scene", "objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
          {"name": "Run", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
            {"type": "Image", "fields": {"color": [0.2, 0.6, 1]}},
            {"type": "Button"}]}]}]})"));
    // Shade stretches over the whole overlay canvas and is fully transparent; alpha plays no part
    // in the raycast, so it still blocks what lies below.
    Assets::AddDocument("scenes/Waiting", nlohmann::json::parse(R"({"type": "Scene", "objects": [
        {"name": "Overlay", "components": [{"type": "Canvas", "fields": {"sortingOrder": 10}}, {"type": "RectTransform"}],
         "children": [{"name": "Shade", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "Image", "fields": {"color": [0, 0, 0, 0]}}]}]}]})"));
    SceneManager::LoadSceneNow("Menu");
    auto* run = UiTestDriver::Find("Canvas/Run")->GetComponent<Button>();
    ASSERT_NE(run, nullptr);
    run->OnClick().Add([this] { ++_clicks; });

    UiTestDriver driver(GetEngine());
    EXPECT_TRUE(driver.Click("Canvas/Run"));
    EXPECT_EQ(_clicks, 1);

    // Additive loading keeps Menu and its Run button, so the count stays at 1 because the pointer
    // is blocked, not because the button is gone.
    Scene& waiting = SceneManager::LoadSceneNow("Waiting", LoadSceneMode::Additive);
    EXPECT_FALSE(driver.Click("Canvas/Run"));
    EXPECT_EQ(_clicks, 1);

    SceneManager::UnloadScene(waiting);
    Step();  // unloads happen at the next frame
    EXPECT_TRUE(driver.Click("Canvas/Run"));
    EXPECT_EQ(_clicks, 2);
}

}  // namespace
}  // namespace engine
