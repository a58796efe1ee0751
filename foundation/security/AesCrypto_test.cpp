/*
 * Pins the encrypted byte format and the way failures are reported. The member functions Encrypt
 * and Decrypt are checked for round trips, for one log line per failure and for an empty result;
 * the static functions are checked against a published vector and for the exceptions they throw.
 * The default vector comes from the global settings, so the test that changes it restores them
 * afterwards.
 */
#include "foundation/security/AesCrypto.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "foundation/security/HexString.h"

namespace foundation {
namespace {

// Exactly 32 ASCII characters, which selects AES-256.
constexpr std::string_view Key32 = "k3Y-for-tests-only-0123456789abc";

// The encrypted form is a stored-file format: this pins it (key, default vector, padding).
TEST(AesCrypto, EncryptMatchesTheStoredFormatAndRoundTrips) {
    // The two non-ASCII letters take two bytes each, so the 18 characters are 20 bytes; padding
    // adds 12 and gives the 32 bytes (64 hex digits) expected below.
    const std::string text = "Hallo, Welt! Grüße";
    AesCrypto crypto;

    std::optional<Bytes> encrypted = crypto.Encrypt(text, Key32);

    ASSERT_TRUE(encrypted);
    EXPECT_EQ(HexString::ToHexString(*encrypted), "a91f95c13eebe5df374fc7720ade5fea5ab5577b8963fec77d3063817b6aaeeb");
    // Holds only because the vector is fixed; a random one would give other bytes each time.
    EXPECT_EQ(crypto.Encrypt(text, Key32), encrypted);
    EXPECT_EQ(crypto.Decrypt(*encrypted, Key32), text);
    // Covers UTF-8 sequences of one to four bytes, including the last code point of the two-,
    // three- and four-byte ranges.
    const std::string everyLength = "a \u00fc \u07ff \u2713 \uffff \U0001F600 \U0010FFFF";
    // If encryption fails, the empty Bytes decrypt to "" and the comparison fails, without reading
    // an empty optional.
    EXPECT_EQ(crypto.Decrypt(crypto.Encrypt(everyLength, Key32).value_or(Bytes{}), Key32), everyLength);
}

// NIST SP 800-38A F.2.5 (CBC-AES256.Encrypt); PKCS#7 then adds one whole block.
TEST(AesCrypto, StringToBytesMatchesThePublishedAes256CbcVector) {
    Bytes key = HexString::ToByteArray("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    Bytes iv = HexString::ToByteArray("000102030405060708090a0b0c0d0e0f");
    Bytes plain = HexString::ToByteArray(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const std::string published =
        "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
        "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b";

    Bytes cipher = AesCrypto::EncryptStringToBytes(AsText(plain), key, iv);

    // The 64 bytes of plain text already fill four blocks, so padding adds a fifth and the result
    // is 80 bytes. The published text covers only the first four.
    ASSERT_EQ(cipher.size(), plain.size() + 16);
    EXPECT_EQ(HexString::ToHexString(cipher).substr(0, published.size()), published);
    EXPECT_EQ(AesCrypto::DecryptStringFromBytes(cipher, key, iv), AsText(plain));
}

TEST(AesCrypto, ShorterKeysSelectAes128And192) {
    AesCrypto crypto;
    // 16 and 24 characters.
    for (std::string_view key : {std::string_view("sixteen-chars-ok"), std::string_view("twenty-four-characters!!")}) {
        std::optional<Bytes> encrypted = crypto.Encrypt("same text", key);
        ASSERT_TRUE(encrypted) << key;
        EXPECT_EQ(crypto.Decrypt(*encrypted, key), "same text") << key;
        EXPECT_NE(encrypted, crypto.Encrypt("same text", Key32)) << key;
    }
}

TEST(AesCrypto, EncryptFailuresAreLoggedWithTheirReasonAndGiveNothing) {
    struct Case {
        std::string_view text;
        std::string_view key;
        std::string_view reason;
    };
    // The order of the checks decides the reason. The key ending in a two-byte letter is 33 bytes
    // long, yet the log names ASCII, because the characters are checked before the length.
    const Case cases[] = {
        {"", Key32, "plainText"},          {"text", "", "Key"},
        {"text", "fifteen-chars!!", "15"}, {"text", "k3Y-for-tests-only-0123456789ab\xc3\xa9", "ASCII"},
        {"bad \xff byte", Key32, "UTF-8"},
    };
    AesCrypto crypto;
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(crypto.Encrypt(c.text, c.key), std::nullopt) << c.reason;
        ASSERT_EQ(log.Count(engine::LogLevel::Info, "Error: "), 1) << c.reason;
        const std::string line = log.Entries().back().message;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        // The reason must be filled in, not left as a format placeholder.
        EXPECT_EQ(line.find("{0}"), std::string::npos) << line;
    }
}

TEST(AesCrypto, DecryptOfWrongKeyOrDamagedDataIsLoggedAndGivesEmptyText) {
    AesCrypto crypto;
    // 33 bytes of text, padded to 48.
    const Bytes good = *crypto.Encrypt("a text long enough for two blocks", Key32);
    // Changing one ciphertext byte scrambles the whole last block when decrypted, and with it the
    // padding.
    Bytes lastByteChanged = good;
    lastByteChanged.back() ^= 0x01;
    // 47 bytes are not a whole number of blocks, so the cipher's final step fails.
    const Bytes truncated(good.begin(), good.end() - 1);
    // Valid padding but no text: what a wrong key leaves about once in 256 tries.
    const Bytes notText = AesCrypto::EncryptStringToBytes("\xc3\x28 \xed\xa0\x80", AsBytes(Key32),
                                                          AsBytes(AesCrypto::InitializationVector()));
    struct Case {
        const char* name;
        Bytes soup;
        std::string_view key;
    };
    // The rows stop at different steps: the empty data before the cipher runs, the truncated data
    // in its final step, and the row that is not UTF-8 only at the text check, after its padding
    // was accepted. Its bytes had to be made with the static function, since Encrypt refuses such
    // text.
    const Case cases[] = {
        {"wrong key", good, "another-key-of-32-characters-xyz"},
        {"damaged padding", lastByteChanged, Key32},
        {"truncated", truncated, Key32},
        {"not UTF-8", notText, Key32},
        {"empty", {}, Key32},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(crypto.Decrypt(c.soup, c.key), "") << c.name;
        ASSERT_EQ(log.Count(engine::LogLevel::Info, "Error: "), 1) << c.name;
        const std::string line = log.Entries().back().message;
        // The reason can come from OpenSSL, so the test asks only that some text follows the
        // prefix.
        EXPECT_GT(line.size(), std::string("Error: ").size()) << c.name;
        EXPECT_EQ(line.find("{0}"), std::string::npos) << line;
    }
}

TEST(AesCrypto, StringToBytesNamesTheMissingArgumentInOrder) {
    const Bytes key(32, 'k');
    const Bytes iv(16, '1');
    // Returns the exception's message, or "no error" when the call succeeds. An exception of
    // another type passes through and fails the test.
    auto message = [](auto call) {
        try {
            call();
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    // Later arguments are empty too, so the message shows which one is checked first.
    EXPECT_EQ(message([&] { AesCrypto::EncryptStringToBytes("", {}, {}); }), "Missing argument: plainText");
    EXPECT_EQ(message([&] { AesCrypto::EncryptStringToBytes("t", {}, {}); }), "Missing argument: Key");
    EXPECT_EQ(message([&] { AesCrypto::EncryptStringToBytes("t", key, {}); }), "Missing argument: IV");
    EXPECT_EQ(message([&] { AesCrypto::DecryptStringFromBytes({}, {}, {}); }), "Missing argument: cipherText");
    // The vector merely stands in as non-empty ciphertext; the call throws before decrypting it.
    EXPECT_EQ(message([&] { AesCrypto::DecryptStringFromBytes(iv, {}, {}); }), "Missing argument: Key");
    EXPECT_EQ(message([&] { AesCrypto::DecryptStringFromBytes(iv, key, {}); }), "Missing argument: IV");
    // 15 bytes pass the check for empty arguments and are refused by the size check.
    EXPECT_NE(message([&] { AesCrypto::EncryptStringToBytes("t", key, Bytes(15, '1')); }), "no error");
}

class AesCryptoVectorSetting : public ::testing::Test {
protected:
    // Settings are shared by the whole process, so a vector left here would change the results of
    // other tests.
    void TearDown() override { engine::Settings::Reset(); }
};

TEST_F(AesCryptoVectorSetting, TheVectorComesFromTheSetting) {
    AesCrypto crypto;
    const Bytes withDefault = *crypto.Encrypt("text", Key32);

    // Sixteen characters give the 16 bytes a vector needs. The same AesCrypto object picks them
    // up, because the setting is read on each call.
    engine::Settings::Set("security.aes_iv", "9999999999999999");
    std::optional<Bytes> withSetting = crypto.Encrypt("text", Key32);

    ASSERT_TRUE(withSetting);
    EXPECT_NE(*withSetting, withDefault);
    EXPECT_EQ(crypto.Decrypt(*withSetting, Key32), "text");

    // Nine bytes: Encrypt logs the wrong size and returns nothing, it does not fall back to the
    // default.
    engine::Settings::Set("security.aes_iv", "too short");
    engine::LogCapture log;
    EXPECT_EQ(crypto.Encrypt("text", Key32), std::nullopt);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Error: "), 1);
}

}  // namespace
}  // namespace foundation
