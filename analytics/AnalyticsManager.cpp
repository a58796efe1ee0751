/*
 * Queues analytics events and delivers each one to the registered loggers whose flag shares a bit
 * with the event's mask. Before Init completes, LogEvent parks events in a bounded pending list;
 * Init then replays them through LogEvent, which moves them to the paced queue. One drain
 * coroutine at a time empties that queue, and the draining flag and the cancellation source tell
 * the other methods whether it is running. Paced, immediate and flushed events all end in
 * ProcessEvent, which builds the default parameters and passes them to Deliver.
 */
#include "analytics/AnalyticsManager.h"

#include <algorithm>  // max
#include <exception>
#include <stdexcept>

#include "analytics/DefaultParametersProvider.h"
#include "analytics/IOstrelLogger.h"
#include "analytics/ParameterNodes.h"
#include "engine/core/ExceptionText.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "foundation/MainThreadRunner.h"

namespace analytics {
namespace {

constexpr const char* Tag = "AnalyticsManager";

// Holding the pointer in a function-local static builds it on first call, so no start-up order
// between source files matters, and ResetInstance can empty it.
std::unique_ptr<AnalyticsManager>& Slot() {
    static std::unique_ptr<AnalyticsManager> manager;
    return manager;
}

}  // namespace

AnalyticsManager& AnalyticsManager::Instance() {
    std::unique_ptr<AnalyticsManager>& slot = Slot();
    if (slot == nullptr) {
        // The constructor is private, so std::make_unique could not call it; a member function can
        // use new directly.
        slot.reset(new AnalyticsManager());
    }
    return *slot;
}

void AnalyticsManager::ResetInstance() {
    Slot().reset();
}

// The library's own provider is in place from the start, and Init replaces it when it is given
// another.
AnalyticsManager::AnalyticsManager() : _defaultParametersProvider(std::make_shared<DefaultParametersProvider>()) {}

AnalyticsManager::~AnalyticsManager() {
    // A drain still waiting must not wake up into a manager that is gone.
    if (_drainCancellation != nullptr) {
        _drainCancellation->Cancel();
    }
}

engine::Task<void> AnalyticsManager::Init(
    std::shared_ptr<AnalyticsLoggersProviderBase> baseLogger,
    std::shared_ptr<IAnalyticsAppInfoProvider> appInfoProvider,
    std::shared_ptr<IAnalyticsPlatformInfoProvider> platformInfoProvider,
    std::shared_ptr<IAnalyticsDefaultParametersProvider> overrideDefaultParametersProvider) {
    _loggersProvider = baseLogger;
    if (overrideDefaultParametersProvider != nullptr) {
        _defaultParametersProvider = overrideDefaultParametersProvider;
    }
    // Recorded before the first co_await, while the body still runs on the caller's thread.
    // LogEvent compares against this id to choose between the queue and direct delivery.
    _mainThread = std::this_thread::get_id();
    if (baseLogger == nullptr) {
        throw std::invalid_argument(
            "AnalyticsLoggersProvider id NULL. Fill it with an object that extends AnalyticsLoggersProviderBase.");
    }
    RegisterLoggers(*baseLogger);
    if (appInfoProvider == nullptr) {
        throw std::invalid_argument("AppInfoProvider is null.");
    }
    co_await appInfoProvider->Init();
    _revisions = appInfoProvider->GetDefaultEventsRevision();
    if (platformInfoProvider == nullptr) {
        throw std::invalid_argument("PlatformInfoProvider is null.");
    }
    co_await platformInfoProvider->Init();
    // Runs after both information providers have finished their own Init, because the parameters
    // provider receives them here.
    _defaultParametersProvider->Init(appInfoProvider, platformInfoProvider);
    // Must be set before the replay below: LogEvent would otherwise put each held event straight
    // back into the pending list.
    _initialized = true;
    if (_droppedHeldEvents > 0) {
        engine::Log::Warning(std::to_string(_droppedHeldEvents) + " events sent before Init were dropped", Tag);
        _droppedHeldEvents = 0;
    }
    std::deque<std::shared_ptr<BaseAnalyticsEvent>> pending = std::move(_pendingEvents);
    _pendingEvents.clear();
    for (std::shared_ptr<BaseAnalyticsEvent>& held : pending) {
        LogEvent(std::move(held));
    }
}

void AnalyticsManager::RegisterLoggers(AnalyticsLoggersProviderBase& provider) {
    for (std::shared_ptr<IAnalyticsLogger>& logger : provider.GetLoggersList()) {
        if (logger == nullptr) {
            engine::Log::Error("A null logger was left out", Tag);
            continue;
        }
        // Flags are compared for equality, not for shared bits, so -1 and 2 can both be
        // registered. On a duplicate the first logger keeps the flag.
        int flag = logger->GetLoggerFlag();
        bool taken = false;
        for (const auto& [registered, other] : _subscribedLoggers) {
            taken = taken || registered == flag;
        }
        if (taken) {
            engine::Log::Error("Error adding Logger with mask '" + std::to_string(flag) + "'");
            engine::Log::Error("An item with the same key has already been added. Key: " + std::to_string(flag));
            continue;
        }
        _subscribedLoggers.emplace_back(flag, std::move(logger));
    }
}

std::size_t AnalyticsManager::MaxHeldEvents() {
    constexpr int kDefault = 64;
    // The floor of 1 matters to LogEvent: with a limit of 0 its trimming loop would never end and
    // would pop from an empty deque. A setting of 0 or -5 therefore gives 1.
    return static_cast<std::size_t>(std::max(1, engine::Settings::GetInt("analytics.pending_events_max", kDefault)));
}

void AnalyticsManager::LogEvent(std::shared_ptr<BaseAnalyticsEvent> analyticsEvent) {
    if (analyticsEvent == nullptr) {
        engine::Log::Warning("LogEvent without an event: ignored", Tag);
        return;
    }
    if (!_initialized) {
        // A manager never initialised must not hold every event of the session.
        const std::size_t limit = MaxHeldEvents();
        // Makes room before the push, so the list never exceeds the limit. With a limit of 20 and
        // 70 events, 50 are dropped and the newest 20 stay. The warning appears on the first drop;
        // Init reports the total.
        while (_pendingEvents.size() >= limit) {
            if (_droppedHeldEvents++ == 0) {
                engine::Log::Warning("More than " + std::to_string(limit) +
                                         " events before Init; the oldest are dropped",
                                     Tag);
            }
            _pendingEvents.pop_front();
        }
        _pendingEvents.push_back(std::move(analyticsEvent));
        return;
    }
    if (std::this_thread::get_id() != _mainThread) {
        ProcessEvent(*analyticsEvent);
        return;
    }
    _queuedEvents.push_back(std::move(analyticsEvent));
    // A running drain will reach the new event by itself; a second one would break the spacing
    // between deliveries.
    if (!_draining) {
        StartDrain();
    }
}

void AnalyticsManager::StartDrain() {
    // Returning here leaves the draining flag false, so the next LogEvent on the main thread tries
    // again and that drain also takes the events already waiting.
    if (!foundation::MainThreadRunner::IsSetUp()) {
        engine::Log::Error("No scene has loaded yet, so events wait in the queue for the next one", Tag);
        return;
    }
    // Set before the work is handed over, so further events logged before the coroutine begins do
    // not start another drain.
    _draining = true;
    _drainCancellation = std::make_unique<engine::CancellationTokenSource>();
    engine::CancellationToken token = _drainCancellation->Token();
    foundation::MainThreadRunner::Run([this, token] { ProcessQueuedEvents(this, token).Forget(); }, token);
}

engine::Task<void> AnalyticsManager::ProcessQueuedEvents(AnalyticsManager* manager, engine::CancellationToken token) {
    while (!manager->_queuedEvents.empty()) {
        std::shared_ptr<BaseAnalyticsEvent> next = std::move(manager->_queuedEvents.front());
        manager->_queuedEvents.pop_front();
        manager->ProcessEvent(*next);
        // The wait follows every event, even the last one. An event logged 30 ms after it finds
        // the drain still running and goes out when the 100 ms are over.
        co_await engine::Delay(DeliveryIntervalMilliseconds, engine::DelayType::Realtime, token);
    }
    manager->_drainCancellation.reset();
    manager->_draining = false;
}

void AnalyticsManager::ProcessEvent(BaseAnalyticsEvent& analyticsEvent) {
    ParameterMap defaultParameters;
    try {
        // Built for each event at delivery time, before any mask is checked. If this throws, the
        // event is dropped for all loggers.
        defaultParameters = _defaultParametersProvider->GetDefaultParameters();
    } catch (...) {
        engine::Log::Error("Event '" + analyticsEvent.Name() + "' not delivered: no default parameters: " +
                               engine::ExceptionMessage(std::current_exception()),
                           Tag);
        return;
    }
    Deliver(analyticsEvent, defaultParameters);
    // Comes after Deliver, because the loggers work on this same map by reference.
    ParameterNodes::Recycle(defaultParameters);
}

void AnalyticsManager::Deliver(BaseAnalyticsEvent& analyticsEvent, ParameterMap& defaultParameters) {
    int mask = analyticsEvent.Flags();
    for (const auto& [flag, logger] : _subscribedLoggers) {
        if ((mask & flag) == 0) {
            continue;
        }
        try {
            // The map is shared, so an entry that one logger removes is missing for the loggers
            // after it.
            logger->Track(analyticsEvent, defaultParameters);
        } catch (...) {
            engine::Log::Error("Logger with mask '" + std::to_string(flag) + "' failed on event '" +
                                   analyticsEvent.Name() + "': " + engine::ExceptionMessage(std::current_exception()),
                               Tag);
        }
    }
}

int AnalyticsManager::GetDefaultEventRevision(DefaultEventsTypes eventType) const {
    auto it = _revisions.find(eventType);
    // The table is empty until Init fills it, so every kind gives 0 before that.
    return it != _revisions.end() ? it->second : 0;
}

std::string AnalyticsManager::GetOstrelSessionId() const {
    for (const auto& [flag, logger] : _subscribedLoggers) {
        if (auto* ostrel = dynamic_cast<IOstrelLogger*>(logger.get())) {
            return ostrel->GetSessionId();
        }
    }
    return "";
}

engine::Task<foundation::GeoLocation> AnalyticsManager::GetLocation() {
    co_return co_await _geolocationProvider.GetGeolocation();
}

void AnalyticsManager::StopAndFlush() {
    if (_drainCancellation != nullptr) {
        _drainCancellation->Cancel();
        _drainCancellation.reset();
    }
    // Lets the next LogEvent start a fresh drain with its own cancellation source. Events still
    // held for Init are in the other list and are not flushed here.
    _draining = false;
    while (!_queuedEvents.empty()) {
        std::shared_ptr<BaseAnalyticsEvent> next = std::move(_queuedEvents.front());
        _queuedEvents.pop_front();
        ProcessEvent(*next);
    }
}

}  // namespace analytics
