/*
 * Exercises saving and loading of signed cache entries inside a temporary folder. Each test gets
 * its own fixture with a key and a payload, and the fixture's Load helper reads the one pair of
 * names the tests save under. A test saves a good entry, disturbs one thing (a byte, a file, the
 * key or a name) and checks how the next load or save responds. Damage is expected to give an
 * empty result, while a bad name or an empty key at saving is expected to throw.
 */
#include "foundation/security/SafeCaching.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "foundation/security/Base64.h"
#include "foundation/security/HmacSha256.h"
#include "tests/support/TempDir.h"

namespace foundation {
namespace {

// Base64 text, because SafeCaching decodes its key before using it.
const std::string Key = Base64::Encode(AsBytes("cache key for tests"));

struct SafeCachingTest : ::testing::Test {
    testsupport::TempDir dir;
    // The zero byte and 0xff catch handling that treats the payload as a C string or as text.
    const Bytes data = Bytes{'c', 'a', 'c', 'h', 'e', 'd', 0x00, 0xff, '!'};

    std::optional<Bytes> Load(std::string_view key = Key) const {
        return SafeCaching::Load(dir.Path(), key, "entries/data.bin", "entries/data.sig");
    }
};

TEST_F(SafeCachingTest, SavedDataLoadsBackAndTheSignatureFileIsTheRawMac) {
    SafeCaching::Save(dir.Path(), data, Key, "entries/data.bin", "entries/data.sig");

    EXPECT_EQ(Load(), data);
    EXPECT_EQ(engine::Files::ReadAll(dir.Path() / "entries/data.bin"), std::string(AsText(data)));
    // Sign returns Base64 text while the signature file holds raw bytes, so the expected MAC is
    // decoded before comparing.
    Bytes mac = Base64::Decode(HmacSha256(Key).Sign(data));
    ASSERT_EQ(mac.size(), 32u);
    EXPECT_EQ(engine::Files::ReadAll(dir.Path() / "entries/data.sig"), std::string(AsText(mac)));
}

TEST_F(SafeCachingTest, OneChangedByteOfEitherFileIsRefused) {
    SafeCaching::Save(dir.Path(), data, Key, "entries/data.bin", "entries/data.sig");
    for (const char* name : {"entries/data.bin", "entries/data.sig"}) {
        const std::string original = *engine::Files::ReadAll(dir.Path() / name);
        // First, middle and last byte: 0, 4 and 8 of the 9-byte payload, then 0, 16 and 31 of the
        // 32-byte signature.
        for (std::size_t position : {std::size_t{0}, original.size() / 2, original.size() - 1}) {
            std::string changed = original;
            changed[position] = static_cast<char>(changed[position] ^ 0x01);
            ASSERT_TRUE(engine::Files::WriteAtomic(dir.Path() / name, changed));

            // A new capture each round, so the count of 1 covers this load alone.
            engine::LogCapture log;
            EXPECT_EQ(Load(), std::nullopt) << name << " byte " << position;
            EXPECT_EQ(log.Count(engine::LogLevel::Warning, "does not match its signature"), 1);
        }
        // The first file must be whole again before the second is changed, or its damage would
        // hide the result for the second.
        ASSERT_TRUE(engine::Files::WriteAtomic(dir.Path() / name, original));
        EXPECT_EQ(Load(), data);
    }
}

TEST_F(SafeCachingTest, MissingFileEmptyKeyOrOtherKeyLoadsNothing) {
    EXPECT_EQ(Load(), std::nullopt);
    SafeCaching::Save(dir.Path(), data, Key, "entries/data.bin", "entries/data.sig");

    EXPECT_EQ(Load(""), std::nullopt);
    // This key is well-formed Base64, so the load reaches the signature check instead of throwing
    // for a malformed key.
    EXPECT_EQ(Load(Base64::Encode(AsBytes("another key"))), std::nullopt);
    ASSERT_TRUE(engine::Files::Remove(dir.Path() / "entries/data.sig"));
    EXPECT_EQ(Load(), std::nullopt);
    EXPECT_THROW(SafeCaching::Save(dir.Path(), data, "", "a", "b"), std::invalid_argument);
}

TEST_F(SafeCachingTest, NamesThatLeaveTheFolderAreRefused) {
    testsupport::TempDir outside;
    const std::string escape = "../" + outside.Path().filename().string() + "/stolen";
    // The third name climbs out only as a whole: "a" goes down one level and the two ".." go up
    // two. The last three stay inside but name no file.
    for (const std::string& bad : {escape, std::string("/tmp/absolute"), std::string("a/../../b"), std::string(".."),
                                   std::string(""), std::string("."), std::string("dir/")}) {
        EXPECT_THROW(SafeCaching::Save(dir.Path(), data, Key, bad, "ok.sig"), std::invalid_argument) << bad;
        EXPECT_THROW(SafeCaching::Save(dir.Path(), data, Key, "ok.bin", bad), std::invalid_argument) << bad;
        EXPECT_THROW(SafeCaching::Load(dir.Path(), Key, bad, "ok.sig"), std::invalid_argument) << bad;
    }
    EXPECT_TRUE(std::filesystem::is_empty(outside.Path()));
    // The bad signature name was paired with this good data name, so its absence shows that both
    // names are checked before anything is written.
    EXPECT_FALSE(engine::Files::Exists(dir.Path() / "ok.bin"));
}

}  // namespace
}  // namespace foundation
