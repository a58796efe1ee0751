/*
 * Fills the account events' parameters while they are constructed. Flags are stored as typed text
 * such as Boolean:True, and enumerations as their readable names. The sign-in constructors share
 * one body, so linking credentials differs from signing in by name and kind alone.
 */
#include "analytics/events/AccountEvents.h"

#include "analytics/AnalyticsExtensions.h"

namespace analytics {

// The failure reason is written on success too, so callers pass a reason that reads correctly
// then, such as None, which gives "none".
AccountCreatedEvent::AccountCreatedEvent(ParameterValue accountId, bool success,
                                         AccountFailure::Reason failureReason)
    : DefaultAnalyticsEvent("account_created", DefaultEventsTypes::AccountCreatedEvent) {
    Set(AccountIdKey, std::move(accountId));
    Set(SuccessKey, AnalyticsExtensions::BooleanToParameterString(success));
    Set(FailureReasonKey, AccountFailure::EnumToString(failureReason));
}

SignUpEvent::SignUpEvent(bool success, AccountFailure::Reason failureReason)
    : DefaultAnalyticsEvent("sign_up", DefaultEventsTypes::SignUpEvent) {
    Set(SuccessKey, AnalyticsExtensions::BooleanToParameterString(success));
    // On success the key is missing altogether, not empty, whatever reason was passed.
    if (!success) {
        Set(FailureReasonKey, AccountFailure::EnumToString(failureReason));
    }
}

SignInEvent::SignInEvent(CredentialType::Type credentialType, bool success, AccountFailure::Reason failureReason)
    : SignInEvent("sign_in", DefaultEventsTypes::SignInEvent, credentialType, success, failureReason) {}

// The one place where sign-in parameters are written. A change here alters both sign_in and
// link_credentials.
SignInEvent::SignInEvent(const char* name, DefaultEventsTypes kind, CredentialType::Type credentialType, bool success,
                         AccountFailure::Reason failureReason)
    : DefaultAnalyticsEvent(name, kind) {
    Set(CredentialTypeKey, CredentialType::EnumToString(credentialType));
    Set(SuccessKey, AnalyticsExtensions::BooleanToParameterString(success));
    Set(FailureReasonKey, AccountFailure::EnumToString(failureReason));
}

LinkCredentialsEvent::LinkCredentialsEvent(CredentialType::Type credentialType, bool success,
                                           AccountFailure::Reason failureReason)
    : SignInEvent("link_credentials", DefaultEventsTypes::LinkCredentialsEvent, credentialType, success,
                  failureReason) {}

}  // namespace analytics
