/*
 * Writes, reads, merges and prints the two login messages in protocol-buffers form. Writing puts
 * the known fields out in field-number order and then the raw bytes of the unknown ones; reading
 * goes through ReadFields, which offers each field to a lambda of the message and stores what the
 * lambda turns down. Defaults are neither written nor printed, so an empty text or a false flag
 * cannot be told from an absent field, and merging cannot set a field back to its default.
 */
#include <vector>

#include <nlohmann/json.hpp>  // the JSON rendering of the messages

#include "account/login/LoginRequest.h"
#include "account/login/LoginResponse.h"
#include "account/login/ProtoWire.h"

namespace account {
namespace {

// "{ }" for a message at its defaults, else "{ "name": value, ... }", as the protocol-buffers
// JSON formatter renders one.
std::string Render(const std::vector<std::pair<const char*, nlohmann::json>>& members) {
    // The callers pass only members that differ from their default, so an empty list means a
    // message at its defaults.
    std::string text = "{ ";
    bool first = true;
    for (const auto& [name, value] : members) {
        // Names and values both go through dump(), which adds the quotes and escapes what is
        // inside them.
        text += (first ? "" : ", ") + nlohmann::json(name).dump() + ": " + value.dump();
        first = false;
    }
    // The opening text already ends in a space, so an empty message closes without another one: "{
    // }" and not "{  }".
    return text + (first ? "}" : " }");
}

// Reads every field: the known ones through `known` (which answers false for a field number
// or wire type it does not take), the rest kept as raw bytes.
template <class Known>
void ReadFields(const std::string& bytes, std::string* unknownFields, Known known) {
    ProtoReader reader(bytes);
    while (!reader.AtEnd()) {
        // Taken before the tag is read, so that the stored slice holds tag and value together and
        // can be written back unchanged.
        std::size_t start = reader.Position();
        auto [field, type] = reader.Tag();
        // `known` must read the whole value when it answers true and nothing when it answers
        // false; otherwise the next Tag() or the Skip below would start in the middle of a field.
        if (known(reader, field, type)) {
            continue;
        }
        reader.Skip(type);
        unknownFields->append(reader.Slice(start));
    }
}

}  // namespace

std::string LoginRequest::ToByteString() const {
    ProtoWriter writer;
    writer.Text(UserTokenFieldNumber, _userToken);
    writer.Text(ReferralUserIdFieldNumber, _referralUserId);
    // These bytes carry their own tags, so they are appended as they are. They end up last even
    // when they stood between known fields in the input.
    writer.Raw(_unknownFields);
    return writer.Bytes();
}

LoginRequest LoginRequest::Parse(const std::string& bytes) {
    LoginRequest message;
    ReadFields(bytes, &message._unknownFields, [&message](ProtoReader& reader, int field, WireType type) {
        // A known number with another wire type, such as field 1 as a varint, is not an error: it
        // is kept with the unknown fields. When a field occurs twice, the later text replaces the
        // earlier one.
        if (type != WireType::LengthDelimited ||
            (field != UserTokenFieldNumber && field != ReferralUserIdFieldNumber)) {
            return false;
        }
        (field == UserTokenFieldNumber ? message._userToken : message._referralUserId) = reader.Text();
        return true;
    });
    return message;
}

void LoginRequest::MergeFrom(const LoginRequest& other) {
    if (!other._userToken.empty()) {
        _userToken = other._userToken;
    }
    if (!other._referralUserId.empty()) {
        _referralUserId = other._referralUserId;
    }
    // Appended, not replaced, so the unknown fields of both messages survive, the other's after
    // this one's.
    _unknownFields += other._unknownFields;
}

std::string LoginRequest::ToString() const {
    std::vector<std::pair<const char*, nlohmann::json>> members;
    if (!_userToken.empty()) {
        members.emplace_back("userToken", _userToken);
    }
    if (!_referralUserId.empty()) {
        members.emplace_back("referralUserId", _referralUserId);
    }
    // Unknown fields are not rendered, so two messages that compare unequal can print the same
    // text.
    return Render(members);
}

std::string LoginResponse::ToByteString() const {
    ProtoWriter writer;
    writer.Bool(SuccessfulFieldNumber, _successful);
    writer.Text(ErrorMessageFieldNumber, _errorMessage);
    writer.Bool(IsNewFieldNumber, _isNew);
    writer.Raw(_unknownFields);
    return writer.Bytes();
}

LoginResponse LoginResponse::Parse(const std::string& bytes) {
    LoginResponse message;
    ReadFields(bytes, &message._unknownFields, [&message](ProtoReader& reader, int field, WireType type) {
        if (field == ErrorMessageFieldNumber && type == WireType::LengthDelimited) {
            message._errorMessage = reader.Text();
            return true;
        }
        // Both flags share one branch because they have the same wire type; the field number picks
        // the member that receives the value.
        if ((field == SuccessfulFieldNumber || field == IsNewFieldNumber) && type == WireType::Varint) {
            (field == SuccessfulFieldNumber ? message._successful : message._isNew) = reader.Bool();
            return true;
        }
        return false;
    });
    return message;
}

void LoginResponse::MergeFrom(const LoginResponse& other) {
    // A false in the other message may just mean "not set", so it never clears a flag that is true
    // here.
    _successful = _successful || other._successful;
    if (!other._errorMessage.empty()) {
        _errorMessage = other._errorMessage;
    }
    _isNew = _isNew || other._isNew;
    _unknownFields += other._unknownFields;
}

std::string LoginResponse::ToString() const {
    std::vector<std::pair<const char*, nlohmann::json>> members;
    if (_successful) {
        members.emplace_back("successful", true);
    }
    if (!_errorMessage.empty()) {
        members.emplace_back("errorMessage", _errorMessage);
    }
    if (_isNew) {
        members.emplace_back("isNew", true);
    }
    return Render(members);
}

}  // namespace account
