/*
 * Checks the array a native function receives and the way its answers travel back. A fake function
 * registered with the bridge stores each array in `received`; the test takes the callback object
 * names from there, sends messages to them as the native side would, and reads the outcome from
 * `journal`.
 */
#include "foundation/plugins/PluginiOS.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bridge/JavaException.h"
#include "engine/bridge/NativeBridge.h"
#include "tests/support/EngineFixture.h"

namespace foundation {
namespace {

// Makes the protected call methods public so that the test can call them directly.
class TestIosPlugin : public PluginiOS {
public:
    using PluginiOS::CallAsyncStaticMethod;
    using PluginiOS::CallAsyncStaticMethodWithStatusUpdate;
};

class PluginiOSTest : public testsupport::EngineTest {
protected:
    PluginiOSTest() {
        engine::NativeBridge::RegisterNativeFunction(
            "ostrelGetProduct", [this](const std::vector<std::string>& args) { received.push_back(args); });
    }

    std::vector<std::vector<std::string>> received;
    std::vector<std::string> journal;
};

TEST_F(PluginiOSTest, TheFunctionGetsOneTextArrayAndItsAnswerReachesTheCallbacks) {
    TestIosPlugin plugin;
    engine::NativeFunction getProduct("ostrelGetProduct");
    // Each callback writes its label before the text, so the journal shows which one ran and in
    // what order.
    auto note = [this](std::string label) {
        return [this, label](const std::string& text) { journal.push_back(label + ":" + text); };
    };
    plugin.CallAsyncStaticMethod(getProduct, note("ok"), note("err"), {"coins_100"});
    plugin.CallAsyncStaticMethodWithStatusUpdate(getProduct, note("ok2"), note("err2"), note("status"), {});
    ASSERT_EQ(received.size(), 2u);
    const std::string first = received[0].at(0);
    const std::string second = received[1].at(0);
    EXPECT_EQ(received[0], (std::vector<std::string>{first, "OnSuccess", "OnError", "coins_100"}));
    EXPECT_EQ(received[1], (std::vector<std::string>{second, "OnSuccess", "OnError", "OnStatusUpdate"}));
    // The function's name starts with a small letter, but the object's name starts with a capital.
    EXPECT_EQ(first.rfind("OstrelGetProduct#", 0), 0u) << "named after the function";

    // The second call is answered first, which shows that answers are routed by object name and
    // not by call order.
    engine::NativeBridge::SendMessage(second, "OnStatusUpdate", "working");
    engine::NativeBridge::SendMessage(first, "OnSuccess", "done");
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"status:working", "ok:done"}));

    EXPECT_THROW(plugin.CallAsyncStaticMethod(engine::NativeFunction("ostrelMissing"), note("ok"), note("err")),
                 engine::NativeBridgeError);
}

}  // namespace
}  // namespace foundation
