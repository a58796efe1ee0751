/*
 * Checks the reader in two ways: on images made by the writer, which must read back unchanged, and
 * on hand-made bytes that must fail with a BinaryFormatError. The byte order and length prefix are
 * also compared with literal bytes, so a mistake shared by reader and writer would still show.
 */
#include "engine/io/BinaryReader.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/BinaryWriter.h"

namespace engine {
namespace {

TEST(BinaryReader, ReadsBackWhatTheWriterWroteInLittleEndian) {
    BinaryWriter writer;
    writer.WriteInt32(-2);
    writer.WriteFloat(1.0f);
    writer.WriteBool(true);
    writer.WriteByte(0xAB);
    writer.WriteString("\xC3\xA9t\xC3\xA9");
    // The explicit size keeps the zero bytes, at which a plain literal would stop: 4 + 4 + 1 + 1 +
    // 1 + 5 = 16.
    EXPECT_EQ(writer.Bytes(), std::string("\xFE\xFF\xFF\xFF\x00\x00\x80\x3F\x01\xAB\x05\xC3\xA9t\xC3\xA9", 16));

    BinaryReader reader(writer.Bytes());
    EXPECT_EQ(reader.ReadInt32("int"), -2);
    EXPECT_EQ(reader.ReadFloat("float"), 1.0f);
    EXPECT_TRUE(reader.ReadBool("bool"));
    EXPECT_EQ(reader.ReadByte("byte"), 0xAB);
    EXPECT_EQ(reader.ReadString("text"), "\xC3\xA9t\xC3\xA9");
    EXPECT_EQ(reader.Remaining(), 0U);
}

TEST(BinaryReader, StringLengthsUseSevenBitGroupsLowestFirst) {
    // The lengths sit at the edges of the groups: 127 is the last to fit one byte, 128 the first
    // to need two and 16384 (1 << 14) the first to need three. An empty string still takes one.
    for (std::size_t length : {0U, 127U, 128U, 200U, 16384U}) {
        BinaryWriter writer;
        writer.WriteString(std::string(length, 'x'));
        std::size_t prefix = writer.Bytes().size() - length;
        EXPECT_EQ(prefix, length < 128 ? 1U : (length < 16384 ? 2U : 3U)) << length;
        BinaryReader reader(writer.Bytes());
        EXPECT_EQ(reader.ReadString("text").size(), length);
    }
    BinaryWriter writer;
    writer.WriteString(std::string(200, 'x'));
    EXPECT_EQ(writer.Bytes().substr(0, 2), "\xC8\x01");
}

TEST(BinaryReader, AnyNonZeroByteIsTrue) {
    // A named string, because the reader only keeps a view and its constructor from a temporary
    // string is deleted.
    const std::string bytes("\x00\x07", 2);
    BinaryReader reader(bytes);
    EXPECT_FALSE(reader.ReadBool("a"));
    EXPECT_TRUE(reader.ReadBool("b"));
}

TEST(BinaryReader, DamagedInputFailsWithANamedError) {
    struct Case {
        const char* name;
        std::string bytes;
        bool isString;
        const char* message;
    };
    // The six-group case fails after the fifth byte, which still asks for more. The case past
    // int32 ends properly in its fifth byte but is too large. The one cut short fails in Take when
    // it looks for a second byte.
    const Case cases[] = {
        {"short int", std::string("\x01\x02\x03", 3), false, "ends early at byte 0: coins needs 4 bytes, 3 left"},
        {"string past the end",
         std::string("\x05"
                     "abc",
                     4),
         true, "ends early at byte 1: coins needs 5 bytes, 3 left"},
        {"length of six groups", std::string("\x80\x80\x80\x80\x80\x01", 6), true, "bad length of coins"},
        {"length past int32", std::string("\xFF\xFF\xFF\xFF\x0F", 5), true, "bad length of coins"},
        {"length cut short", std::string("\x80", 1), true, "ends early at byte 1"},
    };
    for (const Case& c : cases) {
        BinaryReader reader(c.bytes);
        try {
            if (c.isString) {
                reader.ReadString("coins");
            } else {
                reader.ReadInt32("coins");
            }
            ADD_FAILURE() << c.name << ": no error";
        } catch (const BinaryFormatError& e) {
            // Matched as a part of the text, so a case may leave out the byte position.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
}

TEST(BinaryReader, CountsAreCheckedAgainstTheBytesLeft) {
    BinaryWriter writer;
    writer.WriteInt32(2);
    writer.WriteInt32(0);
    writer.WriteInt32(0);
    BinaryReader fits(writer.Bytes());
    // After the count 8 bytes are left, and 8 / 4 = 2 entries just fit.
    EXPECT_EQ(fits.ReadCount("entries", 4), 2U);

    BinaryReader tooMany(writer.Bytes());
    // With 8 bytes each only one entry fits. A new reader is needed, as the first has moved past
    // the count.
    EXPECT_THROW(tooMany.ReadCount("entries", 8), BinaryFormatError);

    BinaryWriter negative;
    negative.WriteInt32(-3);
    BinaryReader none(negative.Bytes());
    // A negative count returns before the size check, so it passes with no bytes left.
    EXPECT_EQ(none.ReadCount("entries", 4), 0U);
}

}  // namespace
}  // namespace engine
