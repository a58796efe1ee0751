/*
 * Tests the lobby client against the local server that the AccountServerTest fixture provides. The
 * body is checked as exact text without sending anything; the other tests sign in for a token, run
 * AllocatePlayer to its end and look at the result, the log or the exception. Result() rethrows
 * what the task threw, which is why the refusals are caught around it.
 */
#include "account/lobby/LobbyClient.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "account/AccountServerTest.h"
#include "engine/core/Log.h"

namespace account {
namespace {

using testing::AccountServerTest;

class LobbyClientTest : public AccountServerTest {};

TEST_F(LobbyClientTest, TheDestinationIsTheUserElseTheRoomAndEveryValueIsEscaped) {
    LobbyClient client;
    EXPECT_EQ(client.AllocationBody("t", "", "r", true),
              R"({"userToken":"t","gameServerProtocolVersion":"0.0.1","destinationRoomId":"r","isPrivate":"True"})");
    // With both ids given the room is dropped altogether, not sent as a second choice.
    EXPECT_EQ(client.AllocationBody("t", "u", "r", false),
              R"({"userToken":"t","gameServerProtocolVersion":"0.0.1","destinationUserId":"u","isPrivate":"False"})");
    EXPECT_EQ(client.AllocationBody("t", "", "", false),
              R"({"userToken":"t","gameServerProtocolVersion":"0.0.1","isPrivate":"False"})");
    // The token holds quotes and what looks like a second isPrivate member. Parsed back, it must
    // still be one string and leave the real isPrivate at "False".
    nlohmann::json injected = nlohmann::json::parse(client.AllocationBody("t\",\"isPrivate\":\"True", "", "", false));
    EXPECT_EQ(injected["userToken"], "t\",\"isPrivate\":\"True");
    EXPECT_EQ(injected["isPrivate"], "False");
}

TEST_F(LobbyClientTest, AnAllocationAnswersTheGameServerAndLogsWhereItIs) {
    std::string token = _server.SignIn();
    engine::LogCapture log;
    LobbyClient client;
    PlayerAllocationResponse allocation = Run(client.AllocatePlayer(token, "", "room-1", true)).Result();
    EXPECT_TRUE(allocation.successful);
    EXPECT_EQ(allocation.gameServerPort, 7780);
    // Port, UDP port, engine and type appear in this fixed order, so the line also shows that the
    // two ports are not swapped.
    EXPECT_EQ(log.Count("Server IP: 127.0.0.1:7780 - 7781 - tessaly - runner"), 1);
    EXPECT_EQ(log.Count("Server ID: local-game-server"), 1);
    // back() is the latest request, so this holds only while the allocation is the last thing
    // sent.
    EXPECT_EQ(Requests().back().Header("Content-Type"), "application/json");
}

TEST_F(LobbyClientTest, RefusalsAndErrorStatusesFailTheTask) {
    std::string token = _server.SignIn();
    LobbyClient client;
    try {
        Run(client.AllocatePlayer(token, "nobody-online", "", false)).Result();
        // Reached only when nothing was thrown; without it the test would pass with its check in
        // the catch block never run.
        ADD_FAILURE() << "the destination is not online";
    } catch (const PlayerAllocationException& error) {
        EXPECT_STREQ(error.what(), "Cannot connect to destination user (are they online?)");
    }
    EXPECT_EQ(PlayerAllocationException::MessageFor("NO_AVAILABLE_SLOT"), "No slot available");
    EXPECT_EQ(PlayerAllocationException::MessageFor("SOMETHING_NEW"), "Unknown error");
    try {
        Run(client.AllocatePlayer("not-a-token", "", "", false)).Result();
        ADD_FAILURE() << "an unknown token is refused";
    } catch (const LobbyWebRequestException& error) {
        // The refusal of the token comes as an HTTP status, so it surfaces as the web exception
        // and not as PlayerAllocationException.
        EXPECT_EQ(error.Status(), 401);
    }
}

}  // namespace
}  // namespace account
