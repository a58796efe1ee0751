#pragma once
// Reads little-endian values from a byte image: 32-bit integers, IEEE-754 singles, one-byte
// booleans and strings prefixed by their byte count in 7-bit groups. Every read checks the
// bytes left first and fails with a BinaryFormatError that names what was being read and
// where, so a damaged file is reported instead of read past its end.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class BinaryFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BinaryReader {
public:
    // The reader keeps a view: the bytes must outlive it.
    explicit BinaryReader(std::string_view bytes) : _bytes(bytes) {}
    explicit BinaryReader(std::string&&) = delete;

    std::int32_t ReadInt32(std::string_view what);
    float ReadFloat(std::string_view what);
    // Any non-zero byte reads as true.
    bool ReadBool(std::string_view what);
    std::uint8_t ReadByte(std::string_view what);
    // The length takes 1 to 5 bytes and must fit the bytes left; the text is taken as stored.
    std::string ReadString(std::string_view what);
    // An int32 count of entries that take at least `minEntryBytes` each. A count below 1 is
    // no entries; a count the bytes left cannot hold fails before anyone allocates for it.
    std::size_t ReadCount(std::string_view what, std::size_t minEntryBytes);

    std::size_t Position() const { return _position; }
    std::size_t Remaining() const { return _bytes.size() - _position; }

private:
    std::string_view Take(std::size_t count, std::string_view what);
    std::uint32_t ReadUInt32(std::string_view what);
    std::size_t Read7BitLength(std::string_view what);

    std::string_view _bytes;
    std::size_t _position = 0;
};

}  // namespace engine
