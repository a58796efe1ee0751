/*
 * Builds each engagement event entirely in its constructor: the base class receives a fixed event
 * name and a DefaultEventsTypes value, then Set adds the named parameters. Integers, floats and
 * flags become text through AnalyticsExtensions, and the orientation through its enumeration's
 * text table. ParameterValue arguments taken by value are moved on, while the attribution record
 * is only read.
 */
#include "analytics/events/EngagementEvents.h"

#include "analytics/AnalyticsExtensions.h"

namespace analytics {

MediaAttributionEvent::MediaAttributionEvent(const MediaAttributionParameters& p)
    : DefaultAnalyticsEvent("media_attribution", DefaultEventsTypes::MediaAttributionEvent) {
    // The record comes in by const reference, so its fields are passed without std::move and the
    // caller can use it again. The key strings, not the order of the fields, decide which value
    // goes where.
    Set("campaignName", p.CampaignName);
    Set("campaignId", p.CampaignId);
    Set("network", p.Network);
    Set("partner", p.Partner);
    Set("groupId", p.GroupId);
    Set("ad", p.Ad);
    Set("costModel", p.CostModel);
    Set("costValue", AnalyticsExtensions::FloatToParameterString(p.CostValue));
    Set("costCurrency", p.CostCurrency);
    // Goes in unconverted because the field is already a ParameterValue, unlike the bool in
    // OpenEvent, which needs BooleanToParameterString.
    Set("isRetargeting", p.IsReTargeting);
    Set("retargetingConversionType", p.ReTargetingConversionType);
    Set("attributionType", p.AttributionType);
}

ScreenAppearedEvent::ScreenAppearedEvent(ParameterValue screenName, int sequence,
                                         DeviceOrientation::Orientation orientation, ParameterValue contentId,
                                         float timeSpentOnPreviousScreen)
    : DefaultAnalyticsEvent("screen", DefaultEventsTypes::ScreenAppearedEvent) {
    Set("screenName", std::move(screenName));
    Set("sequence", AnalyticsExtensions::IntToParameterString(sequence));
    // An orientation other than Horizontal or Vertical reaches Set as an empty text, not as an
    // error.
    Set("orientation", DeviceOrientation::EnumToString(orientation));
    Set("contentId", std::move(contentId));
    // This time belongs to the screen shown before screenName, although both travel in the same
    // event.
    Set("timeSpent", AnalyticsExtensions::FloatToParameterString(timeSpentOnPreviousScreen));
}

OfferDisplayedEvent::OfferDisplayedEvent(ParameterValue offerName, ParameterValue trigger)
    : DefaultAnalyticsEvent("offer_displayed", DefaultEventsTypes::OfferDisplayedEvent) {
    Set("offerName", std::move(offerName));
    Set("trigger", std::move(trigger));
}

OpenEvent::OpenEvent(bool isWarm) : DefaultAnalyticsEvent("open", DefaultEventsTypes::OpenEvent) {
    Set("isWarm", AnalyticsExtensions::BooleanToParameterString(isWarm));
}

PushOpened::PushOpened(ParameterValue pushId) : DefaultAnalyticsEvent("push_opened", DefaultEventsTypes::PushOpened) {
    Set("pushId", std::move(pushId));
}

PushReceivedEvent::PushReceivedEvent(ParameterValue pushId)
    : DefaultAnalyticsEvent("push_received", DefaultEventsTypes::PushReceivedEvent) {
    Set("pushId", std::move(pushId));
}

TutorialStartEvent::TutorialStartEvent(ParameterValue tutorialId, ParameterValue stepName)
    : DefaultAnalyticsEvent("tutorial_start", DefaultEventsTypes::TutorialStartEvent) {
    Set("tutorialId", std::move(tutorialId));
    Set("stepName", std::move(stepName));
}

TutorialStepEvent::TutorialStepEvent(ParameterValue tutorialId, ParameterValue stepName, int stepOrder)
    : DefaultAnalyticsEvent("tutorial_step", DefaultEventsTypes::TutorialStepEvent) {
    Set("tutorialId", std::move(tutorialId));
    Set("stepName", std::move(stepName));
    // Written exactly as the caller counts it: there is no range check and no comparison with an
    // earlier step or start event.
    Set("stepOrder", AnalyticsExtensions::IntToParameterString(stepOrder));
}

}  // namespace analytics
