/*
 * Drives the bridge through its public calls and watches what comes out at the other end. The
 * fixture registers one Java class and keeps two records: `started`, written by that class's
 * "start" method, and `journal`, written by Inbox components. Java and native function calls have
 * run by the time they return, so those tests check at once. Message tests send first and then run
 * frames with Step, and the frame number in each journal entry shows when delivery happened.
 */
#include "engine/bridge/NativeBridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/bridge/JavaClass.h"
#include "engine/bridge/JavaException.h"
#include "engine/bridge/JavaLocalRef.h"
#include "engine/bridge/NativeFunction.h"
#include "engine/bridge/NativeMessageReceiver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// The bridge checks the signature as well as the name: a put with another signature ends in a
// JavaException.
constexpr const char* kPut = "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;";

// Takes "Note" messages into the journal as "<message>@<frame>"; throws on "Fail".
class Inbox : public Component, public NativeMessageReceiver {
public:
    // The journal is borrowed, so it has to outlive every delivery to this component; the fixture
    // passes its own member.
    explicit Inbox(std::vector<std::string>* journal) : _journal(journal) {}

    bool ReceiveNativeMessage(const std::string& method, const std::string& message) override {
        if (method == "Fail") {
            throw std::runtime_error("handler failed");
        }
        // False tells the bridge that this component has no such handler; when no other component
        // takes the message either, it is dropped with a "has no receiver" warning.
        if (method != "Note") {
            return false;
        }
        _journal->push_back(message + "@" + std::to_string(Time::FrameCount()));
        // Sends to its own object from inside a delivery. The reply reads "echoed", not "echo", so
        // the chain ends after one answer.
        if (message == "echo") {
            NativeBridge::SendMessage(GetSceneObject().Name(), "Note", "echoed");
        }
        return true;
    }

private:
    std::vector<std::string>* _journal;
};

// Sends one message from its first Update, as native code answering inside a call would.
class SendsOnUpdate : public Component {
protected:
    void Update() override {
        // Without the flag each frame would queue another message and the exact journal
        // comparisons would fail.
        if (!_sent) {
            _sent = true;
            NativeBridge::SendMessage("inbox", "Note", "from update");
        }
    }

private:
    bool _sent = false;
};

class NativeBridgeTest : public testsupport::EngineTest {
protected:
    // Registers after the base part is built, because creating an Engine drops earlier
    // registrations.
    NativeBridgeTest() {
        JavaClassDefinition plugin;
        // "start" returns nothing, which the missing-result case relies on. "crash" reads a sixth
        // argument that its caller does not pass, so it fails with an ordinary C++ exception
        // instead of a JavaException.
        plugin.StaticMethod("echo", [](const JavaArgs& args) { return args.at(0); })
            .StaticMethod("isReady", [](const JavaArgs&) { return true; })
            .StaticMethod("start", [this](const JavaArgs& args) { started.push_back(args.size()); })
            .StaticMethod("fail",
                          [](const JavaArgs&) -> JavaValue {
                              throw JavaException("java.lang.IllegalStateException", "not initialised");
                          })
            .StaticMethod("crash", [](const JavaArgs& args) { return args.at(5); });
        NativeBridge::RegisterJavaClass("com.example.Plugin", std::move(plugin));
    }

    // The default name is the one SendsOnUpdate addresses, so the two have to change together.
    SceneObject& MakeInbox(const std::string& name = "inbox") {
        SceneObject& object = SceneObject::Create(name);
        object.AddComponent<Inbox>(&journal);
        return object;
    }

    std::vector<std::size_t> started;
    std::vector<std::string> journal;
};

TEST_F(NativeBridgeTest, StaticCallsPassTheArgumentsInOrderAndConvertTheResult) {
    JavaClass plugin("com.example.Plugin");
    JavaStringArray skus = {"a", "b"};
    plugin.CallStatic("start", {"name", 7, true, skus, std::int64_t{9}, 1.5f, nullptr});

    // Taken before the calls further down, which would add entries of their own.
    std::vector<JavaCall> calls = NativeBridge::JavaCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].className, "com.example.Plugin");
    EXPECT_EQ(calls[0].methodName, "start");
    EXPECT_EQ(calls[0].args, (JavaArgs{"name", 7, true, JavaValue(skus), std::int64_t{9}, 1.5f, JavaValue()}));
    // One call with seven arguments, the text array counting as one. The braces make a vector
    // holding the single value 7, not seven zeros.
    EXPECT_EQ(started, std::vector<std::size_t>{7});

    EXPECT_TRUE(plugin.CallStatic<bool>("isReady"));
    EXPECT_EQ(plugin.CallStatic<std::string>("echo", {"text"}), "text");
    // Asking for an optional keeps null apart from the empty text; the plain string below folds
    // both into "".
    EXPECT_EQ(plugin.CallStatic<std::optional<std::string>>("echo", {nullptr}), std::nullopt);
    EXPECT_EQ(plugin.CallStatic<std::string>("echo", {nullptr}), "") << "a null String reads as the empty text";
    EXPECT_EQ(plugin.CallStatic<std::int64_t>("echo", {3}), 3) << "an int widens to a long";
}

TEST_F(NativeBridgeTest, FailuresSurfaceAsJavaExceptionsOfTheCall) {
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* throwable;
    };
    JavaClass plugin("com.example.Plugin");
    // Making the handle of a missing class succeeds, since the class is looked up at each call;
    // the failure belongs to CallStatic inside the try.
    JavaClass missing("com.example.Missing");
    const Case cases[] = {
        {"missing class", [&] { missing.CallStatic("start"); }, "java.lang.ClassNotFoundException"},
        {"missing method", [&] { plugin.CallStatic("stop"); }, "java.lang.NoSuchMethodError"},
        {"Java exception", [&] { plugin.CallStatic("fail"); }, "java.lang.IllegalStateException"},
        {"stand-in fault", [&] { plugin.CallStatic("crash"); }, "java.lang.RuntimeException"},
        {"wrong result type", [&] { plugin.CallStatic<bool>("echo", {"text"}); }, "java.lang.NoSuchMethodError"},
        {"no result", [&] { plugin.CallStatic<bool>("start"); }, "java.lang.NoSuchMethodError"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Records the miss and lets the remaining cases run.
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const JavaException& e) {
            EXPECT_EQ(e.ThrowableClass(), c.throwable) << c.what << ": " << e.what();
        }
    }
    // Six cases less the missing class and the missing method. The two result-type cases count,
    // because their method ran before the conversion failed.
    EXPECT_EQ(NativeBridge::JavaCalls().size(), 4u) << "only calls that reached a method are logged";
}

TEST_F(NativeBridgeTest, StringsAndHashMapsAreMadeFilledAndReleased) {
    {
        // Both references release their objects at the end of this block, which takes the live
        // count from 2 to 0.
        JavaLocalRef map(NativeBridge::NewObject("java.util.HashMap"));
        JavaLocalRef key(NativeBridge::NewObject("java.lang.String", {"level"}));
        EXPECT_EQ(NativeBridge::StringValue(key.Get()), "level");
        EXPECT_EQ(NativeBridge::ObjectClassName(map.Get()), "java.util.HashMap");

        // The first put of "level" has nothing to replace, so it answers null.
        EXPECT_TRUE(NativeBridge::CallMethod(map.Get(), "put", kPut, {key.Get(), "1"}).IsNull());
        NativeBridge::CallMethod(map.Get(), "put", kPut, {"name", nullptr});
        // The key is plain text here and was a String object before; both count as "level", so
        // this replaces "1" instead of adding an entry.
        EXPECT_EQ(NativeBridge::CallMethod(map.Get(), "put", kPut, {"level", "2"}), JavaValue("1"))
            << "put answers the value it replaced";
        EXPECT_EQ(NativeBridge::MapEntries(map.Get()), (JavaMapEntries{{"level", "2"}, {"name", std::nullopt}}))
            << "a key put again keeps its place";

        EXPECT_THROW(NativeBridge::CallMethod(map.Get(), "put", "(Ljava/lang/String;)V", {"a", "b"}), JavaException);
        EXPECT_THROW(NativeBridge::CallMethod(map.Get(), "put", kPut, {"a", 1}), JavaException);
        EXPECT_THROW(NativeBridge::NewObject("java.lang.String", {}), JavaException);
        EXPECT_THROW(NativeBridge::NewObject("com.example.Missing"), JavaException);
        // Still the map and the key: the two failed NewObject calls left nothing in the table.
        EXPECT_EQ(NativeBridge::LiveObjectCount(), 2u);
    }
    EXPECT_EQ(NativeBridge::LiveObjectCount(), 0u);

    LogCapture log;
    // Held as a bare handle, because a JavaLocalRef would release it once more by itself.
    JavaObject gone = NativeBridge::NewObject("java.lang.String", {"x"});
    NativeBridge::ReleaseObject(gone);
    EXPECT_THROW(NativeBridge::StringValue(gone), NativeBridgeError);
    NativeBridge::ReleaseObject(gone);
    EXPECT_TRUE(log.Contains("released twice"));
}

TEST_F(NativeBridgeTest, MessagesArriveOnALaterFrameAtTheNamedObject) {
    MakeInbox();
    // Its Update runs in frame 1 ahead of that frame's delivery, so the message is already queued
    // by then and still has to wait for frame 2.
    SceneObject::Create("sender").AddComponent<SendsOnUpdate>();
    NativeBridge::SendMessage("inbox", "Note", "between frames");
    EXPECT_TRUE(journal.empty()) << "never inside the sending call";

    Step();  // frame 1: the Update sends; only what was sent before this frame arrives
    EXPECT_EQ(journal, (std::vector<std::string>{"between frames@1"}));
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"between frames@1", "from update@2"}));

    NativeBridge::SendMessage("inbox", "Note", "echo");
    // Frame 3 delivers "echo", whose handler sends the reply; frame 4 delivers "echoed" and leaves
    // the queue empty.
    Step(2);
    EXPECT_EQ(journal.back(), "echoed@4") << "a message sent while delivering waits for the next frame";
    EXPECT_EQ(NativeBridge::PendingMessageCount(), 0u);
}

TEST_F(NativeBridgeTest, MessagesForNoObjectOrNoHandlerAreLoggedAndDropped) {
    SceneObject& destroyed = MakeInbox("closed");
    SceneObject& inactive = MakeInbox("asleep");
    inactive.SetActive(false);
    MakeInbox();
    NativeBridge::SendMessage("closed", "Note", "late");
    NativeBridge::SendMessage("asleep", "Note", "hidden");
    NativeBridge::SendMessage("nobody", "Note", "lost");
    NativeBridge::SendMessage("inbox", "Unknown", "unhandled");
    // Queued ahead of the last message, to show that a throwing handler does not hold up those
    // behind it.
    NativeBridge::SendMessage("inbox", "Fail", "boom");
    NativeBridge::SendMessage("inbox", "Note", "still delivered");
    // Destroyed after its message was queued: the target is looked up at delivery, so having
    // existed at the time of sending does not help.
    Destroy(destroyed);

    LogCapture log;
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"still delivered@1"}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "no object named 'closed'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no object named 'asleep'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "no object named 'nobody'"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Unknown to 'inbox' has no receiver"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "handler failed"), 1);
}

TEST_F(NativeBridgeTest, MessagesFromOtherThreadsArriveInOrderOnTheMainThread) {
    MakeInbox();
    Step();
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t) {
        senders.emplace_back([t] {
            for (int i = 0; i < 50; ++i) {
                NativeBridge::SendMessage("inbox", "Note", std::to_string(t) + ":" + std::to_string(i));
            }
        });
    }
    // Joining first makes sure that all 4 x 50 messages are queued before the frames run.
    for (std::thread& sender : senders) {
        sender.join();
    }
    Step(2);
    ASSERT_EQ(journal.size(), 200u);
    // Holds the number expected next from each sender. The senders may interleave freely; the
    // order within one sender is what counts.
    std::vector<int> next(4, 0);
    for (const std::string& entry : journal) {
        // In "2:17@2" the first character is the sender and the text from index 2 up to '@' is its
        // count. This needs sender numbers of one digit.
        int thread = entry[0] - '0';
        EXPECT_EQ(entry.substr(2, entry.find('@') - 2), std::to_string(next[thread]++)) << "order of one sender";
    }
}

TEST_F(NativeBridgeTest, NativeFunctionsTakeATextArrayByName) {
    std::vector<std::string> received;
    NativeBridge::RegisterNativeFunction("_startSdk",
                                         [&received](const std::vector<std::string>& args) { received = args; });
    NativeFunction("_startSdk")({"a", "b"});
    EXPECT_EQ(received, (std::vector<std::string>{"a", "b"}));
    ASSERT_EQ(NativeBridge::NativeFunctionCalls().size(), 1u);
    EXPECT_EQ(NativeBridge::NativeFunctionCalls()[0].functionName, "_startSdk");

    // The name is resolved when the handle is called, so the handle below can still be made and
    // its call throws.
    NativeBridge::UnregisterNativeFunction("_startSdk");
    EXPECT_THROW(NativeFunction("_startSdk")({}), NativeBridgeError);
}

}  // namespace
}  // namespace engine
