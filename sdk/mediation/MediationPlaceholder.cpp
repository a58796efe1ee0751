/*
 * Builds a full-screen ad canvas in code and takes it down again. Current() holds the canvas on
 * show, so Show replaces an earlier ad and IsShowing only asks that reference. Both ways out, the
 * button and the countdown in Update, go through MediationSdk::ClosePlaceholder, which hides the
 * canvas and schedules the close report. Calling Hide directly removes the canvas without a
 * report.
 */
#include "sdk/mediation/MediationPlaceholder.h"

#include "engine/core/Time.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/mediation/MediationSdk.h"

namespace sdk {

namespace {

engine::Ref<engine::SceneObject>& Current() {
    static engine::Ref<engine::SceneObject> current;
    return current;
}

// Anchors at opposite corners with no size delta make the object exactly as large as its parent.
engine::RectTransform& Stretch(engine::SceneObject& object) {
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    return rect;
}

void AddLabel(engine::SceneObject& parent, const std::string& text, int size) {
    engine::SceneObject& label = engine::SceneObject::Create("Label", &parent.GetTransform());
    Stretch(label);
    auto& content = label.AddComponent<engine::Text>();
    content.SetText(text);
    content.SetFontSize(size);
    content.SetAlignment(engine::TextAnchor::MiddleCenter);
    content.SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void AddCloseButton(engine::SceneObject& canvas) {
    engine::SceneObject& close = engine::SceneObject::Create("Close", &canvas.GetTransform());
    auto& rect = close.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({1, 1});
    rect.SetAnchorMax({1, 1});
    // Anchor and pivot share the top right corner, so the offset of -24 places the button's own
    // corner 24 units inside the canvas, and its 96 units run left and down from there.
    rect.SetPivot({1, 1});
    rect.SetSizeDelta({96, 96});
    rect.SetAnchoredPosition({-24, -24});
    close.AddComponent<engine::Image>().SetColor(engine::Color(0.25f, 0.25f, 0.28f, 1.0f));
    close.AddComponent<engine::Button>().OnClick().Add([] { MediationSdk::ClosePlaceholder(); });
    AddLabel(close, "X", 40);
}

}  // namespace

void MediationPlaceholder::Show(MediationFormat format, float seconds) {
    Hide();
    engine::SceneObject& canvas = engine::SceneObject::Create("MediationPlaceholderAd");
    engine::SceneManager::DontDestroyOnLoad(canvas);
    canvas.AddComponent<engine::Canvas>().SetSortingOrder(1000);
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Image>().SetColor(engine::Color(0.08f, 0.09f, 0.12f, 0.96f));
    bool rewarded = format == MediationFormat::RewardedVideo;
    AddLabel(canvas, rewarded ? "Rewarded ad (desktop placeholder)" : "Ad (desktop placeholder)", 48);
    AddCloseButton(canvas);
    canvas.AddComponent<MediationPlaceholder>()._remaining = seconds;
    Current() = &canvas;
}

void MediationPlaceholder::Hide() {
    if (engine::SceneObject* current = Current().Get()) {
        engine::Destroy(*current);
    }
    Current().Reset();
}

bool MediationPlaceholder::IsShowing() { return static_cast<bool>(Current()); }

void MediationPlaceholder::Update() {
    // Unscaled time keeps the countdown running whatever the game's time scale is.
    _remaining -= engine::Time::UnscaledDeltaTime();
    if (_remaining <= 0.0f) {
        MediationSdk::ClosePlaceholder();
    }
}

}  // namespace sdk
