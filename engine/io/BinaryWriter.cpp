#include "engine/io/BinaryWriter.h"

#include <bit>  // std::bit_cast
#include <limits>
#include <stdexcept>

namespace engine {

void BinaryWriter::WriteUInt32(std::uint32_t value) {
    for (unsigned i = 0; i < 4; ++i) {
        _bytes.push_back(static_cast<char>((value >> (8U * i)) & 0xFFU));
    }
}

void BinaryWriter::WriteInt32(std::int32_t value) {
    WriteUInt32(static_cast<std::uint32_t>(value));
}

void BinaryWriter::WriteFloat(float value) {
    WriteUInt32(std::bit_cast<std::uint32_t>(value));
}

void BinaryWriter::WriteBool(bool value) {
    WriteByte(value ? 1 : 0);
}

void BinaryWriter::WriteByte(std::uint8_t value) {
    _bytes.push_back(static_cast<char>(value));
}

void BinaryWriter::WriteString(std::string_view value) {
    // The reader takes no length past the int32 range, so a longer text would make an
    // image that cannot be read back.
    if (value.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throw std::length_error("BinaryWriter: a string of " + std::to_string(value.size()) + " bytes is too long");
    }
    auto length = static_cast<std::uint32_t>(value.size());
    while (length >= 0x80U) {
        _bytes.push_back(static_cast<char>((length & 0x7FU) | 0x80U));
        length >>= 7U;
    }
    _bytes.push_back(static_cast<char>(length));
    _bytes.append(value);
}

}  // namespace engine
