#pragma once
// The few pieces of the protocol-buffers wire format the login messages need: varints, tags,
// length-delimited texts, and unknown fields kept as their raw bytes so they can be written
// back unchanged. Reading throws ProtoParseError on malformed input.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace account {

class ProtoParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class WireType : std::uint8_t { Varint = 0, Fixed64 = 1, LengthDelimited = 2, Fixed32 = 5 };

class ProtoWriter {
public:
    void Varint(std::uint64_t value);
    void Tag(int field, WireType type) {
        Varint((static_cast<std::uint64_t>(field) << 3) | static_cast<std::uint8_t>(type));
    }
    // Nothing for the empty text or false, as proto3 leaves defaults out.
    void Text(int field, std::string_view text);
    void Bool(int field, bool value);
    void Raw(std::string_view bytes) { _bytes.append(bytes); }

    const std::string& Bytes() const { return _bytes; }

private:
    std::string _bytes;
};

class ProtoReader {
public:
    explicit ProtoReader(std::string_view bytes) : _bytes(bytes) {}

    bool AtEnd() const { return _position >= _bytes.size(); }
    std::uint64_t Varint();
    // The next field's number and wire type; the tag's bytes are where FieldStart() says.
    std::pair<int, WireType> Tag();
    std::string Text();
    bool Bool() { return Varint() != 0; }
    // Skips the value of a field of that type.
    void Skip(WireType type);

    std::size_t Position() const { return _position; }
    std::string_view Slice(std::size_t from) const { return _bytes.substr(from, _position - from); }

private:
    std::string_view Take(std::size_t count);

    std::string_view _bytes;
    std::size_t _position = 0;
};

}  // namespace account
