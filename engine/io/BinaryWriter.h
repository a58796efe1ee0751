#pragma once
// Builds a little-endian byte image in memory, the counterpart of BinaryReader. Writing to
// memory first lets a caller hand the whole image to Files::WriteAtomic in one go.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class BinaryWriter {
public:
    void WriteInt32(std::int32_t value);
    void WriteFloat(float value);
    // Written as 0 or 1.
    void WriteBool(bool value);
    void WriteByte(std::uint8_t value);
    // The byte count in 7-bit groups, lowest first, then the bytes unchanged.
    void WriteString(std::string_view value);

    const std::string& Bytes() const { return _bytes; }

private:
    void WriteUInt32(std::uint32_t value);

    std::string _bytes;
};

}  // namespace engine
