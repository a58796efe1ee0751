/*
 * Builds a two-button question on a canvas of its own and keeps at most one at a time. The buttons
 * pass yes or no to StoreSdk::AnswerQuestion, which takes the question down and goes on with the
 * purchase. The canvas reference and the question text are function statics that Show and Hide
 * change together.
 */
#include "sdk/store/StoreQuestion.h"

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/store/StoreSdk.h"

namespace sdk {
namespace {

engine::Ref<engine::SceneObject>& Current() {
    static engine::Ref<engine::SceneObject> current;
    return current;
}

std::string& Shown() {
    static std::string shown;
    return shown;
}

engine::SceneObject& Label(engine::SceneObject& parent, const std::string& text, int size) {
    engine::SceneObject& label = engine::SceneObject::Create("Label", &parent.GetTransform());
    auto& rect = label.AddComponent<engine::RectTransform>();
    // Anchors at 0 and 1 with a zero size delta stretch the text area over the whole canvas or
    // button it sits on.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    auto& content = label.AddComponent<engine::Text>();
    content.SetText(text);
    content.SetFontSize(size);
    content.SetAlignment(engine::TextAnchor::MiddleCenter);
    content.SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
    return label;
}

void AddButton(engine::SceneObject& canvas, const char* name, float x, bool yes) {
    engine::SceneObject& button = engine::SceneObject::Create(name, &canvas.GetTransform());
    auto& rect = button.AddComponent<engine::RectTransform>();
    // Both anchors are one point, so the size delta is the button's full size. Offsets of -170 and
    // 170 put the two buttons 340 apart, and a width of 260 leaves a gap of 80 between them.
    rect.SetAnchorMin({0.5f, 0.35f});
    rect.SetAnchorMax({0.5f, 0.35f});
    rect.SetSizeDelta({260, 110});
    rect.SetAnchoredPosition({x, 0});
    button.AddComponent<engine::Image>().SetColor(yes ? engine::Color(0.18f, 0.55f, 0.3f, 1.0f)
                                                      : engine::Color(0.45f, 0.2f, 0.2f, 1.0f));
    button.AddComponent<engine::Button>().OnClick().Add([yes] { StoreSdk::AnswerQuestion(yes); });
    Label(button, name, 44);
}

}  // namespace

void StoreQuestion::Show(const std::string& question) {
    Hide();
    engine::SceneObject& canvas = engine::SceneObject::Create("StoreQuestion");
    // Keeps a scene change from removing a question whose purchase still waits for an answer.
    engine::SceneManager::DontDestroyOnLoad(canvas);
    canvas.AddComponent<engine::Canvas>().SetSortingOrder(1100);
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Image>().SetColor(engine::Color(0.06f, 0.07f, 0.1f, 0.92f));
    Label(canvas, question, 52);
    AddButton(canvas, "Yes", -170, true);
    AddButton(canvas, "No", 170, false);
    Current() = &canvas;
    Shown() = question;
}

void StoreQuestion::Hide() {
    // Get gives null when no canvas is set, so Show can call this before the first question.
    if (engine::SceneObject* current = Current().Get()) {
        engine::Destroy(*current);
    }
    Current().Reset();
    Shown().clear();
}

bool StoreQuestion::IsShowing() {
    return static_cast<bool>(Current());
}

std::string StoreQuestion::Question() {
    return IsShowing() ? Shown() : std::string();
}

}  // namespace sdk
