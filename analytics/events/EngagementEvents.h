/*
 * Declares one class per event, each adding just a constructor to DefaultAnalyticsEvent. An event
 * therefore gets its name, type and parameters in one step, and the classes hold no fields of
 * their own.
 */
#pragma once
// Default events of a visit: attribution, screens, offers shown, app opens, pushes and
// tutorials.

#include "analytics/events/DefaultAnalyticsEvent.h"
#include "analytics/events/EventEnumerations.h"
#include "analytics/events/EventParameterRecords.h"

namespace analytics {

class MediaAttributionEvent : public DefaultAnalyticsEvent {
public:
    // Reads the record during construction only, so a temporary record is enough.
    explicit MediaAttributionEvent(const MediaAttributionParameters& parameters);
};

class ScreenAppearedEvent : public DefaultAnalyticsEvent {
public:
    ScreenAppearedEvent(ParameterValue screenName, int sequence, DeviceOrientation::Orientation orientation,
                        ParameterValue contentId, float timeSpentOnPreviousScreen);
};

class OfferDisplayedEvent : public DefaultAnalyticsEvent {
public:
    OfferDisplayedEvent(ParameterValue offerName, ParameterValue trigger);
};

class OpenEvent : public DefaultAnalyticsEvent {
public:
    // explicit keeps a bare bool from turning into an event by implicit conversion.
    explicit OpenEvent(bool isWarm);
};

class PushOpened : public DefaultAnalyticsEvent {
public:
    explicit PushOpened(ParameterValue pushId);
};

class PushReceivedEvent : public DefaultAnalyticsEvent {
public:
    explicit PushReceivedEvent(ParameterValue pushId);
};

class TutorialStartEvent : public DefaultAnalyticsEvent {
public:
    TutorialStartEvent(ParameterValue tutorialId, ParameterValue stepName);
};

class TutorialStepEvent : public DefaultAnalyticsEvent {
public:
    // Sends the same two keys as TutorialStartEvent plus stepOrder, which is converted to text.
    TutorialStepEvent(ParameterValue tutorialId, ParameterValue stepName, int stepOrder);
};

}  // namespace analytics
