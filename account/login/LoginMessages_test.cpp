/*
 * Pins the wire format of the login messages byte by byte, along with unknown fields, malformed
 * input, merging and the text form. Expected bytes are written out by hand, so a writer and a
 * reader that share the same mistake cannot pass together. The strings are built with an explicit
 * length, which lets them hold zero bytes.
 */
#include <gtest/gtest.h>

#include <string>

#include "account/login/LoginRequest.h"
#include "account/login/LoginResponse.h"
#include "account/login/ProtoWire.h"

namespace account {
namespace {

TEST(LoginMessagesTest, DefaultsAreLeftOutOfTheWire) {
    EXPECT_EQ(LoginRequest().ToByteString(), "");
    LoginRequest request;
    request.SetReferralUserId("r");
    // 0x12 is field 2 with wire type 2 (2 * 8 + 2), then the length 1 and 0x72, the letter r.
    EXPECT_EQ(request.ToByteString(), std::string("\x12\x01\x72", 3));
    request.SetUserToken("t");
    // The user token was set last but is written first: the order follows the field numbers, not
    // the setters.
    EXPECT_EQ(request.ToByteString(), std::string("\x0a\x01t\x12\x01r", 6));
    EXPECT_EQ(LoginRequest::Parse(request.ToByteString()), request);

    LoginResponse response;
    EXPECT_EQ(response.ToByteString(), "");
    response.SetSuccessful(true);
    response.SetIsNew(true);
    // 0x08 and 0x18 are fields 1 and 3 as varints, each followed by the value 1; the empty error
    // message between them leaves no trace.
    EXPECT_EQ(response.ToByteString(), std::string("\x08\x01\x18\x01", 4));
    EXPECT_EQ(LoginResponse::Parse(response.ToByteString()), response);
}

TEST(LoginMessagesTest, UnknownFieldsAreKeptAndWrittenBackAfterTheKnownOnes) {
    // Field 9 as a varint 300, field 2 "r", field 10 fixed32, field 1 "t".
    std::string wire("\x48\xac\x02\x12\x01r\x55\x01\x02\x03\x04\x0a\x01t", 14);
    LoginRequest request = LoginRequest::Parse(wire);
    EXPECT_EQ(request.UserToken(), "t");
    EXPECT_EQ(request.ReferralUserId(), "r");
    // Fields 1 and 2 move to the front, while the unknown 9 and 10 keep their order among
    // themselves. The bytes 0xAC 0x02 stay as read: 44 + 2 * 128 = 300.
    EXPECT_EQ(request.ToByteString(), std::string("\x0a\x01t\x12\x01r\x48\xac\x02\x55\x01\x02\x03\x04", 14));
    LoginRequest plain;
    plain.SetUserToken("t");
    plain.SetReferralUserId("r");
    EXPECT_NE(request, plain) << "unknown fields take part in equality";
    EXPECT_EQ(request.Clone(), request);

    // 0x20 is field 4 as a varint, which the response does not know, so its two bytes must come
    // back at the end.
    LoginResponse response = LoginResponse::Parse(std::string("\x08\x01\x12\x02no\x20\x07", 6));
    EXPECT_TRUE(response.Successful());
    EXPECT_EQ(response.ErrorMessage(), "no");
    EXPECT_EQ(response.ToByteString(), std::string("\x08\x01\x12\x02no\x20\x07", 6));
}

TEST(LoginMessagesTest, MalformedBytesAreRefused) {
    // In order: a length of 5 with one byte left, a tag with no length after it, field number 0,
    // wire type 3, and a varint that still continues after ten bytes.
    const std::string cases[] = {std::string("\x0a\x05t", 3), std::string("\x0a", 1), std::string("\x00\x01", 2),
                                 std::string("\x0b\x01", 2),
                                 std::string("\x08\xff\xff\xff\xff\xff\xff\xff\xff\xff\xff", 11)};
    for (const std::string& bytes : cases) {
        EXPECT_THROW(LoginRequest::Parse(bytes), ProtoParseError);
    }
}

TEST(LoginMessagesTest, MergingTakesTheOthersSetFieldsAndTheTextFormIsJson) {
    LoginRequest into;
    into.SetUserToken("old");
    into.SetReferralUserId("friend");
    LoginRequest from;
    from.SetUserToken("new");
    // `from` has no referral id, so the one already in `into` stays.
    into.MergeFrom(from);
    EXPECT_EQ(into.UserToken(), "new");
    EXPECT_EQ(into.ReferralUserId(), "friend");
    EXPECT_EQ(into.ToString(), R"({ "userToken": "new", "referralUserId": "friend" })");
    EXPECT_EQ(LoginRequest().ToString(), "{ }");
    LoginResponse response;
    response.SetErrorMessage("say \"no\"");
    EXPECT_EQ(response.ToString(), R"({ "errorMessage": "say \"no\"" })");
}

}  // namespace
}  // namespace account
