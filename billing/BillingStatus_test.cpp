/*
 * Pins down how billing codes, native failure texts and product type texts are read. The first
 * test walks the message table and its borders, the second feeds texts through FromFailureText,
 * and the third checks the fallback of BillingType. No engine or store is needed, since the code
 * under test works on plain values. Each table row is a small contract with the native side, so a
 * changed expectation means a changed reading of its texts.
 */
#include "billing/BillingStatus.h"

#include <gtest/gtest.h>

#include "billing/BillingProduct.h"
#include "billing/StringUtil.h"

namespace billing {
namespace {

using Code = BillingData::BillingStatusEnum;

// A new message or a shifted table entry shows up here, as the checks name both single codes and
// whole ranges.
TEST(BillingStatusTest, MessagesFollowTheTableAndCodesAbove37AreUnknown) {
    EXPECT_EQ(BillingStatus::GetMessage(Code::Success), "Request successfully finished!");
    EXPECT_EQ(BillingStatus::GetMessage(Code::UserCanceled), "User canceled the billing flow.");
    EXPECT_EQ(BillingStatus::GetMessage(Code::UnknownError), "Internal Error");
    // The three named codes exist but lie past the table; 99 and -1 are cast in to probe beyond
    // both ends.
    for (Code code : {Code::SkuIsNullOrEmpty, Code::EmptyProducts, Code::PlayBillingPurchaseUpdateFailed,
                      static_cast<Code>(99), static_cast<Code>(-1)}) {
        EXPECT_EQ(BillingStatus::GetMessage(code), "Unknown Error");
    }
    // Entries 17 and 18 of the table hold the same text, so equal messages do not mean equal
    // codes.
    EXPECT_EQ(BillingStatus::GetMessage(Code::NoPurchaseFound), BillingStatus::GetMessage(Code::NoProductsFound));
    for (int code = 29; code <= 35; ++code) {
        EXPECT_EQ(BillingStatus::GetMessage(static_cast<Code>(code)),
                  "App Store Error. Check the Apple documentation for more info.");
    }
    // The name check is the strict one: a code past 37 still gets the fallback message, but a code
    // missing from the name table gives an empty name.
    for (int code = 0; code < BillingData::kStatusCount; ++code) {
        EXPECT_FALSE(BillingStatus::GetMessage(static_cast<Code>(code)).empty());
        EXPECT_FALSE(BillingData::StatusName(static_cast<Code>(code)).empty());
    }
    EXPECT_EQ(BillingStatus(Code::Deferred).Message(), "Transaction was deferred");
}

TEST(BillingStatusTest, NativeFailureTextsReadAsTheirCode) {
    struct Case {
        std::string text;
        Code code;
        std::string reason;
        std::string description;
    };
    // The rows cover a bare name in three letter cases, a number, texts that name nothing, and
    // then records. With an empty errorDescription the reason "r" is lost too, while an unknown
    // errorType keeps both texts and only the code falls back. A description that is an array
    // counts as not set.
    const Case cases[] = {
        {"UserCanceled", Code::UserCanceled, "", ""},
        {"usercanceled", Code::UserCanceled, "", ""},
        {"USERCANCELED", Code::UserCanceled, "", ""},
        {"10", Code::UserCanceled, "", ""},
        {"", Code::UnknownError, "", ""},
        {"NoSuchStatus", Code::UnknownError, "", ""},
        {"0", Code::UnknownError, "", ""},
        {"Success", Code::UnknownError, "", ""},
        {R"({"errorType":"Success","failureReason":"r","errorDescription":"d"})", Code::UnknownError, "r", "d"},
        {R"({"errorType":"ItemUnavailable","failureReason":"r","errorDescription":"d"})", Code::ItemUnavailable, "r",
         "d"},
        {R"({"errorType":"ItemUnavailable","failureReason":"r","errorDescription":""})", Code::UnknownError, "", ""},
        {R"({"errorType":"Gibberish","failureReason":"r","errorDescription":"d"})", Code::UnknownError, "r", "d"},
        {R"({"errorType":5,"errorDescription":["d"]})", Code::UnknownError, "", ""},
        {"[1,2", Code::UnknownError, "", ""},
    };
    for (const Case& c : cases) {
        // Adds the input text to a failure message, since the rows all fail on the same lines.
        SCOPED_TRACE(c.text);
        BillingStatus status = BillingStatus::FromFailureText(c.text);
        EXPECT_EQ(status.Code(), c.code);
        EXPECT_EQ(status.FailureReason(), c.reason);
        EXPECT_EQ(status.ErrorDescription(), c.description);
        EXPECT_EQ(status.Message(), BillingStatus::GetMessage(c.code));
    }
}

// "7" is the telling row: ToEnum hands back 7 as it is, and the switch in BillingType turns it
// into Consumable.
TEST(BillingStatusTest, AProductsTypeTextSelectsItsTypeOrConsumable) {
    using Type = BillingData::BillingProductType;
    const std::pair<const char*, Type> cases[] = {{"subscription", Type::Subscription},
                                                  {"NONCONSUMABLE", Type::NonConsumable},
                                                  {"1", Type::NonConsumable},
                                                  {"2", Type::Subscription},
                                                  {"7", Type::Consumable},
                                                  {"inapp", Type::Consumable},
                                                  {"", Type::Consumable}};
    for (const auto& [text, type] : cases) {
        BillingProduct product;
        product.type = text;
        EXPECT_EQ(product.BillingType(), type) << text;
    }
    // The record has no type member, which must read like an empty type.
    EXPECT_EQ(BillingProduct::Parse(R"({"sku":"a","price":1.5})")->BillingType(), Type::Consumable);
}

}  // namespace
}  // namespace billing
