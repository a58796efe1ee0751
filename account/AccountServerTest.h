#pragma once
// What the account tests share: an engine per test, the local services on 127.0.0.1 with the
// game's settings pointed at them, and a way to run one of the client's tasks to its end.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "engine/tasks/Task.h"
#include "engine/tasks/TaskHandle.h"
#include "server/RequestLog.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LocalServer.h"
#include "tests/support/TestHttpServer.h"  // StepUntil

namespace account::testing {

class AccountServerTest : public testsupport::EngineTest {
protected:
    AccountServerTest() { _server.PointSettingsHere(); }

    // Runs the task's frames until it ends (within `limit` of real time) and answers its
    // handle, to read the result or the failure from.
    template <class T>
    engine::TaskHandle<T> Run(engine::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(15)) {
        engine::TaskHandle<T> handle = engine::Start(std::move(task));
        EXPECT_TRUE(testsupport::StepUntil(
            GetEngine(), [&handle] { return handle.IsDone(); }, limit));
        return handle;
    }

    // Runs the task and answers the exception it failed with, rethrown for EXPECT_THROW.
    template <class T>
    void RunAndRethrow(engine::Task<T> task) {
        engine::TaskHandle<T> handle = Run(std::move(task));
        handle.Result();
    }

    std::vector<server::LoggedRequest> Requests() { return _server.Services().Requests().Entries(); }
    void ClearRequests() { _server.Services().Requests().Clear(); }

    testsupport::LocalServer _server;
};

}  // namespace account::testing
