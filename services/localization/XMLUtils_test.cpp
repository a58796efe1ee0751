/*
 * Feeds IsXMLValid whole texts that it must accept or refuse, and counts logged errors to show
 * that a pass is silent. The accepted list includes texts that break after their first node.
 */
#include "services/localization/XMLUtils.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace localization {
namespace {

TEST(XMLUtilsTest, OnlyTheFirstNodeIsRead) {
    engine::LogCapture log;
    for (const char* valid :
         {"<r/>", "<r><e name=\"a\">b</e></r>", "<?xml version=\"1.0\" encoding=\"utf-8\"?><r/>", "\xEF\xBB\xBF<r/>",
          "  \n<r a='1' b=\"2\">", "<!-- texts --><r/>", "<r>starts well, breaks later<"}) {
        EXPECT_TRUE(XMLUtils::IsXMLValid(valid)) << valid;
    }
    // Checked before the refused texts run, since the same capture goes on counting through them.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    const char* invalid[] = {"",
                             "   ",
                             "<!DOCTYPE html><html><body>Server down</body></html>",
                             "<html",
                             "Service Unavailable",
                             "{\"texts\": []}",
                             "<r a=1>",
                             "<r a=\"1\"b=\"2\">",
                             "<?xml encoding=\"utf-8\"?><r/>",
                             "<!-- never closed <r/>",
                             "< r/>"};
    for (const char* text : invalid) {
        EXPECT_FALSE(XMLUtils::IsXMLValid(text)) << text;
    }
    // Each refused text logs exactly one error, so the total equals the length of the list.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), static_cast<int>(std::size(invalid)));
}

}  // namespace
}  // namespace localization
