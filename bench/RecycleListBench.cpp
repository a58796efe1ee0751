// A recycling list of 1,000 rows scrolled by a few pixels each frame, as a finger drags it:
// rows leave the window, go back to the pool and come in again at the other end. Target: the
// list adds no heap allocation to a scrolling frame, whatever the length of the list. The
// "list" 0 variant scrolls the same view and content without the list: what the engine's
// layout and scroll view cost on their own.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/AllocationCounter.h"
#include "bench/BenchWorld.h"
#include "engine/assets/Template.h"
#include "engine/core/EngineTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/FoundationTypes.h"
#include "foundation/uiutils/RecycleVerticalListView.h"

namespace bench {
namespace {

class Rows : public engine::Component, public foundation::IRecycleVerticalListViewDelegate {
public:
    int GetNumOfCells() override { return 1000; }
    std::shared_ptr<engine::Template> GetCellPrefab() override { return cell; }
    void OnBeforeRemoveCell(engine::SceneObject&, int) override {}
    void OnBeforeDestroyViewableCell(engine::SceneObject&, int) override {}
    void OnListCreated() override {}
    void PopulateEachCell(engine::SceneObject&, int index, bool) override { last = index; }
    float GetCellDistance() override { return 10.0f; }

    std::shared_ptr<engine::Template> cell = std::make_shared<engine::Template>(nlohmann::json::parse(
        R"({"name": "Row", "components": [{"type": "RectTransform",
            "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "sizeDelta": [0, 90]}}]})"));
    int last = 0;
};

engine::RectTransform& Rect(engine::SceneObject& object, engine::Vector2 min, engine::Vector2 max,
                            engine::Vector2 size) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin(min);
    rect.SetAnchorMax(max);
    rect.SetSizeDelta(size);
    return rect;
}

void BM_RecycleListScrollFrame(benchmark::State& state) {
    const bool withList = state.range(0) != 0;
    BenchWorld world;
    engine::RegisterEngineTypes();
    foundation::RegisterFoundationTypes();
    engine::SceneObject& canvas = engine::SceneObject::Create("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::SceneObject& view = engine::SceneObject::Create("List", &canvas.GetTransform());
    Rect(view, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 500});
    engine::SceneObject& contentObject = engine::SceneObject::Create("Content", &view.GetTransform());
    engine::RectTransform& content = Rect(contentObject, {0, 1}, {1, 1}, {0, 500});
    engine::SceneObject& rowsObject = engine::SceneObject::Create("Rows");
    rowsObject.AddComponent<Rows>();
    view.SetActive(false);
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetHorizontal(false);
    scroll.SetMovementType(engine::ScrollMovementType::Unrestricted);
    foundation::RecycleVerticalListView* list = nullptr;
    if (withList) {
        list = &view.AddComponent<foundation::RecycleVerticalListView>();
        list->_contentRecTransform = &content;
        list->_extraBorderCells = 2;
        list->_component = rowsObject;
    } else {
        content.SetSizeDelta({0, 99990});
    }
    view.SetActive(true);
    world.Step(3);
    // One pass down the list and back warms every buffer of the scrolling frame.
    float step = 7.0f;
    auto scrollOnce = [&] {
        engine::Vector2 at = content.AnchoredPosition();
        if (at.y + step > 99000.0f || at.y + step < 0.0f) {
            step = -step;
        }
        content.SetAnchoredPosition({at.x, at.y + step});
        world.GetEngine().Step();
    };
    for (int i = 0; i < 30000; ++i) {
        scrollOnce();
    }
    world.TraceOneFrameWhenAsked();
    AllocationScope allocations;
    for (auto _ : state) {
        scrollOnce();
    }
    auto allocationCount = static_cast<double>(allocations.Count());
    state.counters["allocs/frame"] = benchmark::Counter(allocationCount, benchmark::Counter::kAvgIterations);
    state.counters["cells"] = list != nullptr ? static_cast<double>(list->LiveCellCount()) : 0.0;
}

}  // namespace

BENCHMARK(BM_RecycleListScrollFrame)->ArgName("list")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace bench
