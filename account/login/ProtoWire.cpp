/*
 * Reads and writes the parts of the protocol-buffers wire format that the login messages need. The
 * writer appends to one byte string; the reader moves a position forward through its input, so
 * Tag() has to be followed by reading or skipping exactly that field's value. Input that does not
 * fit the format throws ProtoParseError.
 */
#include "account/login/ProtoWire.h"

namespace account {

// Seven bits a byte, lowest first, with the high bit set on all but the last. 300 becomes 0xAC (44
// with the high bit) and then 0x02.
void ProtoWriter::Varint(std::uint64_t value) {
    while (value >= 0x80) {
        _bytes += static_cast<char>((value & 0x7F) | 0x80);
        value >>= 7;
    }
    _bytes += static_cast<char>(value);
}

void ProtoWriter::Text(int field, std::string_view text) {
    // An empty text is the proto3 default and writes nothing, not even its tag.
    if (text.empty()) {
        return;
    }
    Tag(field, WireType::LengthDelimited);
    Varint(text.size());
    _bytes.append(text);
}

void ProtoWriter::Bool(int field, bool value) {
    if (!value) {
        return;
    }
    Tag(field, WireType::Varint);
    Varint(1);
}

std::uint64_t ProtoReader::Varint() {
    std::uint64_t value = 0;
    // Shifts of 0 to 63 allow ten bytes, enough for 64 bits; the limit also stops an endless run
    // of continuation bytes.
    for (int shift = 0; shift < 64; shift += 7) {
        if (AtEnd()) {
            throw ProtoParseError("truncated varint");
        }
        auto byte = static_cast<std::uint8_t>(_bytes[_position++]);
        // Widened before the shift, because shifts past 31 bits do not fit an int.
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if ((byte & 0x80) == 0) {
            return value;
        }
    }
    throw ProtoParseError("varint longer than ten bytes");
}

std::pair<int, WireType> ProtoReader::Tag() {
    std::uint64_t tag = Varint();
    std::uint64_t field = tag >> 3;
    // The upper bound is 2^29 - 1, the largest field number the format allows. Checking it first
    // keeps the cast to int below in range.
    if (field == 0 || field > 536870911) {
        throw ProtoParseError("invalid field number");
    }
    auto type = static_cast<WireType>(tag & 0x07);
    // Refuses the group types 3 and 4 and the undefined 6 and 7, so Skip() sees only the four
    // types it handles.
    if (type != WireType::Varint && type != WireType::Fixed64 && type != WireType::LengthDelimited &&
        type != WireType::Fixed32) {
        throw ProtoParseError("unsupported wire type");
    }
    return {static_cast<int>(field), type};
}

std::string ProtoReader::Text() {
    std::uint64_t length = Varint();
    return std::string(Take(length));
}

void ProtoReader::Skip(WireType type) {
    switch (type) {
        case WireType::Varint:
            Varint();
            return;
        case WireType::Fixed64:
            Take(8);
            return;
        case WireType::LengthDelimited:
            // The inner call consumes the length prefix, then Take() passes over that many bytes.
            Take(Varint());
            return;
        case WireType::Fixed32:
            Take(4);
            return;
    }
}

std::string_view ProtoReader::Take(std::size_t count) {
    // Compared with the bytes left, not as position plus count, since a huge length could overflow
    // that sum and slip through. The position moves only after the check, so it never passes the
    // end.
    if (count > _bytes.size() - _position) {
        throw ProtoParseError("field runs past the end");
    }
    std::string_view part = _bytes.substr(_position, count);
    _position += count;
    return part;
}

}  // namespace account
