// Every default event against the catalogue: its name, its kind and each parameter it writes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "analytics/AnalyticsManager.h"
#include "analytics/ParametersUtils.h"
#include "analytics/events/AccountEvents.h"
#include "analytics/events/AdEvents.h"
#include "analytics/events/EngagementEvents.h"
#include "analytics/events/InAppEvents.h"
#include "analytics/events/ShopEvents.h"
#include "analytics/events/ShopJsonBuilders.h"
#include "analytics/events/SubscriptionEvents.h"

namespace analytics {
namespace {

using Kind = DefaultEventsTypes;
// In an expected map this means that the key is present without a value. That differs from a
// missing key and from the empty text, and the map comparison tells all three apart.
constexpr std::nullopt_t Absent = std::nullopt;

// The sample purchase of the iap rows. Without goods, the events write resourceName and
// resourceValue as empty texts; with gem 100 and coin 5 the request row expects the two lists
// ["gem","coin"] and [100,5].
InAppParameters Purchase(std::optional<std::vector<Resource>> goods = std::nullopt) {
    // A float cannot hold 0.99 exactly: widened to double it is about 0.9900000095. The rows
    // expect Double:0.99, so the text must be made at float precision.
    return InAppParameters("req-1", "starter", "packs", "premia_pack_small", 0.99F, "EUR", "shop", "button",
                           BillingPlatform::Platform::Google, goods, "chk-1");
}

// The default network matches kAdBase. Rows that test a missing network pass Absent and change the
// expected map to suit.
AdParameters Ad(ParameterValue network = "netA") {
    return AdParameters("rewarded", "revive", "opp-1", "mediation", std::move(network), 0.0015, "BID", 1200, "cr-9");
}

// The three durations differ (30, 7 and 3), as do the two prices (4.5 and 0.5), so an event that
// mixes up two fields fails its row.
SubscriptionParameters Subscription() {
    SubscriptionParameters p;
    p.RequestId = "sub-1";
    p.SkuName = "monthly";
    p.Value = 4.5F;
    p.Currency = "USD";
    p.Platform = BillingPlatform::Platform::Apple;
    p.RecurrencePeriod = 30;
    p.TrialDuration = 7;
    p.IntroductoryPriceDuration = 3;
    p.IntroductoryPriceValue = 0.5F;
    // Expected as "free trial", and only in the request row: the completed event carries none of
    // the introductory price values.
    p.IntroductoryPriceType = IntroductoryPriceType::FreeTrial;
    return p;
}

// One row of the catalogue: how to build an event and what it must then contain.
struct CatalogueCase {
    const char* name;
    Kind kind;
    // A factory rather than a finished event, so each event is built inside the loop, where a
    // failure is reported under the row's name.
    std::function<std::shared_ptr<DefaultAnalyticsEvent>()> make;
    // Compared as a whole map, so a parameter too many fails the row just as a missing one does.
    ParameterMap expected;
};

// The seven parameters that every ad event writes. Latency is a typed number, so 1200 appears as
// Long:1200.
const ParameterMap kAdBase = {{"opportunityId", "opp-1"}, {"location", "revive"},   {"adType", "rewarded"},
                              {"adProvider", "mediation"}, {"adNetwork", "netA"},   {"latencyMillis", "Long:1200"},
                              {"creativeId", "cr-9"}};

// Takes the map by value, so kAdBase stays unchanged for the other rows. Only the impression and
// closed rows use it.
ParameterMap WithRevenue(ParameterMap map) {
    map["publisherRevenue"] = "Double:0.0015";
    map["precision"] = "BID";
    return map;
}

// The position of a row is part of the test: row i must hold the kind whose number is i. A new
// event goes where its kind stands in the enumeration, and the expected count of rows rises with
// it.
std::vector<CatalogueCase> Catalogue() {
    // One payment entry against two goods: the virtual currency rows depend on this difference in
    // length. The lambdas capture the lists by copy because they run after this function has
    // returned and its locals are gone.
    std::vector<Resource> payment{{"coins", 50}};
    std::vector<Resource> goods{{"gem", 100}, {"coin", 5}};
    return {
        {"account_created", Kind::AccountCreatedEvent,
         [] { return std::make_shared<AccountCreatedEvent>("acc-1", false, AccountFailure::Reason::NoInternet); },
         {{"accountId", "acc-1"}, {"success", "Boolean:False"}, {"failureReason", "no internet"}}},
        {"ad_cache_completed", Kind::AdCacheCompletedEvent, [] { return std::make_shared<AdCacheCompletedEvent>(Ad(Absent)); },
         [] { ParameterMap m = kAdBase; m["adNetwork"] = ""; return m; }()},
        {"ad_clicked", Kind::AdClickedEvent, [] { return std::make_shared<AdClickedEvent>(Ad()); }, kAdBase},
        {"ad_impression", Kind::AdImpressionEvent, [] { return std::make_shared<AdImpressionEvent>(Ad()); }, WithRevenue(kAdBase)},
        {"ad_request", Kind::AdRequestEvent, [] { return std::make_shared<AdRequestEvent>(Ad(Absent)); },
         [] { ParameterMap m = kAdBase; m["adNetwork"] = Absent; return m; }()},
        {"ad_closed", Kind::AdClosedEvent, [] { return std::make_shared<AdClosedEvent>(Ad()); }, WithRevenue(kAdBase)},
        {"ad_fallback", Kind::AdFallbackEvent, [] { return std::make_shared<AdFallbackEvent>(Ad()); }, kAdBase},
        {"iap_completed", Kind::InAppCompletedEvent,
         [] { return std::make_shared<InAppCompletedEvent>(Purchase(), true, PurchaseFailure::Reason::None, Absent, ""); },
         {{"requestId", "req-1"}, {"skuName", "premia_pack_small"}, {"value", "Double:0.99"}, {"currency", "EUR"},
          {"billingPlatform", "google"}, {"success", "Boolean:True"}, {"failureReason", "none"},
          {"iosFailureReason", Absent}, {"iosErrorDescription", ""}, {"offerName", "starter"},
          {"offerGroupName", "packs"}, {"resourceName", ""}, {"resourceValue", ""}, {"checkoutId", "chk-1"}}},
        {"iap_request", Kind::InAppRequestEvent, [goods] { return std::make_shared<InAppRequestEvent>(Purchase(goods)); },
         {{"requestId", "req-1"}, {"skuName", "premia_pack_small"}, {"value", "Double:0.99"}, {"currency", "EUR"},
          {"location", "shop"}, {"trigger", "button"}, {"billingPlatform", "google"}, {"offerName", "starter"},
          {"offerGroupName", "packs"}, {"resourceName", R"(["gem","coin"])"}, {"resourceValue", "[100,5]"}}},
        {"iap_checkout", Kind::DeprecatedInAppCheckoutEvent,
         [] { return std::make_shared<DeprecatedInAppCheckoutEvent>(Purchase(), 2); },
         {{"requestId", "req-1"}, {"skuName", "premia_pack_small"}, {"value", "Double:0.99"}, {"currency", "EUR"},
          {"billingPlatform", "google"}, {"sequence", "Integer:2"}, {"offerName", "starter"}, {"resourceName", ""},
          {"resourceValue", ""}}},
        {"link_credentials", Kind::LinkCredentialsEvent,
         [] { return std::make_shared<LinkCredentialsEvent>(CredentialType::Type::Games, true, AccountFailure::Reason::None); },
         {{"credentialType", "games"}, {"success", "Boolean:True"}, {"failureReason", "none"}}},
        {"media_attribution", Kind::MediaAttributionEvent,
         [] {
             // IsReTargeting is text here, not a bool, so "false" is expected without the Boolean:
             // prefix. CostValue is a number and becomes Double:1.25.
             MediaAttributionParameters p;
             p.CampaignId = "c1"; p.CampaignName = "spring"; p.Network = "net"; p.Partner = "pa"; p.GroupId = "g";
             p.Ad = "ad"; p.CostModel = "cpi"; p.CostValue = 1.25F; p.CostCurrency = "USD"; p.IsReTargeting = "false";
             p.ReTargetingConversionType = "none"; p.AttributionType = "install";
             return std::make_shared<MediaAttributionEvent>(p);
         },
         {{"campaignName", "spring"}, {"campaignId", "c1"}, {"network", "net"}, {"partner", "pa"}, {"groupId", "g"},
          {"ad", "ad"}, {"costModel", "cpi"}, {"costValue", "Double:1.25"}, {"costCurrency", "USD"},
          {"isRetargeting", "false"}, {"retargetingConversionType", "none"}, {"attributionType", "install"}}},
        {"offer_displayed", Kind::OfferDisplayedEvent, [] { return std::make_shared<OfferDisplayedEvent>("starter", Absent); },
         {{"offerName", "starter"}, {"trigger", Absent}}},
        {"open", Kind::OpenEvent, [] { return std::make_shared<OpenEvent>(true); }, {{"isWarm", "Boolean:True"}}},
        {"push_opened", Kind::PushOpened, [] { return std::make_shared<PushOpened>("p-1"); }, {{"pushId", "p-1"}}},
        {"push_received", Kind::PushReceivedEvent, [] { return std::make_shared<PushReceivedEvent>("p-2"); }, {{"pushId", "p-2"}}},
        {"screen", Kind::ScreenAppearedEvent,
         [] { return std::make_shared<ScreenAppearedEvent>("shop", 3, DeviceOrientation::Orientation::Vertical, "c", 2.5F); },
         {{"screenName", "shop"}, {"sequence", "Integer:3"}, {"orientation", "vertical"}, {"contentId", "c"},
          {"timeSpent", "Double:2.5"}}},
        {"sign_in", Kind::SignInEvent,
         [] { return std::make_shared<SignInEvent>(CredentialType::Type::Email, false, AccountFailure::Reason::IncorrectPassword); },
         {{"credentialType", "email"}, {"success", "Boolean:False"}, {"failureReason", "incorrect password"}}},
        {"sign_out", Kind::SignOutEvent, [] { return std::make_shared<SignOutEvent>(); }, {}},
        {"subscription_completed", Kind::SubscriptionCompletedEvent,
         [] { return std::make_shared<SubscriptionCompletedEvent>(Subscription(), false, PurchaseFailure::Reason::Deferred); },
         {{"requestId", "sub-1"}, {"skuName", "monthly"}, {"value", "Double:4.5"}, {"currency", "USD"},
          {"billingPlatform", "apple"}, {"recurrencePeriod", "Integer:30"}, {"success", "Boolean:False"},
          {"failureReason", "purchase deferred"}, {"trialDuration", "Integer:7"}}},
        {"subscription_request", Kind::SubscriptionRequestEvent,
         [] { return std::make_shared<SubscriptionRequestEvent>(Subscription()); },
         {{"requestId", "sub-1"}, {"skuName", "monthly"}, {"value", "Double:4.5"}, {"currency", "USD"},
          {"billingPlatform", "apple"}, {"recurrencePeriod", "Integer:30"}, {"trialDuration", "Integer:7"},
          {"introductoryPriceValue", "Double:0.5"}, {"introductoryPriceDuration", "Integer:3"},
          {"introductoryPriceType", "free trial"}}},
        {"tutorial_start", Kind::TutorialStartEvent, [] { return std::make_shared<TutorialStartEvent>("t1", "jump"); },
         {{"tutorialId", "t1"}, {"stepName", "jump"}}},
        {"tutorial_step", Kind::TutorialStepEvent, [] { return std::make_shared<TutorialStepEvent>("t1", "slide", 2); },
         {{"tutorialId", "t1"}, {"stepName", "slide"}, {"stepOrder", "Integer:2"}}},
        {"virtual_transaction", Kind::DeprecatedVirtualTransactionEvent,
         [payment, goods] {
             // The payment supplies the currency values and the goods supply the resource values.
             // With a single payment entry, currencyName and value repeat it as coins and
             // Integer:50 beside the one-element lists.
             return std::make_shared<DeprecatedVirtualTransactionEvent>(VirtualTransactionParameters(
                 "tx-1", "shop", "purchase", "shop", "button", "bundle", "bundles", "main", payment, goods));
         },
         {{"currencyName", "coins"}, {"value", "Integer:50"}, {"currencyNames", R"(["coins"])"}, {"currencyValues", "[50]"},
          {"location", "shop"}, {"trigger", "button"}, {"transactionId", "tx-1"}, {"transactionSource", "shop"},
          {"transactionType", "purchase"}, {"resourceName", R"(["gem","coin"])"}, {"resourceValue", "[100,5]"},
          {"offerName", "bundle"}, {"offerGroupName", "bundles"}, {"storeName", "main"}}},
        {"virtual_offer", Kind::DeprecatedVirtualOfferEvent,
         [goods] {
             // Here the goods take the place of the currencies. With two entries the single pair
             // is not filled from either of them: currencyName is "" and value is Integer:0, while
             // the lists hold both. The absent resources become empty texts.
             return std::make_shared<DeprecatedVirtualOfferEvent>(
                 VirtualOfferParameters("shop", "button", "bundle", "bundles", "main", goods, std::nullopt));
         },
         {{"currencyName", ""}, {"value", "Integer:0"}, {"currencyNames", R"(["gem","coin"])"},
          {"currencyValues", "[100,5]"}, {"location", "shop"}, {"trigger", "button"}, {"offerName", "bundle"},
          {"offerGroupName", "bundles"}, {"storeName", "main"}, {"resourceName", ""}, {"resourceValue", ""}}},
        {"sign_up", Kind::SignUpEvent, [] { return std::make_shared<SignUpEvent>(false, AccountFailure::Reason::IncorrectPassword); },
         {{"success", "Boolean:False"}, {"failureReason", "incorrect password"}}},
        {"iap_offer", Kind::DeprecatedInAppOfferEvent, [] { return std::make_shared<DeprecatedInAppOfferEvent>(Purchase()); },
         {{"skuName", "premia_pack_small"}, {"value", "Double:0.99"}, {"currency", "EUR"}, {"billingPlatform", "google"},
          {"location", "shop"}, {"trigger", "button"}, {"offerName", "starter"}, {"offerGroupName", "packs"},
          {"resourceName", ""}, {"resourceValue", ""}}},
        {"virtual_checkout", Kind::DeprecatedVirtualCheckoutEvent,
         [payment] {
             // The counterpart of the offer above: one currency entry, so the single pair is
             // filled again with coins and Integer:50.
             return std::make_shared<DeprecatedVirtualCheckoutEvent>(
                 VirtualCheckoutParameters("shop", "button", "bundle", "bundles", "main", payment, std::nullopt));
         },
         {{"currencyName", "coins"}, {"value", "Integer:50"}, {"currencyNames", R"(["coins"])"}, {"currencyValues", "[50]"},
          {"location", "shop"}, {"trigger", "button"}, {"offerName", "bundle"}, {"offerGroupName", "bundles"},
          {"resourceName", ""}, {"resourceValue", ""}, {"storeName", "main"}}},
        {"offer_event", Kind::OfferEvent, [] { return std::make_shared<OfferEvent>("100", "s-1", "v-1", "{}"); },
         {{"currentWallet", "100"}, {"offersViewId", "v-1"}, {"shoppingSessionId", "s-1"}, {"offerItems", "{}"}}},
        {"transaction_event", Kind::TransactionEvent,
         [] { return std::make_shared<TransactionEvent>("shop", "[]", "chk", "v", "o", "iap", "10", "5"); },
         {{"transactionSource", "shop"}, {"transactionItems", "[]"}, {"checkoutId", "chk"}, {"offersViewId", "v"},
          {"offerId", "o"}, {"iapCompletedId", "iap"}, {"currentWallet", "10"}, {"totalValue", "5"}}},
        {"checkout_event", Kind::CheckoutEvent, [] { return std::make_shared<CheckoutEvent>("100", "v-1", "o-1", Absent); },
         {{"currentWallet", "100"}, {"offersViewId", "v-1"}, {"offerId", "o-1"}, {"checkoutId", Absent}}},
    };
}

// Checks each row in full: name, kind, position, flags, revision and parameters.
TEST(DefaultEventCatalogue, EveryEventHasItsNameKindAndParameters) {
    // Revision 0 is expected below, so revisions set on the shared manager by an earlier test must
    // not remain.
    AnalyticsManager::ResetInstance();
    std::vector<CatalogueCase> cases = Catalogue();
    // One case per catalogue row, in the order of the kinds.
    ASSERT_EQ(cases.size(), 31U);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const CatalogueCase& c = cases[i];
        SCOPED_TRACE(c.name);
        std::shared_ptr<DefaultAnalyticsEvent> event = c.make();
        // Name() returns a std::string, so this compares the characters and not two pointers.
        EXPECT_EQ(event->Name(), c.name);
        EXPECT_EQ(event->Kind(), c.kind);
        // Ties the table to the enumeration's numbers: account_created must be 0 and
        // checkout_event 30. Inserting a kind in the middle shifts all later ones and fails here.
        EXPECT_EQ(static_cast<std::size_t>(c.kind), i);
        EXPECT_EQ(event->Flags(), AnalyticsManager::AllTrackersFlag());
        EXPECT_EQ(event->Revision(), 0);
        EXPECT_EQ(event->Parameters(), c.expected);
    }
    // Leaves a fresh manager for the tests that follow.
    AnalyticsManager::ResetInstance();
}

TEST(DefaultEventCatalogue, SignUpWritesTheReasonOnlyWhenItFailed) {
    // A real reason is passed along with success, to show that it is dropped and not merely
    // "none". The parentheses around the map keep the macro from splitting it at commas.
    EXPECT_EQ(SignUpEvent(true, AccountFailure::Reason::IncorrectPassword).Parameters(),
              (ParameterMap{{"success", "Boolean:True"}}));
}

// The event has two constructors, told apart by the third argument: free text in the second form,
// a PurchaseFailure reason in the first.
TEST(DefaultEventCatalogue, CompletedPurchaseInItsSecondFormCarriesLocationAndTrigger) {
    InAppCompletedEvent second(Purchase(), false, "store said no");
    EXPECT_EQ(second.Parameters().at("location"), "shop");
    EXPECT_EQ(second.Parameters().at("trigger"), "button");
    // Free text is stored exactly as given.
    EXPECT_EQ(second.Parameters().at("failureReason"), "store said no");
    InAppCompletedEvent first(Purchase(), true, PurchaseFailure::Reason::None, "", "");
    // count is used because the key must be missing altogether; at() would throw for it.
    EXPECT_EQ(first.Parameters().count("location"), 0U);
    EXPECT_EQ(first.Parameters().count("trigger"), 0U);
}

// Numbers outside an enumeration are cast in on purpose, to reach the fallbacks. These differ by
// type: "unknown" for account and purchase failures, "" for credentials and subscriptions, and
// "none" for introductory prices. Code that reads the texts has to expect all three.
TEST(DefaultEventCatalogue, EnumerationTextsAndTheirFallbacks) {
    EXPECT_EQ(AccountFailure::EnumToString(static_cast<AccountFailure::Reason>(9)), "unknown");
    EXPECT_EQ(AccountFailure::EnumToString(AccountFailure::Reason::AccountAlreadyExists), "account already exists");
    EXPECT_EQ(CredentialType::EnumToString(static_cast<CredentialType::Type>(3)), "");
    EXPECT_EQ(CredentialType::EnumToString(CredentialType::Type::Anonymous), "anonymous");
    EXPECT_EQ(DeviceOrientation::EnumToString(DeviceOrientation::Orientation::Horizontal), "horizontal");
    // Written in camel case, while the failure texts use spaces.
    EXPECT_EQ(SubscriptionType::EnumToString(SubscriptionType::Subscription::NotSubscribed), "notSubscribed");
    EXPECT_EQ(SubscriptionType::EnumToString(static_cast<SubscriptionType::Subscription>(2)), "");
    EXPECT_EQ(PurchaseFailure::EnumToString(PurchaseFailure::Reason::Deferred), "purchase deferred");
    EXPECT_EQ(PurchaseFailure::EnumToString(static_cast<PurchaseFailure::Reason>(39)), "unknown");
    // Several texts cannot be derived from the names: ServiceTimeout is just "timeout", and
    // Deferred is "purchase deferred". Renaming an enumerator must therefore leave its text alone.
    EXPECT_EQ(PurchaseFailure::EnumToString(PurchaseFailure::Reason::ServiceTimeout), "timeout");
    EXPECT_EQ(PurchaseFailure::EnumToString(PurchaseFailure::Reason::FeatureNotSupported), "feature unsupported");
    EXPECT_EQ(PurchaseFailure::EnumToString(PurchaseFailure::Reason::AppStoreAvailabilityError), "app store not available");
    EXPECT_EQ(SubscriptionRequestEvent::EnumToString(IntroductoryPriceType::None), "none");
    EXPECT_EQ(SubscriptionRequestEvent::EnumToString(IntroductoryPriceType::PayAsYouGo), "pay as you go");
    EXPECT_EQ(SubscriptionRequestEvent::EnumToString(static_cast<IntroductoryPriceType>(7)), "none");
}

TEST(DefaultEventCatalogue, ListTextsEscapeQuotesAndStayReadable) {
    // Raw strings: the inputs hold real quotes and one single backslash, without any escapes.
    std::string text = ParametersUtils::ToParsedStringArray(std::vector<std::string>{R"(say "hi")", R"(back\slash)"});
    EXPECT_EQ(text, R"(["say \"hi\"","back\\slash"])");
    // Reading the text back must return the inputs. A braced list of two plain strings makes a
    // JSON array, since an object would need each element to be a pair.
    EXPECT_EQ(nlohmann::json::parse(text), (nlohmann::json{R"(say "hi")", R"(back\slash)"}));
}

TEST(ShopJsonBuilders, OffersAreNumberedAndTheBuilderEmptiesOnRead) {
    OfferJsonBuilder builder;
    builder.AddOffer("o1", "g", OfferType::iap, "shop", "button", "sku1", {{"EUR", 99}}, {{"gem", 100}});
    // Empty currency and resource lists are allowed and do not stop the offer from being counted.
    builder.AddOffer("o2", "g", OfferType::virtualOffer, "shop", "button", "", {}, {});
    // GetJson empties the builder, so the result is parsed once and kept. A second call would no
    // longer return these offers.
    nlohmann::json offers = nlohmann::json::parse(builder.GetJson()).at("Offers");
    ASSERT_EQ(offers.size(), 2U);
    // Offers are numbered from 0 in the order they were added.
    EXPECT_EQ(offers[0].at("OfferOrder"), 0);
    EXPECT_EQ(offers[1].at("OfferOrder"), 1);
    EXPECT_EQ(offers[0].at("Type"), "iap");
    EXPECT_EQ(offers[1].at("Type"), "virtualOffer");
    EXPECT_EQ(offers[0].at("OfferTrigger"), "button");
    EXPECT_EQ(offers[0].at("OfferLocation"), "shop");
    EXPECT_EQ(offers[0].at("OfferDetails").at("Resource")[0].at("ResourceValue"), 100);
    // Nothing was added since the last read, so the list is empty, yet the outer object is still
    // written.
    EXPECT_EQ(builder.GetJson(), R"({"Offers":[]})");
    // The third offer of this builder, but the first since it was emptied: its OfferOrder is 0
    // again, not 2.
    builder.AddOffer("o3", "g", OfferType::ad, "", "", "", {}, {});
    // Compares the exact text, which also fixes the order of the keys; the parsed checks above
    // cannot see that. Empty texts and lists are written out, not left out.
    EXPECT_EQ(builder.GetJson(),
              R"({"Offers":[{"OfferId":"o3","OfferGroupName":"g","Type":"ad","OfferOrder":0,)"
              R"("OfferDetails":{"Currency":[],"Resource":[]},"OfferTrigger":"","OfferLocation":"","Sku":""}]})");
}

TEST(ShopJsonBuilders, TransactionsTakeTheValueAtTheirPosition) {
    TransactionJsonBuilder builder;
    // The third number of an entry is its Value. Two entries share the name coins with different
    // values, so a lookup by name instead of by position would fail at the second one.
    std::vector<TransactionValues> values{{"coins", 10, 1}, {"coins", 20, 2}, {"gems", 30, 3}};
    // Four transactions for three values, so the last has no entry at its position. The same list
    // is passed each time, and the builder picks the entry by the number of transactions already
    // added.
    for (int i = 0; i < 4; ++i) {
        builder.AddTransaction("item", "buy", "sku", &values);
    }
    nlohmann::json list = nlohmann::json::parse(builder.GetJson()).at("Transactions");
    ASSERT_EQ(list.size(), 4U);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i].at("TransactionOrder"), i);
        // Position 0 holds Value 1, position 1 holds 2 and position 2 holds 3, hence i + 1.
        EXPECT_EQ(list[i].at("ValueTransaction").at("Value"), i + 1);
    }
    // Past the end of the list a blank record is written: an empty name and two zeros, instead of
    // null or a missing key.
    EXPECT_EQ(list[3].at("ValueTransaction"), (nlohmann::json{{"CurrencyName", ""}, {"CurrentWallet", 0}, {"Value", 0}}));
    // Reading empties this builder too.
    EXPECT_EQ(builder.GetJson(), R"({"Transactions":[]})");
}

}  // namespace
}  // namespace analytics
