/*
 * Answers the Java calls of the analytics bridges on the desktop and keeps a record of them.
 * Install stores the options and registers the class definitions with the native bridge. A call
 * that reaches one of them is checked against the scripted failures, put into a bounded ring,
 * appended to the event file when one is set, and then answered. The Java methods, Tick and the
 * readers share one State behind one mutex. Calls are stored raw and become JSON values only when
 * Calls is asked, while the file's lines are written directly as text.
 */
#include "sdk/analytics/AnalyticsSdk.h"

#include <algorithm>
#include <charconv>  // to_chars
#include <cstdint>
#include <fstream>
#include <mutex>
#include <string_view>
#include <utility>

#include "engine/bridge/CallRing.h"
#include "engine/bridge/JavaClassDefinition.h"
#include "engine/bridge/JavaException.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Platform.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "sdk/analytics/AnalyticsSdkRunner.h"

namespace sdk {
namespace {

// The trailing dot is needed: class names are made by plain concatenation, and CheckFailing takes
// what follows the last dot as the short class name.
constexpr const char* kBackendPackage = "com.hollin.zentari.ztcore.analytics.ostrel.norvikInterfaces.";
const std::string kLoggerClass = std::string(kBackendPackage) + "OstrelLoggerPluginNorvikInterface";
const std::string kDeviceClass = std::string(kBackendPackage) + "OstrelDeviceInfoExtractorPluginNorvikInterface";
const std::string kAttributionClass = "com.hollin.grendova.norvikInterfaces.AppsFlyerEventsNorvikInterface";

// One recorded call, kept in a ring and written over when the ring is full: its texts and lists
// keep their storage, so a call of the shape of the one it replaces allocates nothing.
struct RecordedCall {
    // Both pointers are stored without a copy and may stay in the ring for a long time, so they
    // must point to string literals, as those of the callers here do.
    const char* service = "";
    const char* method = "";
    bool isEvent = false;
    // A reused slot still holds the fields of the call it replaced, so isEvent decides which group
    // of fields may be read: args for other calls, the group below for events.
    engine::JavaArgs args;  // calls other than the backend's events
    // The backend's events.
    std::string event;
    engine::JavaMapEntries parameters;  // the first parameterCount count
    std::size_t parameterCount = 0;
    std::int32_t revision = 0;
};

// The mutex guards every other field. The three buffers at the end hold nothing between calls that
// matters; they live here only so that their storage is used again.
struct State {
    std::mutex mutex;
    AnalyticsSdkOptions options;
    // Lets Uninstall skip the bridge when nothing was registered.
    bool installed = false;
    // Raised by Tick and compared with firebaseAvailableAfterFrames; Uninstall puts it back to 0.
    int frames = 0;
    bool sharing = true;
    // The latest calls only, as the bridge keeps its own: a long session must not grow with them.
    engine::CallRing<RecordedCall, engine::NativeBridge::kCallLogCapacity> calls;
    // The event file, opened at its first line and kept open; each line is flushed.
    std::ofstream file;
    std::string line;                        // the line being written
    engine::JavaMapEntries scratchEntries;   // an event's parameters until they are recorded
    std::vector<std::uint32_t> order;        // their order in the line
};

State& S() {
    // Built at the first use, which the language makes safe when several threads arrive together.
    static State state;
    return state;
}

// Sorts the values by kind in the same way as AppendArgs. The two must change together, or a file
// line no longer matches the JSON that Calls returns.
nlohmann::json ArgsJson(const engine::JavaArgs& args) {
    nlohmann::json list = nlohmann::json::array();
    for (const engine::JavaValue& arg : args) {
        switch (arg.Kind()) {
            case engine::JavaKind::Null: list.push_back(nullptr); break;
            case engine::JavaKind::Boolean: list.push_back(arg.As<bool>()); break;
            case engine::JavaKind::Int:
            case engine::JavaKind::Long: list.push_back(arg.As<std::int64_t>()); break;
            case engine::JavaKind::Float:
            case engine::JavaKind::Double: list.push_back(arg.As<double>()); break;
            default: list.push_back(arg.As<std::string>()); break;
        }
    }
    return list;
}

// The JSON of a recorded call's arguments: {"event", "parameters", "revision"} for an event,
// the argument list for any other call.
nlohmann::json CallJson(const RecordedCall& call) {
    if (!call.isEvent) {
        return ArgsJson(call.args);
    }
    nlohmann::json parameters = nlohmann::json::object();
    for (std::size_t i = 0; i < call.parameterCount; ++i) {
        const auto& [key, value] = call.parameters[i];
        // Assigning by key lets a later entry replace an earlier one, and a null key shares the
        // place of an empty one. AppendParameters follows the same two rules.
        parameters[key.value_or("")] = value.value_or("");
    }
    return {{"event", call.event}, {"parameters", std::move(parameters)}, {"revision", call.revision}};
}

// --- The event file's lines: the text that nlohmann::json's dump() gives for
// {"service", "method", "args"}, written into one kept text instead of a tree of values.

// The length of the well-formed UTF-8 sequence at text[at], or 0.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    // Reading past the end gives 0, which lies below every allowed range, so a sequence cut off by
    // the end of the text fails without a separate length check. For E2 82 at the end, the third
    // byte reads as 0 and the result is 0.
    auto byte = [&text](std::size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0U; };
    auto follows = [&byte](std::size_t i, unsigned low, unsigned high) { return byte(i) >= low && byte(i) <= high; };
    const unsigned lead = byte(at);
    // Two-byte leads start at C2, because C0 and C1 could only encode ASCII characters in an
    // overlong form.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return follows(at + 1, 0x80, 0xBF) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After E0 a second byte below A0 would be an overlong form, and after ED one above 9F
        // would be a surrogate (U+D800 to U+DFFF); neither is valid UTF-8.
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        return follows(at + 1, low, high) && follows(at + 2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // After F0 a second byte below 90 would be overlong, and after F4 one above 8F would pass
        // U+10FFFF, the last code point.
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        return follows(at + 1, low, high) && follows(at + 2, 0x80, 0xBF) && follows(at + 3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// A JSON string. Bytes that are not UTF-8 become U+FFFD, so the line stays readable JSON.
void AppendText(std::string& line, std::string_view text) {
    line += '"';
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8Length(text, i);
            if (length == 0) {
                line += "\xEF\xBF\xBD";
                // Moves on by a single byte, so each bad byte gets its own replacement and a valid
                // character right after it is still found.
                ++i;
            } else {
                // Well-formed characters are copied unescaped, as dump() does by default.
                line.append(text.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c) {
            case '"': line += "\\\""; break;
            case '\\': line += "\\\\"; break;
            case '\b': line += "\\b"; break;
            case '\f': line += "\\f"; break;
            case '\n': line += "\\n"; break;
            case '\r': line += "\\r"; break;
            case '\t': line += "\\t"; break;
            default:
                if (c < 0x20) {
                    constexpr char hex[] = "0123456789abcdef";
                    line += "\\u00";
                    line += hex[c >> 4];
                    line += hex[c & 0xF];
                } else {
                    line += static_cast<char>(c);
                }
        }
        ++i;
    }
    line += '"';
}

void AppendInteger(std::string& line, std::int64_t value) {
    // The longest value, -9223372036854775808, has 20 characters, so to_chars cannot run out of
    // room. It writes no terminator; the returned pointer marks the end of the text.
    char digits[24] = {};
    char* end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
    line.append(digits, end);
}

void AppendArgs(std::string& line, const engine::JavaArgs& args) {
    line += '[';
    for (std::size_t i = 0; i < args.size(); ++i) {
        const engine::JavaValue& arg = args[i];
        if (i > 0) {
            line += ',';
        }
        switch (arg.Kind()) {
            case engine::JavaKind::Null: line += "null"; break;
            case engine::JavaKind::Boolean: line += arg.As<bool>() ? "true" : "false"; break;
            case engine::JavaKind::Int:
            case engine::JavaKind::Long: AppendInteger(line, arg.As<std::int64_t>()); break;
            // nlohmann's own number text; only the attribution's purchase price takes this way.
            case engine::JavaKind::Float:
            // Going through the library keeps the digits equal to those of dump(), which also
            // writes null for NaN and the infinities.
            case engine::JavaKind::Double: line += nlohmann::json(arg.As<double>()).dump(); break;
            default: AppendText(line, arg.AsText()); break;
        }
    }
    line += ']';
}

// A null text as "".
std::string_view TextOf(const std::optional<std::string>& text) {
    // The view points into the optional's own string, so it must not outlive the parameter it was
    // taken from.
    return text ? std::string_view(*text) : std::string_view();
}

// The parameters as a JSON object: keys in order, null keys and values as "", a key given twice
// keeping its last value.
void AppendParameters(std::string& line, const RecordedCall& call, std::vector<std::uint32_t>& order) {
    // Sorts indices instead of the entries, so the recorded call keeps its parameters in the order
    // they came.
    auto key = [&call](std::uint32_t i) { return TextOf(call.parameters[i].first); };
    order.clear();
    for (std::uint32_t i = 0; i < call.parameterCount; ++i) {
        order.push_back(i);
    }
    // Equal keys are ordered by index because std::sort does not keep the order of equals by
    // itself. Keys k, b, k at 0, 1, 2 sort to 1, 0, 2; index 0 is then skipped since its neighbour
    // has the same key, which leaves b and the last k. A null key and an empty key count as equal
    // here.
    auto before = [&key](std::uint32_t a, std::uint32_t b) { return key(a) < key(b) || (key(a) == key(b) && a < b); };
    if (!std::is_sorted(order.begin(), order.end(), before)) {
        std::sort(order.begin(), order.end(), before);
    }
    line += '{';
    bool first = true;
    for (std::size_t n = 0; n < order.size(); ++n) {
        if (n + 1 < order.size() && key(order[n]) == key(order[n + 1])) {
            continue;  // the later one is written
        }
        const auto& [k, value] = call.parameters[order[n]];
        // The comma depends on what has been written rather than on n, since the first entries of
        // the order may have been skipped as duplicates.
        if (!first) {
            line += ',';
        }
        first = false;
        AppendText(line, TextOf(k));
        line += ':';
        AppendText(line, TextOf(value));
    }
    line += '}';
}

// Callers hold the lock, as the line buffer, the order list and the file are shared. The keys are
// written in alphabetical order (args, method, service, and inside an event event, parameters,
// revision) because nlohmann's objects are sorted by key and the line has to equal their dump().
void WriteLine(State& s, const RecordedCall& call) {
    std::string& line = s.line;
    line.clear();
    line += "{\"args\":";
    if (call.isEvent) {
        line += "{\"event\":";
        AppendText(line, call.event);
        line += ",\"parameters\":";
        AppendParameters(line, call, s.order);
        line += ",\"revision\":";
        AppendInteger(line, call.revision);
        line += '}';
    } else {
        AppendArgs(line, call.args);
    }
    line += ",\"method\":";
    AppendText(line, call.method);
    line += ",\"service\":";
    AppendText(line, call.service);
    line += "}\n";
    if (!s.file.is_open()) {
        // An earlier failed attempt leaves the stream's error flags set. The opening is tried
        // again with each recorded call until one succeeds.
        s.file.clear();
        // Append mode keeps the lines already in the file from earlier runs.
        s.file.open(s.options.eventFile, std::ios::app);
        if (!s.file.is_open()) {
            return;  // no data folder to write to: the call is still recorded
        }
    }
    s.file.write(line.data(), static_cast<std::streamsize>(line.size()));
    s.file.flush();
}

// Callers hold the lock. Throws as the Java side does when the method is scripted to fail.
void CheckFailing(const State& s, const std::string& className, const char* method) {
    // The part after the last dot. For a name without a dot, rfind gives npos, and adding 1 wraps
    // to 0, so the whole name is used.
    const std::string_view shortClass = std::string_view(className).substr(className.rfind('.') + 1);
    const std::string_view methodName = method;
    for (const std::string& failing : s.options.failingMethods) {
        const std::string_view name = failing;
        // Compares piece by piece, so no text is built unless a name matches. The length test
        // comes first: it makes the index of the dot valid and stops the two parts from
        // overlapping. For "FirebaseAnalyticsNorvikInterface.LogEvent" the lengths are 32 + 1 + 8
        // = 41.
        if (name.size() == shortClass.size() + 1 + methodName.size() && name.starts_with(shortClass) &&
            name[shortClass.size()] == '.' && name.ends_with(methodName)) {
            std::string text = std::string(shortClass) + "." + method;
            // Thrown before Keep is reached, so a call scripted to fail leaves no trace in the
            // ring or the file.
            throw engine::JavaException("java.lang.IllegalStateException", text + " failed");
        }
    }
}

// Callers hold the lock: the call goes into the ring, and into the file when there is one.
RecordedCall& Keep(State& s, const char* service, const char* method) {
    // The slot comes back with the old call's contents. The caller must set isEvent and the fields
    // that go with it, and may use the reference only while it holds the lock.
    RecordedCall& call = s.calls.Next();
    call.service = service;
    call.method = method;
    return call;
}

void Record(const char* service, const std::string& className, const char* method, const engine::JavaArgs& args) {
    // Runs before the lock and before a slot is taken, so a refused call does not push an older
    // one out of the ring.
    for (const engine::JavaValue& arg : args) {
        if (arg.Kind() == engine::JavaKind::StringArray || arg.Kind() == engine::JavaKind::Object) {
            arg.AsText();  // what the record cannot hold fails the call, as a Java cast would
        }
    }
    State& s = S();
    std::lock_guard lock(s.mutex);
    CheckFailing(s, className, method);
    RecordedCall& call = Keep(s, service, method);
    call.isEvent = false;
    call.args = args;
    if (!s.options.eventFile.empty()) {
        WriteLine(s, call);
    }
}

// A method that records its call and answers `answer`.
template <class F>
void Recorded(engine::JavaClassDefinition& definition, const char* service, const std::string& className,
              const char* method, F answer) {
    // Captures by value: the definition outlives this function, and className may refer to a
    // temporary string made from a const char* constant.
    definition.StaticMethod(method, [service, className, method, answer](const engine::JavaArgs& args) {
        Record(service, className, method, args);
        // Record has released the mutex by now, which the answers that lock it themselves rely on;
        // locking it twice on one thread is not allowed. When Record throws, the answer does not
        // run, so a failing setter changes nothing.
        return answer(args);
    });
}

engine::JavaClassDefinition Logger() {
    engine::JavaClassDefinition logger;
    // Written out instead of using Recorded, because the second argument is a Java map: its
    // entries are copied into the record, while Record refuses what it cannot hold as text.
    logger.StaticMethod("LogEvent", [](const engine::JavaArgs& args) {
        // The arguments are converted before the lock is taken, so a wrong one fails the call with
        // the state untouched. The event name is only a view here; the assign below makes the
        // lasting copy.
        const std::string_view event = args.at(0).AsText();
        const engine::JavaObject map = args.at(1).As<engine::JavaObject>();
        const std::int32_t revision = args.at(2).As<std::int32_t>();
        State& s = S();
        std::lock_guard lock(s.mutex);
        // Filled under the lock, since the scratch list is shared. The count is kept apart from
        // the list because the reused list may be longer than this event's map.
        std::size_t count = engine::NativeBridge::CopyMapEntries(map, s.scratchEntries);
        CheckFailing(s, kLoggerClass, "LogEvent");
        RecordedCall& call = Keep(s, "backend", "LogEvent");
        call.isEvent = true;
        call.event.assign(event);
        std::swap(call.parameters, s.scratchEntries);  // the ring's old storage is the next scratch
        call.parameterCount = count;
        call.revision = revision;
        if (!s.options.eventFile.empty()) {
            WriteLine(s, call);
        }
    });
    Recorded(logger, "backend", kLoggerClass, "UpdateUserId", [](const engine::JavaArgs&) {});
    Recorded(logger, "backend", kLoggerClass, "GetSessionId", [](const engine::JavaArgs&) {
        std::lock_guard lock(S().mutex);
        // Read at each call, not at registration. The returned copy is made before the lock is
        // released.
        return S().options.sessionId;
    });
    return logger;
}

engine::JavaClassDefinition Device() {
    engine::JavaClassDefinition device;
    auto fixed = [&device](const char* method, std::string value) {
        // The value is copied into the answer, so each device answer stays as it was when Install
        // built the definition.
        Recorded(device, "device", kDeviceClass, method, [value](const engine::JavaArgs&) { return value; });
    };
    fixed("GetSystem", engine::RuntimePlatformName(engine::Application::Platform()));
    fixed("GetSystemVersion", engine::SystemInfo::OperatingSystem());
    fixed("GetManufacturer", "Desktop");
    fixed("GetDeviceModel", engine::SystemInfo::DeviceModel());
    fixed("GetSdkVersion", "desktop-1");
    fixed("GetVendorId", "");
    fixed("GetAdvertisingId", "");
    fixed("GetPushToken", "");
    fixed("GetCloudId", "");
    fixed("GetCarrierId", "");
    fixed("GetTimeZone", "UTC");
    fixed("GetCountry", "");
    fixed("GetLanguage", "en");
    fixed("GetDeviceId", engine::SystemInfo::DeviceUniqueIdentifier());
    return device;
}

engine::JavaClassDefinition Firebase() {
    engine::JavaClassDefinition firebase;
    Recorded(firebase, "firebase", AnalyticsSdk::FirebaseAnalyticsClass, "CheckAndFixDependencies", [](const engine::JavaArgs&) {
        std::lock_guard lock(S().mutex);
        int after = S().options.firebaseAvailableAfterFrames;
        // With the default of 1, the answer is "pending" at frame count 0 and "available" after
        // the first Tick. With 0 it is "available" at once, and a negative number never gets
        // there.
        return std::string(after < 0 ? "pending" : S().frames >= after ? "available" : "pending");
    });
    Recorded(firebase, "firebase", AnalyticsSdk::FirebaseAnalyticsClass, "LogEvent", [](const engine::JavaArgs&) {});
    Recorded(firebase, "firebase", AnalyticsSdk::FirebaseAnalyticsClass, "SetUserId", [](const engine::JavaArgs&) {});
    return firebase;
}

engine::JavaClassDefinition Crashlytics() {
    engine::JavaClassDefinition crash;
    for (const char* method : {"Log", "RecordException", "SetUserId"}) {
        Recorded(crash, "crashlytics", AnalyticsSdk::CrashlyticsClass, method, [](const engine::JavaArgs&) {});
    }
    return crash;
}

engine::JavaClassDefinition Attribution() {
    engine::JavaClassDefinition af;
    const std::string& c = kAttributionClass;
    for (const char* method : {"LogAdClickEvent", "LogAdViewEvent", "LogPurchaseEvent"}) {
        Recorded(af, "attribution", c, method, [](const engine::JavaArgs&) {});
    }
    Recorded(af, "attribution", c, "GetMediaSource", [](const engine::JavaArgs&) { return std::string("organic"); });
    Recorded(af, "attribution", c, "GetCampaign", [](const engine::JavaArgs&) { return std::string("None"); });
    Recorded(af, "attribution", c, "GetAfStatus", [](const engine::JavaArgs&) {
        std::lock_guard lock(S().mutex);
        return S().options.attributionStatus;
    });
    Recorded(af, "attribution", c, "CheckIfInformationWasReceived", [](const engine::JavaArgs&) { return true; });
    Recorded(af, "attribution", c, "IsSharingToThirdPartyPartners", [](const engine::JavaArgs&) {
        std::lock_guard lock(S().mutex);
        return S().sharing;
    });
    Recorded(af, "attribution", c, "SetSharingToThirdPartyPartners", [](const engine::JavaArgs& args) {
        std::lock_guard lock(S().mutex);
        // Seen by later IsSharingToThirdPartyPartners calls until Uninstall puts it back to true.
        S().sharing = args.at(0).As<bool>();
    });
    return af;
}

}  // namespace

AnalyticsSdkOptions AnalyticsSdkOptions::Desktop() {
    AnalyticsSdkOptions options;
    options.eventFile = engine::Application::PersistentDataPath() / "analytics_events.jsonl";
    return options;
}

void AnalyticsSdk::Install(AnalyticsSdkOptions options) {
    // Starts from a clean state when already installed. Closing the file matters too: WriteLine
    // opens one only when none is open, so a file left open would keep taking the lines meant for
    // a new eventFile.
    Uninstall();
    {
        std::lock_guard lock(S().mutex);
        // Stored before the classes are registered, because their answers and the recording read
        // the options as soon as a call arrives.
        S().options = std::move(options);
        S().installed = true;
    }
    engine::NativeBridge::RegisterJavaClass(kLoggerClass, Logger());
    engine::NativeBridge::RegisterJavaClass(kDeviceClass, Device());
    engine::NativeBridge::RegisterJavaClass(FirebaseAnalyticsClass, Firebase());
    engine::NativeBridge::RegisterJavaClass(CrashlyticsClass, Crashlytics());
    engine::NativeBridge::RegisterJavaClass(kAttributionClass, Attribution());
    engine::SceneObject& runner = engine::SceneObject::Create("AnalyticsSdk");
    runner.AddComponent<AnalyticsSdkRunner>();
    // Keeps the runner through scene changes; without its updates the frame count would stand
    // still and Firebase could stay "pending".
    engine::SceneManager::DontDestroyOnLoad(runner);
}

void AnalyticsSdk::Uninstall() {
    bool installed = false;
    {
        std::lock_guard lock(S().mutex);
        // The flag is read and cleared under one lock, then acted on after the lock is released.
        // The resets below happen even when nothing was installed.
        installed = S().installed;
        S().installed = false;
        S().frames = 0;
        S().sharing = true;
        S().calls.Clear();
        if (S().file.is_open()) {
            S().file.close();
        }
    }
    if (!installed) {
        return;
    }
    // Has to name the same classes that Install registers; one added there must be added here as
    // well.
    for (const std::string& name : {kLoggerClass, kDeviceClass, std::string(FirebaseAnalyticsClass),
                                    std::string(CrashlyticsClass), kAttributionClass}) {
        engine::NativeBridge::UnregisterJavaClass(name);
    }
}

bool AnalyticsSdk::IsInstalled() {
    std::lock_guard lock(S().mutex);
    return S().installed;
}

// Returns a snapshot: the texts are copied and the JSON is built under the lock, so later calls
// that write over the ring do not change it. Calls the ring has already dropped are not included.
std::vector<AnalyticsSdkCall> AnalyticsSdk::Calls() {
    std::lock_guard lock(S().mutex);
    std::vector<AnalyticsSdkCall> calls;
    calls.reserve(S().calls.Size());
    S().calls.ForEach([&calls](const RecordedCall& call) {
        calls.push_back({call.service, call.method, CallJson(call)});
    });
    return calls;
}

std::vector<AnalyticsSdkCall> AnalyticsSdk::CallsOf(const std::string& service) {
    // Takes no lock here, because Calls locks the same mutex itself.
    std::vector<AnalyticsSdkCall> all = Calls();
    std::erase_if(all, [&service](const AnalyticsSdkCall& call) { return call.service != service; });
    return all;
}

void AnalyticsSdk::ClearCalls() {
    std::lock_guard lock(S().mutex);
    // Empties the ring only; the event file, the frame count and the sharing flag stay as they
    // are.
    S().calls.Clear();
}

void AnalyticsSdk::Tick() {
    std::lock_guard lock(S().mutex);
    ++S().frames;
}

}  // namespace sdk
