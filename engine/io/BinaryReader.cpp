/*
 * Decodes values by moving one position through a byte view. Each read goes through Take, which
 * checks the bytes left before it advances, so a failed Take leaves the position where it was.
 * Signed integers and floats reinterpret the same 32-bit read, and a string is a length followed
 * by that many bytes.
 */
#include "engine/io/BinaryReader.h"

#include <bit>  // std::bit_cast
#include <limits>

namespace engine {

std::string_view BinaryReader::Take(std::size_t count, std::string_view what) {
    // Compared with what is left instead of adding to the position, a sum that a huge count could
    // wrap.
    if (count > Remaining()) {
        throw BinaryFormatError("ends early at byte " + std::to_string(_position) + ": " + std::string(what) +
                                " needs " + std::to_string(count) + " bytes, " + std::to_string(Remaining()) + " left");
    }
    std::string_view taken = _bytes.substr(_position, count);
    _position += count;
    return taken;
}

std::uint32_t BinaryReader::ReadUInt32(std::string_view what) {
    std::string_view raw = Take(4, what);
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Without the unsigned char step, a byte such as 0xFE could be sign-extended and fill the
        // higher bytes with ones.
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(raw[i])) << (8U * i);
    }
    return value;
}

std::int32_t BinaryReader::ReadInt32(std::string_view what) {
    return static_cast<std::int32_t>(ReadUInt32(what));
}

float BinaryReader::ReadFloat(std::string_view what) {
    return std::bit_cast<float>(ReadUInt32(what));
}

bool BinaryReader::ReadBool(std::string_view what) {
    return ReadByte(what) != 0;
}

std::uint8_t BinaryReader::ReadByte(std::string_view what) {
    return static_cast<std::uint8_t>(static_cast<unsigned char>(Take(1, what)[0]));
}

std::size_t BinaryReader::Read7BitLength(std::string_view what) {
    std::uint64_t length = 0;
    // Five groups carry 35 bits, hence the 64-bit sum. The bytes C8 01 give 72 + (1 << 7) = 200.
    for (unsigned group = 0; group < 5; ++group) {
        std::uint8_t byte = ReadByte(what);
        length |= static_cast<std::uint64_t>(byte & 0x7FU) << (7U * group);
        if ((byte & 0x80U) == 0) {
            if (length > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                break;
            }
            return static_cast<std::size_t>(length);
        }
    }
    throw BinaryFormatError("bad length of " + std::string(what) + " before byte " + std::to_string(_position));
}

std::string BinaryReader::ReadString(std::string_view what) {
    std::size_t length = Read7BitLength(what);
    return std::string(Take(length, what));
}

std::size_t BinaryReader::ReadCount(std::string_view what, std::size_t minEntryBytes) {
    std::int32_t count = ReadInt32(what);
    if (count <= 0) {
        return 0;
    }
    auto wanted = static_cast<std::size_t>(count);
    // Dividing avoids an overflowing product; a minimum of 0 skips the check.
    if (minEntryBytes > 0 && wanted > Remaining() / minEntryBytes) {
        throw BinaryFormatError("count " + std::to_string(count) + " of " + std::string(what) + " at byte " +
                                std::to_string(_position - 4) + " exceeds the " + std::to_string(Remaining()) +
                                " bytes left");
    }
    return wanted;
}

}  // namespace engine
