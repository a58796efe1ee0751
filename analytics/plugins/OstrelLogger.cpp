/*
 * Completes an event with the shared default parameters and delivers it. Both loggers start Track
 * with the same merge; the Android one then makes a Java call and the editor one writes log lines.
 * Track changes both of its arguments, so the event keeps the merged values afterwards. The
 * factory creates the Android logger.
 */
#include "analytics/plugins/OstrelLogger.h"

#include "analytics/EventDefaultParametersName.h"
#include "analytics/ParameterNodes.h"
#include "engine/core/Log.h"

namespace analytics {

// The erase has to come before the loop, or the device id would be copied into the event with the
// other defaults.
void MergeDefaultParameters(BaseAnalyticsEvent& analyticsEvent, ParameterMap& defaultParameters) {
    static const std::string deviceId = EventDefaultParametersName::DeviceId;
    ParameterNodes::Erase(defaultParameters, deviceId);
    ParameterMap& parameters = analyticsEvent.Parameters();
    for (const auto& [key, value] : defaultParameters) {
        ParameterNodes::Set(parameters, key, value);
    }
}

void OstrelLoggerAndroid::SetUserId(const std::string& userId) {
    CallStaticMethod(SetUserIdMethodName, {userId});
}

std::string OstrelLoggerAndroid::GetSessionId() {
    return CallStaticMethod<std::string>(GetSessionIdMethodName);
}

void OstrelLoggerAndroid::Track(BaseAnalyticsEvent& analyticsEvent, ParameterMap& defaultParameters) {
    MergeDefaultParameters(analyticsEvent, defaultParameters);
    std::string name = analyticsEvent.Name();
    LogEvent(name, analyticsEvent.Parameters(), analyticsEvent.Revision());
}

void OstrelLoggerAndroid::LogEvent(const std::string& eventId, const ParameterMap& encodedParameters,
                                   int eventRevision) const {
    // The Java method reads its arguments by position: name, parameter map, revision.
    CallStaticMethod(LogEventMethodName, eventId, encodedParameters, eventRevision);
}

void OstrelLoggerEditor::SetUserId(const std::string& userId) {
    engine::Log::Info("Set userId: " + userId, "OstrelLoggerEditor");
}

void OstrelLoggerEditor::Track(BaseAnalyticsEvent& analyticsEvent, ParameterMap& defaultParameters) {
    // Merging comes before the verbose check, so a quiet editor logger changes the event and the
    // defaults just as the Android one does.
    MergeDefaultParameters(analyticsEvent, defaultParameters);
    if (!verbose) {
        return;
    }
    std::string parameters;
    for (const auto& [key, value] : analyticsEvent.Parameters()) {
        // A null value prints as nothing after the colon, the same as an empty text.
        parameters += key + ": " + value.value_or("") + "\n";
    }
    engine::Log::Info("Event: " + analyticsEvent.Name(), "OstrelLoggerEditor");
    engine::Log::Info("Parameters:\n" + parameters, "OstrelLoggerEditor");
    engine::Log::Info("Revision: " + std::to_string(analyticsEvent.Revision()), "OstrelLoggerEditor");
}

std::shared_ptr<IOstrelLogger> AnalyticsLoggerFactory::CreateOstrelLogger(const std::string&, bool) {
    return std::make_shared<OstrelLoggerAndroid>();
}

}  // namespace analytics
