/*
 * Checks that a created record accepts its own password and nothing else, using 1000 rounds
 * instead of the default 210000 to cut the work.
 */
#include "server/PasswordHash.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(PasswordHashTest, ChecksThePasswordAgainstASaltedRecordAndRefusesAnythingElse) {
    std::string record = PasswordHash::Create("correct horse", 1000);
    EXPECT_TRUE(PasswordHash::Verify("correct horse", record));
    EXPECT_FALSE(PasswordHash::Verify("correct horsE", record));
    EXPECT_FALSE(PasswordHash::Verify("", record));
    EXPECT_EQ(record.find("correct"), std::string::npos);
    EXPECT_NE(PasswordHash::Create("correct horse", 1000), record) << "each record has a salt of its own";
    // In turn: no fields, a salt that is not hex, zero rounds, another scheme, a missing field,
    // and a round count too large for an int.
    for (const char* bad : {"", "pbkdf2-sha256$1000$zz$00", "pbkdf2-sha256$0$00$00", "md5$1$00$00",
                            "pbkdf2-sha256$1000$00", "pbkdf2-sha256$99999999999$00$00"}) {
        EXPECT_FALSE(PasswordHash::Verify("correct horse", bad)) << bad;
    }
}

}  // namespace
}  // namespace server
