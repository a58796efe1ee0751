/*
 * Drives an input field on a small test canvas, first by setting its text from code and then by
 * simulated typing and clicks. The fixture builds a backdrop, a field and its label, and listeners
 * append what the field reports to two vectors. The tests compare those vectors, the stored text
 * and the shown label, so they check both the result and how often it was announced.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestDriver.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/UiTestCanvas.h"

namespace engine {
namespace {

using testsupport::RectLayout;
using testsupport::UiTestCanvas;

class InputFieldTest : public testsupport::EngineTest {
protected:
    InputFieldTest() {
        SceneObject& back = UiTestCanvas::Widget("Back", UiTestCanvas::AddCanvas(), RectLayout::Stretched());
        // Off the backdrop's centre, where a press deselects it.
        SceneObject& field = UiTestCanvas::Widget("Email", back, {.position = {0, 50}, .size = {300, 50}});
        _field = &field.AddComponent<InputField>();
        _label = &UiTestCanvas::Element("Label", field).GetSceneObject().AddComponent<Text>();
        // Keeps the label out of raycasts, so a press lands on the field's own object.
        _label->SetRaycastTarget(false);
        _field->SetTextComponent(_label);
        _field->OnValueChanged().Add([this](const std::string& t) { _changes.push_back(t); });
        _field->OnEndEdit().Add([this](const std::string& t) { _ends.push_back(t); });
    }

    // Initialised before the constructor body runs, so it is in place when the widgets are built.
    UiTestCanvas _screen{400, 200};
    InputField* _field = nullptr;
    Text* _label = nullptr;
    std::vector<std::string> _changes;
    std::vector<std::string> _ends;
};

TEST_F(InputFieldTest, KeepsTextToTheLimitAndTheContentType) {
    struct Case {
        InputContentType type;
        int limit;
        const char* given;
        const char* kept;
    };
    // A limit of 0 means no limit. Filtering comes before cutting: the pin "12ab345" loses its
    // letters to give "12345", then keeps four characters. Cutting first would leave only "12".
    const Case cases[] = {
        {InputContentType::Standard, 5, "hello world", "hello"},
        {InputContentType::Standard, 3, "h\xC3\xA9llo", "h\xC3\xA9l"},  // characters, not bytes
        {InputContentType::Standard, 0, "one\nline\t", "oneline"},
        {InputContentType::IntegerNumber, 0, "-12-3a4", "-1234"},
        {InputContentType::DecimalNumber, 0, "-1.2.3", "-1.23"},
        {InputContentType::Alphanumeric, 0, "a_b c1!\xC3\xA9", "abc1"},
        {InputContentType::EmailAddress, 0, "me@@mail..org x", "me@mail.orgx"},
        {InputContentType::Pin, 4, "12ab345", "1234"},
    };
    for (const Case& c : cases) {
        // Empties the field so the last case's text is not refiltered when the type and limit
        // change.
        _field->SetTextWithoutNotify("");
        _field->SetContentType(c.type);
        _field->SetCharacterLimit(c.limit);
        _field->SetText(c.given);
        EXPECT_EQ(_field->GetText(), c.kept) << c.given;
    }
    EXPECT_EQ(_label->GetText(), "****") << "a pin shows masked";

    // The loop's own changes were recorded too. The last case leaves "1234" as a pin with limit 4,
    // which the next checks build on.
    _changes.clear();
    _field->SetText("1234");
    EXPECT_TRUE(_changes.empty()) << "the same text is no change";
    _field->SetCharacterLimit(2);
    EXPECT_EQ(_changes, (std::vector<std::string>{"12"})) << "a lower limit cuts the text as typing would";
}

TEST_F(InputFieldTest, TypingEditsUntilReturnOrAnotherPress) {
    _field->SetCharacterLimit(4);
    UiTestDriver driver(GetEngine());
    ASSERT_TRUE(driver.Type("Canvas/Back/Email", "abcdef"));
    EXPECT_EQ(_field->GetText(), "abcd");
    // Six typed characters give one change, already cut to the limit.
    EXPECT_EQ(_changes, (std::vector<std::string>{"abcd"}));
    EXPECT_EQ(_ends, (std::vector<std::string>{"abcd"}));
    EXPECT_FALSE(_field->IsFocused());
    EXPECT_EQ(_label->GetText(), "abcd");

    // Passing false leaves the field focused, so the key tap below still edits it.
    ASSERT_TRUE(driver.Type("Canvas/Back/Email", "", false));
    Input::QueueKeyTap(KeyCode::Backspace);
    Step();
    EXPECT_EQ(_field->GetText(), "abc");
    EXPECT_TRUE(_field->IsFocused());

    // The click hits the backdrop at y 100, below the field's span of 125 to 175, and so ends the
    // edit with "abc".
    driver.Click("Canvas/Back");
    EXPECT_FALSE(_field->IsFocused());
    EXPECT_EQ(EventSystem::CurrentSelectedGameObject(), nullptr);
    EXPECT_EQ(_ends, (std::vector<std::string>{"abcd", "abc"}));

    _field->SetInteractable(false);
    // Starts capturing here, so the count covers only the refused typing.
    LogCapture log;
    EXPECT_FALSE(driver.Type("Canvas/Back/Email", "x"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(_field->GetText(), "abc");
}

}  // namespace
}  // namespace engine
