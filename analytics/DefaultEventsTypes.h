/*
 * Numbers the default event kinds from 0 to 30 without gaps, so that a RevisionTable can map a
 * kind to its revision.
 */
#pragma once
// The library's default event kinds: the key of the revision table.

#include <cstdint>

namespace analytics {

enum class DefaultEventsTypes : std::int32_t {
    AccountCreatedEvent = 0,
    AdCacheCompletedEvent = 1,
    AdClickedEvent = 2,
    AdImpressionEvent = 3,
    AdRequestEvent = 4,
    AdClosedEvent = 5,
    AdFallbackEvent = 6,
    InAppCompletedEvent = 7,
    InAppRequestEvent = 8,
    // Deprecated kinds keep their places in the numbering, so the kinds after them keep theirs.
    DeprecatedInAppCheckoutEvent = 9,
    LinkCredentialsEvent = 10,
    MediaAttributionEvent = 11,
    OfferDisplayedEvent = 12,
    OpenEvent = 13,
    PushOpened = 14,
    PushReceivedEvent = 15,
    ScreenAppearedEvent = 16,
    SignInEvent = 17,
    SignOutEvent = 18,
    SubscriptionCompletedEvent = 19,
    SubscriptionRequestEvent = 20,
    TutorialStartEvent = 21,
    TutorialStepEvent = 22,
    DeprecatedVirtualTransactionEvent = 23,
    DeprecatedVirtualOfferEvent = 24,
    SignUpEvent = 25,
    DeprecatedInAppOfferEvent = 26,
    DeprecatedVirtualCheckoutEvent = 27,
    OfferEvent = 28,
    TransactionEvent = 29,
    // A separate key from the deprecated checkout kinds 9 and 27, with a revision of its own.
    CheckoutEvent = 30,
};

}  // namespace analytics
