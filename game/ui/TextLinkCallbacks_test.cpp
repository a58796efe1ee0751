/*
 * Checks the link parser, the rule for opening targets, and the way a click is routed. The first
 * two are tested as static functions; for the third, Label builds a real label and ClickAt hands
 * it a pointer event. The outcome is read from the last opened address and from LinkClicked
 * listeners.
 */
#include "game/ui/TextLinkCallbacks.h"

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Settings.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

class TextLinkCallbacksTest : public testsupport::EngineTest {
protected:
    TextLinkCallbacksTest() {
        engine::RegisterEngineTypes();
        // The space after the comma and the capital E make the lookups depend on trimming and on
        // ignoring case.
        engine::Settings::Set("text_links.allowed_hosts", "help.example.org, Example.org");
    }

    // A label 100 pixels wide whose only text is one link, so any click on it hits the link.
    TextLinkCallbacks& Label(const std::string& target) {
        engine::SceneObject& object = engine::SceneObject::Create("Label");
        // The object stays inactive until its text is set, because Awake reads the markup once and
        // a label without text would yield no links.
        object.SetActive(false);
        auto& rect = object.AddComponent<engine::RectTransform>();
        // Zero anchors and pivot put the label's corner at the origin, so x from 0 to 100 and y
        // from 0 to 20 lie on it.
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({100, 20});
        object.AddComponent<engine::Text>().SetText("<link=\"" + target + "\">read me</link>");
        auto& links = object.AddComponent<TextLinkCallbacks>();
        object.SetActive(true);
        return links;
    }
    static void ClickAt(TextLinkCallbacks& links, float x) {
        engine::PointerEventData click;
        // The height of 10 is halfway up the 20 pixel label, so x alone decides whether the click
        // hits.
        click.position = {x, 10};
        links.OnPointerClick(click);
    }
};

TEST_F(TextLinkCallbacksTest, TheMarkupLeavesTheVisibleTextAndItsLinks) {
    std::vector<TextLink> links;
    // "Read " takes 5 characters and "the terms" 9, giving [5, 14). " and " adds 5, so the second
    // link starts at 19 and its three characters end at 22.
    EXPECT_EQ(TextLinkCallbacks::ParseLinks("Read <link=\"terms\">the terms</link> and <link=\"https://x\">más</link>.", &links),
              "Read the terms and más.");
    ASSERT_EQ(links.size(), 2U);
    EXPECT_EQ(links[0].id, "terms");
    EXPECT_EQ(links[0].text, "the terms");
    EXPECT_EQ(links[0].begin, 5U);
    EXPECT_EQ(links[0].end, 14U);
    EXPECT_EQ(links[1].begin, 19U);
    EXPECT_EQ(links[1].end, 22U) << "characters, not bytes";
    // Without a closing tag the text comes back as written.
    EXPECT_EQ(TextLinkCallbacks::ParseLinks("broken <link=\"x\">open", &links), "broken <link=\"x\">open");
}

TEST_F(TextLinkCallbacksTest, OnlyHttpsAndMailtoToAnAllowedHostOpenDirectly) {
    struct Case {
        const char* target;
        bool opens;
    };
    // Several refused targets contain an allowed host in the wrong place: before an @, as the
    // front part of a longer host name, or as the first of two mail addresses. Others fail on the
    // scheme, a port that is not a number, or a space.
    for (const Case& c : {Case{"https://help.example.org/terms", true}, Case{"HTTPS://EXAMPLE.ORG", true},
                          Case{"https://help.example.org:443/a?b#c", true}, Case{"mailto:desk@example.org", true},
                          Case{"mailto:desk@example.org?subject=Hi", true}, Case{"http://help.example.org/terms", false},
                          Case{"https://evil.example.net/", false}, Case{"https://help.example.org@evil.example.net/", false},
                          Case{"https://help.example.org.evil.example.net/", false}, Case{"https://help.example.org:x/", false},
                          Case{"mailto:a@example.org,b@evil.example.net", false}, Case{"javascript:alert(1)", false},
                          Case{"file:///etc/passwd", false}, Case{"terms", false}, Case{"https://help.example.org/a b", false},
                          Case{"", false}}) {
        EXPECT_EQ(TextLinkCallbacks::MayOpen(c.target), c.opens) << c.target;
    }
}

TEST_F(TextLinkCallbacksTest, AnAllowedAddressOpensAndEveryOtherLinkIsReported) {
    TextLinkCallbacks& url = Label("https://help.example.org/terms");
    int reported = 0;
    url.LinkClicked().Add([&reported](const TextLink&) { ++reported; });
    ClickAt(url, 50);
    EXPECT_EQ(engine::Application::LastOpenedURL(), "https://help.example.org/terms") << "opened as written";
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(url.GetSceneObject().GetComponent<engine::Text>()->GetText(), "read me");

    // "terms" has neither accepted scheme, so it goes to the listener, which lets a game use its
    // own link names.
    TextLinkCallbacks& relative = Label("terms");
    std::string clicked;
    relative.LinkClicked().Add([&clicked](const TextLink& link) { clicked = link.id; });
    ClickAt(relative, 50);
    EXPECT_EQ(clicked, "terms");

    TextLinkCallbacks& foreign = Label("https://evil.example.net/");
    foreign.LinkClicked().Add([&clicked](const TextLink& link) { clicked = link.id; });
    ClickAt(foreign, 50);
    EXPECT_EQ(clicked, "https://evil.example.net/") << "a host not allowed is only reported";
    // Still the first label's address, which shows that the refused link opened nothing.
    EXPECT_EQ(engine::Application::LastOpenedURL(), "https://help.example.org/terms");

    TextLinkCallbacks& manual = Label("https://help.example.org/other");
    // The host is allowed here, so the switch alone sends this link to the listener.
    manual._automaticallyHandleUrls = false;
    manual.LinkClicked().Add([&clicked](const TextLink& link) { clicked = link.id; });
    ClickAt(manual, 50);
    EXPECT_EQ(clicked, "https://help.example.org/other");
    // 150 lies past the right edge at 100, so no link is found.
    ClickAt(manual, 150);
    EXPECT_EQ(engine::Application::LastOpenedURL(), "https://help.example.org/terms") << "a click beside the label";
}

}  // namespace
}  // namespace game
