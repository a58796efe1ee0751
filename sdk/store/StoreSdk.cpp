/*
 * Simulates a store behind the native bridge: product lookups, purchases and purchase lists,
 * answered by messages. Handlers in Definition copy their arguments and put answers on a timeline
 * of frames, which Tick works off. A purchase goes from StartPurchase, by way of the window
 * question when that is on, to Buy, which for a charged outcome gets an id from the issuer over
 * the web, records the purchase and schedules any answer. One State holds options, timeline,
 * scripts and purchases; the purchases are also saved to a file, which Install reads back.
 */
#include "sdk/store/StoreSdk.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>  // answers and the purchase file

#include "engine/bridge/JavaClassDefinition.h"
#include "engine/bridge/NativeBridge.h"
#include "engine/core/Application.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/io/Files.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/web/WebRequest.h"
#include "sdk/store/StoreQuestion.h"
#include "sdk/store/StoreSdkRunner.h"

namespace sdk {
namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kTag = "StoreSdk";

// Where an answer goes: the callback object and its handler names.
struct Caller {
    std::string object;
    std::string onSuccess;
    std::string onError;
};

struct Due {
    std::int64_t frame = 0;
    std::function<void()> action;
};

struct Question {
    std::string sku;
    Caller caller;
    PurchaseScript script;
};

struct State {
    bool installed = false;
    StoreSdkOptions options;
    std::int64_t frame = 0;
    std::deque<Due> timeline;
    std::deque<PurchaseScript> scripts;
    std::vector<StorePurchase> purchases;
    std::vector<std::string> callLog;
    std::optional<Question> asking;
    std::int64_t orders = 0;
};

State& S() {
    static State state;
    return state;
}

// Zero and one both mean the next Tick, since Tick raises the frame before comparing: at frame 10
// a delay of 0 is due at 10 and a delay of 1 at 11, and both run when the count reaches 11. A
// negative delay counts as zero.
void Schedule(int frames, std::function<void()> action) {
    S().timeline.push_back({S().frame + std::max(frames, 0), std::move(action)});
}

void Send(const std::string& object, const std::string& handler, std::string text) {
    engine::NativeBridge::SendMessage(object, handler, std::move(text));
}

Caller CallerOf(const engine::JavaArgs& args) {
    return {args.at(0).As<std::string>(), args.at(1).As<std::string>(), args.at(2).As<std::string>()};
}

Json ToJson(const StorePurchase& purchase) {
    return {{"id", purchase.id},
            {"orderId", purchase.orderId},
            {"state", purchase.state},
            {"sku", purchase.sku},
            {"isAcknowledged", purchase.isAcknowledged}};
}

Json ToJson(const StoreProduct& product) {
    return {{"title", product.title}, {"description", product.description},   {"price", product.price},
            {"sku", product.sku},     {"currencyCode", product.currencyCode}, {"type", product.type}};
}

// The pointer leads into options.products, so it must be used before the options can change;
// scheduled answers look the product up again when they run.
const StoreProduct* FindProduct(const std::string& sku) {
    for (const StoreProduct& product : S().options.products) {
        if (product.sku == sku) {
            return &product;
        }
    }
    return nullptr;
}

void SavePurchases() {
    Json list = Json::array();
    for (const StorePurchase& purchase : S().purchases) {
        list.push_back(ToJson(purchase));
    }
    std::string error;
    if (!engine::Files::WriteAtomic(StoreSdk::PurchasesFile(), list.dump(), &error)) {
        engine::Log::Warning("The store's purchases could not be kept: " + error, kTag);
    }
}

void LoadPurchases() {
    S().purchases.clear();
    std::optional<std::string> text = engine::Files::ReadAll(StoreSdk::PurchasesFile());
    if (!text) {
        return;
    }
    std::optional<nlohmann::json> list = engine::JsonText::Parse(*text, engine::JsonText::MaxDepth(), nullptr);
    if (!list || !list->is_array()) {
        // Setting the file aside keeps its contents from being overwritten by the next
        // SavePurchases, which writes a list that started empty.
        engine::Files::KeepAside(StoreSdk::PurchasesFile(), "unreadable");
        engine::Log::Warning("The store's purchase file could not be read; kept aside", kTag);
        return;
    }
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object()) {
            continue;
        }
        StorePurchase purchase;
        purchase.id = entry.value("id", "");
        purchase.orderId = entry.value("orderId", "");
        purchase.state = entry.value("state", "");
        purchase.sku = entry.value("sku", "");
        purchase.isAcknowledged = entry.value("isAcknowledged", false);
        S().purchases.push_back(std::move(purchase));
    }
}

// Points into the purchases vector, so the result holds only until a purchase is added or the
// State is reset.
StorePurchase* FindPurchase(const std::string& id) {
    for (StorePurchase& purchase : S().purchases) {
        if (purchase.id == id) {
            return &purchase;
        }
    }
    return nullptr;
}

// Sends the purchase as the call's success; from then on the game holds it.
void AnswerPurchase(const Caller& caller, const std::string& id, int times) {
    StorePurchase* purchase = FindPurchase(id);
    if (purchase == nullptr) {
        return;
    }
    // The text is made before the flag is set, so a first answer carries the flag as it was
    // recorded, while the file and later fetchPurchases answers say true.
    std::string text = ToJson(*purchase).dump();
    purchase->isAcknowledged = true;
    SavePurchases();
    for (int i = 0; i < times; ++i) {
        Send(caller.object, caller.onSuccess, text);
    }
}

// Asks the backend's store issuer for a transaction id; `charged` gets it, or nothing.
void Charge(const std::string& sku, std::function<void(std::optional<std::string>)> charged) {
    engine::WebRequest request = engine::WebRequest::Post(
        engine::Settings::GetString("store.issuer_url") + "/store/v1/transactions", Json{{"sku", sku}}.dump());
    request.SetRequestHeader("Content-Type", "application/json");
    request.SetRequestHeader("x-store-issuer-key", engine::Settings::GetString("store.issuer_key"));
    request.SetTimeout(10.0);
    request.Send([charged = std::move(charged)](const engine::WebResponse& response) {
        std::optional<nlohmann::json> answer =
            engine::JsonText::Parse(response.body, engine::JsonText::MaxDepth(), nullptr);
        // Anything but status 200 with a JSON object holding a text transactionId counts as no
        // charge. The callback runs once on either path, with nullopt on this one, which Buy turns
        // into ServiceUnavailable.
        if (response.status != 200 || !answer || !answer->is_object() || !answer->contains("transactionId") ||
            !(*answer)["transactionId"].is_string()) {
            engine::Log::Warning("The store issuer did not answer (" + std::to_string(response.status) + ")", kTag);
            charged(std::nullopt);
            return;
        }
        charged((*answer)["transactionId"].get<std::string>());
    });
}

void Record(const std::string& sku, const std::string& id) {
    StorePurchase purchase;
    purchase.id = id;
    // Install sets the counter to the number of loaded purchases, so with three in the file the
    // next order is order-4.
    purchase.orderId = "order-" + std::to_string(++S().orders);
    purchase.state = "PURCHASED";
    purchase.sku = sku;
    S().purchases.push_back(std::move(purchase));
    SavePurchases();
}

// Works in two stages: outcomes that cost nothing are settled here without contacting the issuer;
// the others are charged first and then answered, or left unanswered, in the callback below.
void Buy(const std::string& sku, const Caller& caller, const PurchaseScript& script) {
    int delay = S().options.answerAfterFrames;
    switch (script.outcome) {
        case PurchaseOutcome::UserCanceled:
            Schedule(delay, [caller] { Send(caller.object, caller.onError, "UserCanceled"); });
            return;
        case PurchaseOutcome::AlreadyOwned:
            Schedule(delay, [caller] { Send(caller.object, caller.onError, "ItemAlreadyOwned"); });
            return;
        case PurchaseOutcome::Failure:
            Schedule(delay, [caller, failure = script.failure] { Send(caller.object, caller.onError, failure); });
            return;
        case PurchaseOutcome::NoAnswer:
            return;
        default:
            break;
    }
    Charge(sku, [sku, caller, script, delay](std::optional<std::string> id) {
        // The web response can come after Uninstall has reset the State; nothing may be recorded
        // or sent then.
        if (!S().installed) {
            return;
        }
        if (!id) {
            Send(caller.object, caller.onError, "ServiceUnavailable");
            return;
        }
        switch (script.outcome) {
            // The purchase joins the list only once afterFrames have passed, and no answer
            // follows, so the game has to find it through fetchPurchases.
            case PurchaseOutcome::Pending:
                Schedule(script.afterFrames, [sku, id] { Record(sku, *id); });
                return;
            // Recorded straight away but never sent, so AnswerPurchase does not mark it
            // acknowledged.
            case PurchaseOutcome::AnswerLostAfterCharge:
                Record(sku, *id);
                return;
            case PurchaseOutcome::DeferredThenCompleted:
                Record(sku, *id);
                Schedule(script.afterFrames, [caller, id] { AnswerPurchase(caller, *id, 1); });
                return;
            case PurchaseOutcome::DuplicateAnswer:
                Record(sku, *id);
                Schedule(delay, [caller, id] { AnswerPurchase(caller, *id, 2); });
                return;
            default:
                Record(sku, *id);
                // The longer delay wins: with answerAfterFrames 1 and afterFrames 5 the answer is
                // due five frames after the issuer's response, not after the purchase call.
                Schedule(std::max(delay, script.afterFrames), [caller, id] { AnswerPurchase(caller, *id, 1); });
                return;
        }
    });
}

// A price of 0.99 in USD reads $0.99, and 4.5 in EUR reads 4.50 EUR.
std::string PriceText(const StoreProduct& product) {
    char amount[32] = {};
    std::snprintf(amount, sizeof amount, "%.2f", static_cast<double>(product.price));
    return product.currencyCode == "USD" ? std::string("$") + amount : std::string(amount) + " " + product.currencyCode;
}

void StartPurchase(const engine::JavaArgs& args) {
    Caller caller = CallerOf(args);
    std::string sku = args.at(3).As<std::string>();
    PurchaseScript script = S().options.defaultPurchase;
    // A queued script replaces the default for one purchase. It is used up even when the sku is
    // unknown or another question is open, so scripts pair with purchase calls in order.
    if (!S().scripts.empty()) {
        script = S().scripts.front();
        S().scripts.pop_front();
    }
    const StoreProduct* product = FindProduct(sku);
    if (product == nullptr) {
        Schedule(S().options.answerAfterFrames, [caller] { Send(caller.object, caller.onError, "ItemUnavailable"); });
        return;
    }
    if (S().options.askInWindow) {
        // One question can be open at a time. A second caller gets an error on the next Tick, and
        // the first question stays.
        if (S().asking) {
            Schedule(1, [caller] { Send(caller.object, caller.onError, "DeveloperError"); });
            return;
        }
        S().asking = Question{sku, caller, script};
        StoreQuestion::Show("Buy for " + PriceText(*product) + "?");
        return;
    }
    Buy(sku, caller, script);
}

void Log(const std::string& entry) {
    S().callLog.push_back(entry);
    // Keeps the latest 64 entries; the 65th pushes out the oldest.
    if (S().callLog.size() > 64) {
        S().callLog.erase(S().callLog.begin());
    }
}

// Maps Java method names to handlers. Scheduled actions capture copies of the arguments, as args
// is a reference that need not outlive the call, and they read the options when they run, so a
// change made during the delay still counts.
engine::JavaClassDefinition Definition() {
    engine::JavaClassDefinition store;
    store.StaticMethod("startSdk", [](const engine::JavaArgs& args) {
        Log("startSdk");
        std::string object = args.at(0).As<std::string>();
        std::string onSuccess = args.at(1).As<std::string>();
        std::string onError = args.at(2).As<std::string>();
        std::string onStatus = args.at(3).As<std::string>();
        Schedule(S().options.answerAfterFrames, [object, onSuccess, onError, onStatus] {
            // The signals and the final answer go out in one action, signals first, even when the
            // start-up is scripted to fail.
            for (const std::string& signal : S().options.startSignals) {
                Send(object, onStatus, signal);
            }
            if (S().options.startSucceeds) {
                Send(object, onSuccess, "Initialized");
            } else {
                Send(object, onError, "BillingUnavailable");
            }
        });
    });
    store.StaticMethod("updateSessionToken", [](const engine::JavaArgs&) { Log("updateSessionToken"); });
    store.StaticMethod("getProduct", [](const engine::JavaArgs& args) {
        Caller caller = CallerOf(args);
        std::string sku = args.at(3).As<std::string>();
        Log("getProduct(" + sku + ")");
        Schedule(S().options.answerAfterFrames, [caller, sku] {
            const StoreProduct* product = FindProduct(sku);
            if (product == nullptr) {
                Send(caller.object, caller.onError, "ItemUnavailable");
                return;
            }
            Send(caller.object, caller.onSuccess, ToJson(*product).dump());
        });
    });
    // The name is captured as a bare pointer, so pass a string literal or other text that outlives
    // the registered class.
    auto buy = [](const char* name) {
        return [name](const engine::JavaArgs& args) {
            Log(std::string(name) + "(" + args.at(3).As<std::string>() + ")");
            StartPurchase(args);
        };
    };
    store.StaticMethod("buyIapProduct", buy("buyIapProduct"));
    store.StaticMethod("buySubscription", buy("buySubscription"));
    store.StaticMethod("fetchPurchases", [](const engine::JavaArgs& args) {
        Log("fetchPurchases");
        Caller caller = CallerOf(args);
        // The list is taken when the action runs, so a purchase recorded during the delay is
        // included.
        Schedule(S().options.answerAfterFrames, [caller] {
            if (!S().options.fetchPurchasesFailure.empty()) {
                Send(caller.object, caller.onError, S().options.fetchPurchasesFailure);
                return;
            }
            Json list = Json::array();
            for (const StorePurchase& purchase : S().purchases) {
                list.push_back(ToJson(purchase));
            }
            Send(caller.object, caller.onSuccess, Json{{"purchases", list}}.dump());
        });
    });
    store.StaticMethod("fetchProducts", [](const engine::JavaArgs& args) {
        Caller caller = CallerOf(args);
        std::vector<std::string> skus = args.at(3).As<engine::JavaStringArray>();
        Log("fetchProducts(" + std::to_string(skus.size()) + ")");
        Schedule(S().options.answerAfterFrames, [caller, skus] {
            Json list = Json::array();
            // Unknown skus are left out without an error, so the answer can be shorter than the
            // request, or empty.
            for (const std::string& sku : skus) {
                if (const StoreProduct* product = FindProduct(sku)) {
                    list.push_back(ToJson(*product));
                }
            }
            Send(caller.object, caller.onSuccess, Json{{"products", list}}.dump());
        });
    });
    // Logged and nothing more: no message is sent, so a caller must not wait for one.
    store.StaticMethod("restorePurchases", [](const engine::JavaArgs&) { Log("restorePurchases"); });
    return store;
}

}  // namespace

void StoreSdk::Install(StoreSdkOptions options) {
    // Resets the State even when nothing was installed, so scripts queued before Install are lost;
    // queue them afterwards.
    Uninstall();
    S().options = std::move(options);
    S().installed = true;
    LoadPurchases();
    S().orders = static_cast<std::int64_t>(S().purchases.size());
    engine::NativeBridge::RegisterJavaClass(JavaClassName, Definition());
    engine::SceneObject& runner = engine::SceneObject::Create("StoreSdk");
    runner.AddComponent<StoreSdkRunner>();
    engine::SceneManager::DontDestroyOnLoad(runner);
}

void StoreSdk::Uninstall() {
    if (S().installed) {
        engine::NativeBridge::UnregisterJavaClass(JavaClassName);
        StoreQuestion::Hide();
    }
    // Dropping the timeline also cancels the answers still due.
    S() = State{};
}

bool StoreSdk::IsInstalled() {
    return S().installed;
}
StoreSdkOptions& StoreSdk::Options() {
    return S().options;
}
void StoreSdk::QueuePurchase(PurchaseScript script) {
    S().scripts.push_back(std::move(script));
}
std::vector<StorePurchase> StoreSdk::Purchases() {
    return S().purchases;
}
std::vector<std::string> StoreSdk::CallLog() {
    return S().callLog;
}

std::filesystem::path StoreSdk::PurchasesFile() {
    return engine::Application::PersistentDataPath() / "store" / "purchases.json";
}

bool StoreSdk::IsAsking() {
    return S().asking.has_value();
}

void StoreSdk::AnswerQuestion(bool yes) {
    if (!S().asking) {
        return;
    }
    // Copied and cleared before Buy, so a second press finds nothing to answer and a new purchase
    // can ask again.
    Question question = *S().asking;
    S().asking.reset();
    StoreQuestion::Hide();
    // No replaces whatever was scripted, so nothing is charged; Yes keeps the script, which can
    // still be a failure.
    if (!yes) {
        question.script = PurchaseScript::Outcome(PurchaseOutcome::UserCanceled);
    }
    Buy(question.sku, question.caller, question.script);
}

void StoreSdk::Tick() {
    State& s = S();
    ++s.frame;
    // Due actions are moved out before the first one runs, so an action that calls Schedule cannot
    // disturb the walk over the timeline, and what it adds waits for a later Tick. Actions due in
    // the same Tick run in the order they were scheduled.
    std::vector<std::function<void()>> due;
    for (auto it = s.timeline.begin(); it != s.timeline.end();) {
        if (it->frame <= s.frame) {
            due.push_back(std::move(it->action));
            it = s.timeline.erase(it);
        } else {
            ++it;
        }
    }
    for (const std::function<void()>& action : due) {
        action();
    }
}

}  // namespace sdk
