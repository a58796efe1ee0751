// tessaly-server as scripts/play runs it: a free port announced on standard output, real
// answers there, settings taken from --set, and a clean stop on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <httplib.h>

#include "tests/support/TempDir.h"

namespace {

// The running program and the read end of its standard output; the defaults are what Launch
// returns when no pipe could be made.
struct Child {
    pid_t pid = -1;
    FILE* output = nullptr;
};

// Starts the program with its standard output on a pipe.
Child Launch(const std::string& dataDir) {
    int pipeEnds[2] = {-1, -1};
    if (pipe(pipeEnds) != 0) {
        return {};
    }
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execl(TESSALY_SERVER_EXECUTABLE, TESSALY_SERVER_EXECUTABLE, "--port", "0", "--data-dir", dataDir.c_str(),
              "--set", "server.max_body_bytes=2000", static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves without running the test process's exit
        // handlers or flushing its copied buffers.
        _exit(127);
    }
    // The parent must drop its write end, or fgets would never see the end of the stream if the
    // child died early.
    close(pipeEnds[1]);
    return {pid, fdopen(pipeEnds[0], "r")};
}

TEST(TessalyServerTest, AnnouncesItsPortAnswersThereAndStopsCleanlyOnSigterm) {
    testsupport::TempDir folder;
    Child child = Launch(folder.Path().string());
    ASSERT_GT(child.pid, 0);
    ASSERT_NE(child.output, nullptr);
    char line[256] = {};
    // Blocks until the program prints its line, which it does once the port is open, so no sleep
    // or retry is needed before the first request.
    ASSERT_NE(std::fgets(line, sizeof line, child.output), nullptr);
    int port = 0;
    ASSERT_EQ(std::sscanf(line, "listening on http://127.0.0.1:%d", &port), 1) << line;

    httplib::Client client("127.0.0.1", port);
    httplib::Result answer = client.Get("/v1/profiles");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 401);
    EXPECT_EQ(answer->body,
              R"({"statusCode":401,"status":"UNAUTHORIZED","description":"The bearer token is not valid"})");
    // 3000 bytes exceed the limit of 2000 that Launch passed on the command line.
    httplib::Result large = client.Post("/v1/profiles", std::string(3000, ' '), "application/json");
    ASSERT_TRUE(large);
    EXPECT_EQ(large->status, 413) << "the cap came from --set";

    kill(child.pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    // WIFEXITED is false for a process killed by a signal, so this holds only if the program took
    // the SIGTERM itself and returned 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::fclose(child.output);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "services.sqlite"));
}

}  // namespace
