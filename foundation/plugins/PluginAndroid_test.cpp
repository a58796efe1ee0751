/*
 * Drives PluginAndroid against a Java class registered with the native bridge, which records the
 * calls it gets. Asynchronous tests read the callback object's name from the last recorded call,
 * send answers to that name and step the engine to deliver them. Callbacks write into a journal,
 * so order and routing can be compared in one list. The remaining tests cover plain results, Java
 * exceptions and the map of an event call, including that its Java objects are released.
 */
#include "foundation/plugins/PluginAndroid.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "engine/bridge/JavaException.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "foundation/plugins/CallbackObjectName.h"
#include "foundation/plugins/PluginListener.h"
#include "foundation/singleton/DontDestroyOnLoad.h"
#include "tests/support/EngineFixture.h"

namespace foundation {
namespace {

// Lifts the protected call methods to public, so the tests can call them directly as a derived
// plugin would.
class TestPlugin : public PluginAndroid {
public:
    explicit TestPlugin(const std::string& className = "Plugin") : PluginAndroid("com.example", className) {}
    using PluginAndroid::CallAsyncStaticMethod;
    using PluginAndroid::CallAsyncStaticMethodWithStatusUpdate;
    using PluginAndroid::CallStaticMethod;
};

// Looks in the persistent scene, where callback objects live. An object whose destruction is
// already requested counts as gone, so a null result means that the call has ended or that no such
// object was made.
engine::SceneObject* FindCallbackObject(const std::string& name) {
    for (engine::SceneObject* root : engine::SceneManager::PersistentScene().RootObjects()) {
        if (root->Name() == name && !root->IsDestroyRequested()) {
            return root;
        }
    }
    return nullptr;
}

// Registers "com.example.Plugin" anew for each test with small fake methods: one answers during
// its own call, one keeps what an event call passed, and one throws a Java exception.
class PluginAndroidTest : public testsupport::EngineTest {
protected:
    PluginAndroidTest() {
        engine::JavaClassDefinition plugin;
        plugin.StaticMethod("getProduct", [](const engine::JavaArgs&) {})
            .StaticMethod("answerAtOnce",
                          [](const engine::JavaArgs& args) {
                              // Argument 0 is the callback object's name and argument 1 the
                              // success handler's, the order in which asynchronous calls pass
                              // them.
                              engine::NativeBridge::SendMessage(args.at(0).As<std::string>(),
                                                                args.at(1).As<std::string>(), "instant");
                          })
            .StaticMethod("isReady", [](const engine::JavaArgs&) { return true; })
            .StaticMethod("getName", [](const engine::JavaArgs& args) { return args.at(0); })
            .StaticMethod("LogEvent",
                          [this](const engine::JavaArgs& args) {
                              eventArgs = args;
                              // The map has to be read during the call, because the plugin
                              // releases it as soon as the call returns.
                              eventEntries = engine::NativeBridge::MapEntries(args.at(1).As<engine::JavaObject>());
                              // Counted while the event call is still running, to show what is
                              // alive besides the map.
                              liveDuringEvent = engine::NativeBridge::LiveObjectCount();
                          })
            .StaticMethod("FailEvent", [](const engine::JavaArgs&) {
                throw engine::JavaException("java.lang.IllegalStateException", "logger stopped");
            });
        engine::NativeBridge::RegisterJavaClass("com.example.Plugin", std::move(plugin));
    }

    // Callbacks that write "<label>:<text>" into the journal.
    PluginCallback Note(std::string label) {
        // The label is copied into the callback, which may run frames later; the journal is
        // reached through the fixture, which outlives the engine steps of its test.
        return [this, label](const std::string& text) { journal.push_back(label + ":" + text); };
    }

    // Valid only right after an asynchronous call, since it takes the first argument of the most
    // recent Java call. Tests with two calls must save the first name before making the second.
    std::string LastCallbackObjectName() const {
        return engine::NativeBridge::JavaCalls().back().args.at(0).As<std::string>();
    }

    // Plays the native side's part. The answer is only queued here; the handler runs in a later
    // Step.
    void Answer(const std::string& object, const char* handler, const std::string& text) {
        engine::NativeBridge::SendMessage(object, handler, text);
    }

    TestPlugin plugin;
    std::vector<std::string> journal;
    engine::JavaArgs eventArgs;
    engine::JavaMapEntries eventEntries;
    std::size_t liveDuringEvent = 0;
};

TEST_F(PluginAndroidTest, AsyncCallsSendTheCallbackObjectAndHandlerNamesBeforeTheirArguments) {
    // Typed as a Java string array so that it travels as one value; the check below expects seven
    // arguments, not eight.
    engine::JavaStringArray skus = {"coins_100", "coins_500"};
    plugin.CallAsyncStaticMethod("getProduct", Note("ok"), Note("err"), {"store", 2, true, skus});
    engine::JavaCall call = engine::NativeBridge::JavaCalls().back();
    EXPECT_EQ(call.className, "com.example.Plugin");
    std::string name = call.args.at(0).As<std::string>();
    EXPECT_EQ(call.args, (engine::JavaArgs{name, "OnSuccess", "OnError", "store", 2, true, engine::JavaValue(skus)}))
        << "a string array stays one argument";

    // Four to eight upper-case hash digits run straight into the GUID's eight lower-case ones,
    // with no separator between them.
    std::regex form("^GetProduct#[0-9A-F]{4,8}[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    EXPECT_TRUE(std::regex_match(name, form)) << name;
    // rfind with position 0 is a starts-with check. With an empty GUID, Format yields just the
    // method name, "#" and the hash, which must open the real name.
    EXPECT_EQ(name.rfind(CallbackObjectName::Format("getProduct", plugin.GetHashCode(), ""), 0), 0u);
    engine::SceneObject* object = FindCallbackObject(name);
    ASSERT_NE(object, nullptr) << "the callback object is kept across scene loads";
    EXPECT_NE(object->GetComponent<PluginListener>(), nullptr);
    EXPECT_NE(object->GetComponent<DontDestroyOnLoad>(), nullptr);

    plugin.CallAsyncStaticMethod("getProduct", Note("ok"), Note("err"));
    EXPECT_EQ(engine::NativeBridge::JavaCalls().back().args.size(), 3u) << "no arguments: exactly three texts";

    plugin.CallAsyncStaticMethodWithStatusUpdate("getProduct", Note("ok"), Note("err"), Note("status"), {"a", "b"});
    call = engine::NativeBridge::JavaCalls().back();
    // The name differs on each call, so argument 0 is compared with itself; the check is about
    // what follows it.
    EXPECT_EQ(call.args, (engine::JavaArgs{call.args.at(0), "OnSuccess", "OnError", "OnStatusUpdate", "a", "b"}));
}

TEST_F(PluginAndroidTest, ConcurrentCallsOfOneMethodAreRoutedToTheirOwnCallbacks) {
    plugin.CallAsyncStaticMethod("getProduct", Note("first ok"), Note("first err"));
    std::string first = LastCallbackObjectName();
    plugin.CallAsyncStaticMethod("getProduct", Note("second ok"), Note("second err"));
    std::string second = LastCallbackObjectName();
    // Method and bridge hash are the same for both calls, so only the GUID keeps the names apart.
    ASSERT_NE(first, second);

    // Answered in reverse order and with different outcomes, so a mix-up of calls or of handlers
    // would show in the journal.
    Answer(second, "OnSuccess", "b");
    Answer(first, "OnError", "a");
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"second ok:b", "first err:a"}));
    EXPECT_EQ(FindCallbackObject(first), nullptr);
    EXPECT_EQ(FindCallbackObject(second), nullptr);
}

TEST_F(PluginAndroidTest, StatusUpdatesKeepTheObjectUntilSuccessEndsTheCall) {
    plugin.CallAsyncStaticMethodWithStatusUpdate("getProduct", Note("ok"), Note("err"), Note("status"), {});
    std::string name = LastCallbackObjectName();
    Answer(name, "OnStatusUpdate", "queued");
    Step();
    Answer(name, "OnStatusUpdate", "paying");
    // Several frames pass to show that time alone doesn't end an open call either.
    Step(3);
    // The Ref turns empty once its object is destroyed, so it can report the destruction further
    // down, which a plain pointer could not.
    engine::Ref<engine::SceneObject> object = FindCallbackObject(name);
    ASSERT_TRUE(object) << "status updates keep the call open";

    // Both answers are queued before the same Step. The success runs its callback and ends the
    // call, so the error finds no object: it leaves a warning in the log and nothing in the
    // journal.
    Answer(name, "OnSuccess", "paid");
    Answer(name, "OnError", "twice");
    engine::LogCapture log;
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"status:queued", "status:paying", "ok:paid"}));
    EXPECT_FALSE(object) << "destroyed at the end of the success frame";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no object named '" + name + "'"), 1)
        << "an answer after success reaches nothing";
}

TEST_F(PluginAndroidTest, AStatusUpdateWithoutItsCallbackIsIgnoredAndErrorEndsTheCall) {
    // This form sets no status callback, although the object still accepts the status message.
    plugin.CallAsyncStaticMethod("getProduct", Note("ok"), Note("err"));
    std::string name = LastCallbackObjectName();
    Answer(name, "OnStatusUpdate", "progress");
    Step();
    EXPECT_TRUE(journal.empty());
    // Still there: an ignored status update must not end the call, or the error below would have
    // nowhere to go.
    EXPECT_NE(FindCallbackObject(name), nullptr);

    Answer(name, "OnError", "declined");
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"err:declined"}));
    EXPECT_EQ(FindCallbackObject(name), nullptr);
}

TEST_F(PluginAndroidTest, AnAnswerSentDuringTheCallArrivesInALaterFrame) {
    plugin.CallAsyncStaticMethod("answerAtOnce", Note("ok"), Note("err"));
    // The fake method has already sent its answer by now, but delivery waits for the next frame,
    // so a caller can finish its own work before a callback runs.
    EXPECT_TRUE(journal.empty()) << "never inside the call";
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"ok:instant"}));
}

TEST_F(PluginAndroidTest, ACallbackThatThrowsIsLoggedAndKeepsTheObject) {
    // The exception leaves the listener's Finish before it reaches the destruction of the object,
    // which is why the object is still found at the end.
    plugin.CallAsyncStaticMethod(
        "getProduct", [](const std::string&) { throw std::runtime_error("receipt unreadable"); }, Note("err"));
    std::string name = LastCallbackObjectName();
    Answer(name, "OnSuccess", "{}");
    engine::LogCapture log;
    // A second frame shows that the message isn't delivered again: the error is logged exactly
    // once.
    Step(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "receipt unreadable"), 1);
    EXPECT_NE(FindCallbackObject(name), nullptr);
}

TEST_F(PluginAndroidTest, AMissingCallbackDropsTheAnswerButStillEndsTheCall) {
    // A null error callback is accepted; the error answer below then has nobody to take it.
    plugin.CallAsyncStaticMethod("getProduct", Note("ok"), nullptr);
    std::string name = LastCallbackObjectName();
    // A recognisable payload, so the log can be searched for it.
    Answer(name, "OnError", "secret-token");
    engine::LogCapture log;
    Step();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "has no callback"), 1);
    EXPECT_FALSE(log.Contains("secret-token")) << "answers may carry private data";
    EXPECT_EQ(FindCallbackObject(name), nullptr);
}

TEST_F(PluginAndroidTest, PlainCallsReturnTheJavaResultAndRaiseJavaFailures) {
    EXPECT_TRUE(plugin.CallStaticMethod<bool>("isReady"));
    EXPECT_EQ(plugin.CallStaticMethod<std::string>("getName", {"Ada"}), "Ada");
    // The fake returns its first argument, so a Java null comes back and must read as nullopt
    // rather than as an empty text.
    EXPECT_EQ(plugin.CallStaticMethod<std::optional<std::string>>("getName", {nullptr}), std::nullopt);

    // Creating a plugin for an unknown class doesn't throw; the failure shows only once a method
    // is called.
    TestPlugin missingClass("Absent");
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* throwable;
    };
    // Each way of calling is paired with the Java exception it must let through unchanged. The
    // last case fails after its map has been created, which the object count below relies on.
    const Case cases[] = {
        {"missing class", [&] { missingClass.CallStaticMethod("isReady"); }, "java.lang.ClassNotFoundException"},
        {"missing class, result", [&] { missingClass.CallStaticMethod<bool>("isReady"); },
         "java.lang.ClassNotFoundException"},
        {"missing class, async", [&] { missingClass.CallAsyncStaticMethod("getProduct", Note("ok"), Note("err")); },
         "java.lang.ClassNotFoundException"},
        {"missing method", [&] { plugin.CallStaticMethod("stop"); }, "java.lang.NoSuchMethodError"},
        {"missing method, status",
         [&] { plugin.CallAsyncStaticMethodWithStatusUpdate("stop", Note("ok"), Note("err"), Note("s"), {}); },
         "java.lang.NoSuchMethodError"},
        {"Java exception", [&] { plugin.CallStaticMethod("FailEvent", "e", std::map<std::string, std::string>{}, 0); },
         "java.lang.IllegalStateException"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Reached only when the call returned normally, so a swallowed exception fails the
            // test.
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const engine::JavaException& e) {
            EXPECT_EQ(e.ThrowableClass(), c.throwable) << c.what;
        }
    }
    EXPECT_EQ(engine::NativeBridge::LiveObjectCount(), 0u) << "a failing event call still releases its map";
}

TEST_F(PluginAndroidTest, EventCallsPassAHashMapOfJavaStringsAndReleaseEveryObject) {
    // A vector of pairs keeps its order and can hold a null value as well as a null key, neither
    // of which a map of plain strings could show.
    std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> parameters = {
        {"level", "3"}, {"hero", std::nullopt}, {std::nullopt, "orphan"}};
    plugin.CallStaticMethod("LogEvent", "level_up", parameters, 7);

    ASSERT_EQ(eventArgs.size(), 3u);
    EXPECT_EQ(eventArgs[0], engine::JavaValue("level_up"));
    EXPECT_EQ(eventArgs[1].Kind(), engine::JavaKind::Object);
    EXPECT_EQ(eventArgs[2], engine::JavaValue(7)) << "the revision as a Java int";
    EXPECT_EQ(eventEntries, (engine::JavaMapEntries{{"level", "3"}, {"hero", ""}, {"", "orphan"}}))
        << "in the map's order, null as the empty string";
    // The one live object is the map itself.
    EXPECT_EQ(liveDuringEvent, 1u) << "each entry's strings are released once put";
    EXPECT_EQ(engine::NativeBridge::LiveObjectCount(), 0u);

    // Written with b first, but std::map iterates in key order, so a is put first.
    plugin.CallStaticMethod("LogEvent", "start", std::map<std::string, std::string>{{"b", "2"}, {"a", "1"}}, 0);
    EXPECT_EQ(eventEntries, (engine::JavaMapEntries{{"a", "1"}, {"b", "2"}}));
}

}  // namespace
}  // namespace foundation
