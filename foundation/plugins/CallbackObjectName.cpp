/*
 * Builds the names under which native answers find their scene object. NewGuid draws 128 bits from
 * a per-thread generator and forces the version and variant bits; Format joins such a GUID to the
 * method name and hash.
 */
#include "foundation/plugins/CallbackObjectName.h"

#include <array>
#include <cstdio>  // std::snprintf
#include <random>

#include "foundation/utils/StringExtension.h"

namespace foundation {
namespace {

// Its own generator: drawing from the game's shared one would shift every seeded run.
std::mt19937_64& GuidGenerator() {
    // Seeded once per thread on first use, so threads share no generator state and need no lock.
    thread_local std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    return generator;
}

}  // namespace

std::string CallbackObjectName::Format(std::string_view methodName, std::int32_t hashCode, std::string_view guid) {
    std::array<char, 16> hex{};
    // Going through the unsigned 32-bit type keeps a negative code at eight digits: -2 prints as
    // FFFFFFFE.
    std::snprintf(hex.data(), hex.size(), "%04X", static_cast<unsigned>(static_cast<std::uint32_t>(hashCode)));
    return StringExtension::FirstLetterToUpper(methodName) + "#" + hex.data() + std::string(guid);
}

std::string CallbackObjectName::NewGuid() {
    std::uint64_t high = GuidGenerator()();
    std::uint64_t low = GuidGenerator()();
    // A low group of abcd becomes 4bcd.
    high = (high & ~0xF000ull) | 0x4000ull;            // version 4: random
    // A top byte of ff becomes bf, so the fourth group starts with 8, 9, a or b.
    low = (low & ~(0xC0ull << 56)) | (0x80ull << 56);  // the standard variant
    std::array<char, 40> text{};
    std::snprintf(text.data(), text.size(), "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                  static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                  static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text.data();
}

}  // namespace foundation
