/*
 * Checks the hash generator against published digests of "abc", then uses digests from that
 * generator to check how the validator compares texts. The second test therefore rests on the
 * first for correct values. Both tests pass input as text and as bytes, so the two overloads have
 * to agree.
 */
#include "foundation/security/HashValidator.h"

#include <gtest/gtest.h>

#include <cctype>  // std::toupper

#include "foundation/security/HashGenerator.h"

namespace foundation {
namespace {

// FIPS 180 and RFC 1321 digests of "abc".
TEST(HashGenerator, GivesTheKnownDigestsAsLowerCaseHex) {
    const std::pair<HashAlgorithm, std::string_view> digests[] = {
        {HashAlgorithm::Md5, "900150983cd24fb0d6963f7d28e17f72"},
        {HashAlgorithm::Sha1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {HashAlgorithm::Sha256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    };
    for (const auto& [algorithm, digest] : digests) {
        EXPECT_EQ(HashGenerator::GetHash(algorithm, "abc"), digest);
        EXPECT_EQ(HashGenerator::GetHash(algorithm, Bytes{'a', 'b', 'c'}), digest);
    }
    // A SHA-512 digest is 64 bytes, hence 128 digits, and empty input still gives a full digest.
    EXPECT_EQ(HashGenerator::GetHash(HashAlgorithm::Sha512, "").size(), 128u);
}

TEST(HashValidator, ChecksumIgnoresCaseButNothingElse) {
    const std::string hash = HashGenerator::GetHash(HashAlgorithm::Sha256, "payload");
    std::string upper = hash;
    for (char& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    std::string oneDigitChanged = hash;
    // Choosing between two digits guarantees a real change whatever digit the hash has here.
    oneDigitChanged[10] = oneDigitChanged[10] == '0' ? '1' : '0';

    EXPECT_TRUE(HashValidator::Checksum(hash, "payload", HashAlgorithm::Sha256));
    EXPECT_TRUE(HashValidator::Checksum(upper, Bytes{'p', 'a', 'y', 'l', 'o', 'a', 'd'}, HashAlgorithm::Sha256));
    EXPECT_FALSE(HashValidator::Checksum(oneDigitChanged, "payload", HashAlgorithm::Sha256));
    // A correct prefix, 62 of the 64 digits, must not pass as a match.
    EXPECT_FALSE(HashValidator::Checksum(hash.substr(0, 62), "payload", HashAlgorithm::Sha256));
    EXPECT_FALSE(HashValidator::Checksum(hash, "payload!", HashAlgorithm::Sha256));
    // SHA-1 gives 40 digits, so it cannot equal a 64-digit text.
    EXPECT_FALSE(HashValidator::Checksum(hash, "payload", HashAlgorithm::Sha1));
}

}  // namespace
}  // namespace foundation
