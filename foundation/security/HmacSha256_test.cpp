/*
 * Runs the signer over published HMAC-SHA-256 vectors, then checks that text and bytes sign alike,
 * that another key is refused and that a malformed key is reported. The vectors hold raw keys and
 * hexadecimal MACs while the signer takes and gives Base64, so the tests convert on the way in and
 * out.
 */
#include "foundation/security/HmacSha256.h"

#include <gtest/gtest.h>

#include "foundation/security/Base64.h"
#include "foundation/security/HexString.h"

namespace foundation {
namespace {

// One published vector: `name` only labels failure messages, and `mac` is the expected result in
// hexadecimal. The views point at string literals, so they stay valid after the list is returned.
struct Rfc4231Case {
    const char* name;
    Bytes key;
    Bytes data;
    std::string_view mac;
};

// The parentheses select the count-and-value constructor; braces would take both arguments as
// elements.
Bytes Repeated(std::uint8_t value, std::size_t count) {
    return Bytes(count, value);
}

Bytes TextBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

// RFC 4231 test cases 1-4, 6 and 7 (case 5 checks a truncated MAC, which this signer never makes).
std::vector<Rfc4231Case> Rfc4231Cases() {
    return {
        {"1", Repeated(0x0b, 20), TextBytes("Hi There"),
         "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"2", TextBytes("Jefe"), TextBytes("what do ya want for nothing?"),
         "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {"3", Repeated(0xaa, 20), Repeated(0xdd, 50),
         "773ea91e36800e46854db8ebd09181a72959098b3ef8c122d9635514ced565fe"},
        {"4", HexString::ToByteArray("0102030405060708090a0b0c0d0e0f10111213141516171819"), Repeated(0xcd, 50),
         "82558a389a443c0ea4cc819899f2083a85f0faa3e578f8077a2e3ff46729665b"},
        {"6", Repeated(0xaa, 131), TextBytes("Test Using Larger Than Block-Size Key - Hash Key First"),
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
        {"7", Repeated(0xaa, 131),
         TextBytes("This is a test using a larger than block-size key and a larger than block-size data. "
                   "The key needs to be hashed before being used by the HMAC algorithm."),
         "9b09ffa71b942fcb27635fbcd5b0e944bfdc63644f0713938a7f51535c3a35e2"},
    };
}

TEST(HmacSha256, SignMatchesRfc4231AndVerifyAcceptsOnlyTheExactSignature) {
    for (const Rfc4231Case& c : Rfc4231Cases()) {
        // Keys of 131 bytes exceed SHA-256's 64-byte block, so those cases cover the path where
        // HMAC hashes the key first.
        HmacSha256 signer(Base64::Encode(c.key));
        const std::string expected = Base64::Encode(HexString::ToByteArray(c.mac));

        EXPECT_EQ(signer.Sign(c.data), expected) << "case " << c.name;
        EXPECT_TRUE(signer.Verify(c.data, expected)) << "case " << c.name;

        std::string changed = expected;
        // Swaps one Base64 letter for another, so the text stays well formed and only the
        // comparison can refuse it.
        changed[5] = changed[5] == 'A' ? 'B' : 'A';
        EXPECT_FALSE(signer.Verify(c.data, changed)) << "case " << c.name;
        // Every remaining character is right here, so the length check alone has to refuse it.
        EXPECT_FALSE(signer.Verify(c.data, expected.substr(0, expected.size() - 1))) << "case " << c.name;
    }
}

TEST(HmacSha256, TextIsSignedAsItsUtf8Bytes) {
    HmacSha256 signer(Base64::Encode(TextBytes("Jefe")));
    const std::string text = "what do ya want for nothing?";

    EXPECT_EQ(signer.Sign(text), signer.Sign(TextBytes(text)));
    EXPECT_TRUE(signer.Verify(text, signer.Sign(TextBytes(text))));
    // "Jeff" has the same length as "Jefe", so the refusal comes from the key's content and not
    // from its size.
    EXPECT_FALSE(HmacSha256(Base64::Encode(TextBytes("Jeff"))).Verify(text, signer.Sign(text)));
}

TEST(HmacSha256, MalformedKeyFailsWhenSigning) {
    // Construction has to succeed with this key, because it is only stored; the decoding inside
    // Sign is what throws.
    HmacSha256 signer("not base64!");
    EXPECT_THROW(signer.Sign(std::string_view("data")), std::invalid_argument);
}

}  // namespace
}  // namespace foundation
