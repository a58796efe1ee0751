/*
 * Declares the account events as thin classes whose constructors do the work: once built, an event
 * already holds its name, kind and parameters. The key constants are the exact names under which
 * values are stored, so changing one changes what receivers see.
 */
#pragma once
// Default events of the account: creation, sign-up, sign-in, linking and sign-out.

#include "analytics/events/DefaultAnalyticsEvent.h"
#include "analytics/events/EventEnumerations.h"

namespace analytics {

class AccountCreatedEvent : public DefaultAnalyticsEvent {
public:
    static constexpr const char* AccountIdKey = "accountId";
    static constexpr const char* SuccessKey = "success";
    static constexpr const char* FailureReasonKey = "failureReason";
    // The id may be absent, as ParameterValue can hold no value; the key is written all the same.
    AccountCreatedEvent(ParameterValue accountId, bool success, AccountFailure::Reason failureReason);
};

class SignUpEvent : public DefaultAnalyticsEvent {
public:
    static constexpr const char* SuccessKey = "success";
    static constexpr const char* FailureReasonKey = "failureReason";
    // The failure reason is written only for a failed sign-up.
    SignUpEvent(bool success, AccountFailure::Reason failureReason);
};

class SignInEvent : public DefaultAnalyticsEvent {
public:
    static constexpr const char* CredentialTypeKey = "credentialType";
    static constexpr const char* SuccessKey = "success";
    static constexpr const char* FailureReasonKey = "failureReason";
    SignInEvent(CredentialType::Type credentialType, bool success, AccountFailure::Reason failureReason);

protected:
    // Lets a derived event reuse the sign-in parameters under its own name and kind.
    SignInEvent(const char* name, DefaultEventsTypes kind, CredentialType::Type credentialType, bool success,
                AccountFailure::Reason failureReason);
};

class LinkCredentialsEvent : public SignInEvent {
public:
    LinkCredentialsEvent(CredentialType::Type credentialType, bool success, AccountFailure::Reason failureReason);
};

// Carries no parameters, so its map stays empty.
class SignOutEvent : public DefaultAnalyticsEvent {
public:
    SignOutEvent() : DefaultAnalyticsEvent("sign_out", DefaultEventsTypes::SignOutEvent) {}
};

}  // namespace analytics
