/*
 * Writes damaged JSON files into the test's data folder and checks that the document reader
 * refuses each one, logging the reason once, and still accepts a file nested exactly to the limit.
 */
#include "engine/assets/Assets.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

class AssetsTest : public testsupport::EngineTest {
protected:
    // Makes PathOf resolve into the folder the test writes to.
    AssetsTest() { Settings::Set("assets_dir", DataDir().string()); }
    // The cache is static, so documents and failed keys would otherwise reach later tests.
    ~AssetsTest() override { Assets::Clear(); }
};

// A damaged document is refused once, with its file and the reason, and never crashes the
// reader however deep it nests.
TEST_F(AssetsTest, ADamagedDocumentIsRefusedOnceNamingItsFile) {
    struct Case {
        const char* key;
        std::string text;
        const char* reason;
    };
    const Case cases[] = {
        {"deep", R"({"type": "Scene", "objects": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "more than the limit of 64"},
        {"limit", "{\"a\": " + std::string(64, '[') + std::string(64, ']') + "}", "more than the limit of 64"},
        {"utf8", "{\"name\": \"\xff\xfe\"}", "UTF-8"},
        {"huge", R"({"objects": [1e400]})", "number overflow"},
        {"cut", R"({"objects": [)", "parse error"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Files::WriteAtomic(Assets::PathOf(c.key), c.text));
        LogCapture log;
        EXPECT_EQ(Assets::Document(c.key), nullptr) << c.key;
        // The second request is answered from the remembered failure, so the error count below
        // stays at 1.
        EXPECT_EQ(Assets::Document(c.key), nullptr) << c.key;
        EXPECT_EQ(log.Count(LogLevel::Error, Assets::PathOf(c.key).string()), 1) << c.key;
        EXPECT_EQ(log.Count(c.reason), 1) << c.key << ": " << (log.Entries().empty() ? "" : log.Entries()[0].message);
    }
    // The enclosing object counts as a level: 1 + 63 arrays is exactly 64, whereas "limit" above
    // reaches 65.
    ASSERT_TRUE(Files::WriteAtomic(Assets::PathOf("fits"), "{\"a\": " + std::string(63, '[') + std::string(63, ']') + "}"));
    EXPECT_NE(Assets::Document("fits"), nullptr);
}

}  // namespace
}  // namespace engine
