/*
 * Drives the deep-link code end to end: a link is installed in the deep-link SDK, the manager
 * fetches it through its plugin, and the tests look at the resulting state or the last opened
 * page. Tables of links cover query splitting, the host allow-list and exact name matching. The
 * last test covers an empty link, a malformed one and an uninstalled SDK.
 */
#include "game/ui/deeplink/UrlSchemeManager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Settings.h"
#include "game/ui/deeplink/UriExtensions.h"
#include "sdk/deeplink/DeepLinkSdk.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

// The manager's state is static and outlives a test, so it is reset both before and after each
// one.
class DeepLinkTest : public testsupport::EngineTest {
protected:
    DeepLinkTest() {
        UrlSchemeManager::Reset();
        // The capitals and the space after the comma are deliberate: the second host matches only
        // if entries are trimmed and compared without regard to case.
        engine::Settings::Set("deep_links.allowed_hosts", "tessaly.example, News.Tessaly.Example");
    }
    ~DeepLinkTest() override {
        sdk::DeepLinkSdk::Uninstall();
        UrlSchemeManager::Reset();
    }

    static void Launch(const std::string& link) { sdk::DeepLinkSdk::Install(link); }
};

// Shows which pieces survive: "a=b=c" has three parts and is dropped, the later "a" replaces the
// first, and "%26" stays as written instead of splitting the value.
TEST_F(DeepLinkTest, QueryParametersAreSplitBeforeAnyDecoding) {
    struct Case {
        const char* link;
        UrlSchemeManager::Parameters expected;
    } cases[] = {
        {"tessaly://open?a=b&c=d", {{"a", "b"}, {"c", "d"}}},
        {"tessaly://open?a=b=c&d=", {{"d", ""}}},
        {"tessaly://open?a=1&a=2&&x", {{"a", "2"}}},
        {"tessaly://open?u=https://x.example/p?q=1", {}},
        {"tessaly://open?u=%41%26b#frag=1", {{"u", "%41%26b"}}},
        {"tessaly://open", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UriExtensions::QueryParameters(Uri::Parse(c.link)), c.expected) << c.link;
    }
    EXPECT_THROW(Uri::Parse("not a link"), std::invalid_argument);
    EXPECT_THROW(Uri::Parse("/relative?x=1"), std::invalid_argument);
}

// Covers near misses of an allowed host, such as the allowed name used as a prefix or as the user
// part, along with other schemes.
TEST_F(DeepLinkTest, OnlyHttpsPagesOfAllowedHostsAreOpened) {
    struct Case {
        const char* urlToOpen;
        bool opens;
    } cases[] = {
        {"https://tessaly.example/news", true},
        {"https://news.tessaly.example:443/a", true},
        {"https://TESSALY.example", true},
        {"http://tessaly.example/news", false},
        {"https://evil.example/", false},
        {"https://tessaly.example.evil.example/", false},
        {"https://tessaly.example@evil.example/", false},
        {"https:\\\\evil.example\\tessaly.example", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"intent://tessaly.example#Intent;end", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // A marker page is opened first, so a refused link is recognised by the marker still being
        // the last page.
        engine::Application::OpenURL("about:blank");
        // The address goes in unescaped, so the outer link's own parsing applies to it:
        // "#Intent;end" is cut off as a fragment, and what remains is refused for its scheme.
        Launch(std::string("tessaly://open?trigger=openUrl&urlToOpen=") + c.urlToOpen);
        UrlSchemeManager::ResolveUrlSchemeIfAvailable();
        EXPECT_EQ(engine::Application::LastOpenedURL() != "about:blank", c.opens) << c.urlToOpen;
    }
}

// The first two links differ only in the trigger: both set the app, but the user id is given only
// with "trigger=fromApp".
TEST_F(DeepLinkTest, TriggersAndAppsAreMatchedExactly) {
    struct Case {
        const char* link;
        OpenFromApps app;
        std::optional<std::string> userId;
        bool forceLogout;
    } cases[] = {
        {"tessaly://open?app=quillmoor&userId=42", OpenFromApps::Quillmoor, std::nullopt, false},
        {"tessaly://open?trigger=fromApp&app=quillmoor&userId=42", OpenFromApps::Quillmoor, "42", false},
        {"tessaly://open?trigger=FromApp&app=quillmoor&userId=42", OpenFromApps::noApp, std::nullopt, false},
        {"tessaly://open?trigger=fromApp&app=Quillmoor&userId=42", OpenFromApps::noApp, std::nullopt, false},
        {"tessaly://open?trigger=fromApp&app=quillmoor", OpenFromApps::Quillmoor, std::nullopt, false},
        {"tessaly://open?action=ForceLogout", OpenFromApps::noApp, std::nullopt, true},
        {"tessaly://open?action=forcelogout", OpenFromApps::noApp, std::nullopt, false},
    };
    for (const Case& c : cases) {
        // Without this, a link that is ignored would still show the app set by the case before it.
        UrlSchemeManager::Reset();
        Launch(c.link);
        UrlSchemeManager::ResolveUrlSchemeIfAvailable();
        EXPECT_EQ(UrlSchemeManager::App(), c.app) << c.link;
        EXPECT_EQ(UrlSchemeManager::GetQuillmoorOpenUserId(), c.userId) << c.link;
        EXPECT_EQ(UrlSchemeManager::NeedToForceLogout(), c.forceLogout) << c.link;
    }
}

TEST_F(DeepLinkTest, NoLinkOrABrokenOneGivesNothing) {
    Launch("");
    UrlSchemeManager::ResolveUrlSchemeIfAvailable();
    EXPECT_TRUE(UrlSchemeManager::HasLoggedAppOpenedEventOnce());
    EXPECT_EQ(UrlSchemeManager::UrlQueryParameters(), std::nullopt);

    Launch("no scheme here?action=ForceLogout");
    // The same malformed link throws on the resolving path, while the query function below reports
    // false.
    EXPECT_THROW(UrlSchemeManager::ResolveUrlSchemeIfAvailable(), std::invalid_argument);
    EXPECT_FALSE(UrlSchemeManager::NeedToForceLogout());

    // With the SDK removed, the lookup must still end in none rather than an exception.
    sdk::DeepLinkSdk::Uninstall();
    EXPECT_EQ(UrlSchemeManager::GetQuillmoorOpenUserId(), std::nullopt) << "no plugin on the bridge";
}

}  // namespace
}  // namespace game
