/*
 * Exercises the text route through a running local server, with real files written into its texts
 * folder. One test follows the ETag across a change of content, the other tries paths that must
 * all end in 404.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/LocalServer.h"

namespace server {
namespace {

void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the whole text is on disk before
    // the next request reads it. Binary mode keeps the bytes as given.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(TextRoutesTest, ATextFileIsServedWithAnETagThatChangesWithTheFile) {
    testsupport::LocalServer server;
    std::filesystem::path file = server.Settings().textsDir / "production" / "pt.xml";
    Write(file, "<texts><text key=\"a\">um</text></texts>");

    testsupport::LocalAnswer head = server.Send("HEAD", "/texts/production/pt.xml");
    testsupport::LocalAnswer get = server.Send("GET", "/texts/production/pt.xml");
    EXPECT_EQ(head.status, 200);
    EXPECT_EQ(head.body, "");
    EXPECT_EQ(get.body, "<texts><text key=\"a\">um</text></texts>");
    EXPECT_FALSE(get.Header("ETag").empty());
    EXPECT_EQ(head.Header("ETag"), get.Header("ETag"));
    // A repeated request on the unchanged file must give the same tag, since it depends on the
    // bytes alone.
    EXPECT_EQ(server.Send("HEAD", "/texts/production/pt.xml").Header("ETag"), get.Header("ETag"));

    Write(file, "<texts><text key=\"a\">dois</text></texts>");
    EXPECT_NE(server.Send("HEAD", "/texts/production/pt.xml").Header("ETag"), get.Header("ETag"));
}

TEST(TextRoutesTest, NoRequestReachesAFileOutsideTheProductionFolder) {
    testsupport::LocalServer server;
    Write(server.Settings().textsDir / "secret.xml", "<secret/>");
    Write(server.DataDir() / "other.xml", "<other/>");
    // Without this folder the link could not be created.
    std::filesystem::create_directories(server.Settings().textsDir / "production");
    // The link's name passes the name pattern, so it is refused only because its resolved target
    // has another parent folder.
    std::filesystem::create_symlink(server.DataDir() / "other.xml",
                                    server.Settings().textsDir / "production" / "ln.xml");
    for (const char* target : {"/texts/production/../secret.xml", "/texts/production/%2e%2e%2fsecret.xml",
                               "/texts/production/..%2Fsecret.xml", "/texts/production/en.xml",
                               "/texts/production/ln.xml", "/texts/production/secret", "/texts/secret.xml"}) {
        testsupport::LocalAnswer answer = server.Send("GET", target);
        EXPECT_EQ(answer.status, 404) << target;
        EXPECT_EQ(answer.body.find("<secret/>"), std::string::npos) << target;
        EXPECT_EQ(answer.body.find("<other/>"), std::string::npos) << target;
    }
}

}  // namespace
}  // namespace server
