#pragma once
// The analytics hub. Events are handed to it from anywhere in the game; it holds them until
// the start-up has initialised it, then delivers them from the main thread one at a time, at
// most one every 100 ms, to every registered logger whose flag shares a bit with the event's
// mask, together with default parameters built for that event. An event logged on another
// thread after initialisation is delivered at once, on that thread.
//
// A logger that throws is logged and skipped: the other loggers still get the event and the
// queue goes on, so one broken logger never silences analytics for the rest of the run.

#include <deque>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "analytics/AnalyticsLoggersProviderBase.h"
#include "analytics/BaseAnalyticsEvent.h"
#include "analytics/DefaultEventsTypes.h"
#include "analytics/IAnalyticsAppInfoProvider.h"
#include "analytics/IAnalyticsDefaultParametersProvider.h"
#include "analytics/IAnalyticsLogger.h"
#include "analytics/IAnalyticsPlatformInfoProvider.h"
#include "engine/tasks/Task.h"
#include "foundation/net/GeoLocation.h"
#include "foundation/net/GeolocationProvider.h"

namespace analytics {

class AnalyticsManager {
public:
    static constexpr int DeliveryIntervalMilliseconds = 100;
    // Events held before Init beyond this drop the oldest first: the setting
    // "analytics.pending_events_max", at least 1.
    static std::size_t MaxHeldEvents();

    // Created on first use; never null.
    static AnalyticsManager& Instance();
    // Tests only: the next Instance() is a new, uninitialised manager.
    static void ResetInstance();

    ~AnalyticsManager();
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    // The event mask that selects every registered logger.
    static constexpr int AllTrackersFlag() { return 2147483647; }

    // Called once, from the main thread, which it records as the main thread. Registers the
    // loggers, initialises the information providers and then replays the held events. Fails
    // (and stays uninitialised) when the loggers provider or an information provider is null.
    // A null default-parameters provider keeps the library's own.
    engine::Task<void> Init(std::shared_ptr<AnalyticsLoggersProviderBase> baseLogger,
                            std::shared_ptr<IAnalyticsAppInfoProvider> appInfoProvider,
                            std::shared_ptr<IAnalyticsPlatformInfoProvider> platformInfoProvider,
                            std::shared_ptr<IAnalyticsDefaultParametersProvider> overrideDefaultParametersProvider);
    bool IsInitialized() const { return _initialized; }

    // Accepts an event for delivery and returns at once.
    void LogEvent(std::shared_ptr<BaseAnalyticsEvent> analyticsEvent);
    // Delivers one event now, on the calling thread.
    void ProcessEvent(BaseAnalyticsEvent& analyticsEvent);
    void LogEventImmediate(BaseAnalyticsEvent& analyticsEvent) { ProcessEvent(analyticsEvent); }

    // 0 for a kind the revision table does not list.
    int GetDefaultEventRevision(DefaultEventsTypes eventType) const;
    // The session id of the first registered backend-platform logger; "" when there is none.
    std::string GetOstrelSessionId() const;
    // The player's location by IP address (the default location when the lookup fails).
    engine::Task<foundation::GeoLocation> GetLocation();

    // Stops the paced delivery and delivers every queued event at once, in order.
    void StopAndFlush();

private:
    AnalyticsManager();

    void RegisterLoggers(AnalyticsLoggersProviderBase& provider);
    void StartDrain();
    static engine::Task<void> ProcessQueuedEvents(AnalyticsManager* manager, engine::CancellationToken token);
    void Deliver(BaseAnalyticsEvent& analyticsEvent, ParameterMap& defaultParameters);

    std::shared_ptr<AnalyticsLoggersProviderBase> _loggersProvider;
    std::shared_ptr<IAnalyticsDefaultParametersProvider> _defaultParametersProvider;
    // In registration order, which is the order of delivery.
    std::vector<std::pair<int, std::shared_ptr<IAnalyticsLogger>>> _subscribedLoggers;
    std::deque<std::shared_ptr<BaseAnalyticsEvent>> _pendingEvents;
    std::size_t _droppedHeldEvents = 0;
    std::deque<std::shared_ptr<BaseAnalyticsEvent>> _queuedEvents;
    RevisionTable _revisions;
    bool _initialized = false;
    std::unique_ptr<engine::CancellationTokenSource> _drainCancellation;
    bool _draining = false;
    std::thread::id _mainThread;
    foundation::GeolocationProvider _geolocationProvider;
};

}  // namespace analytics
