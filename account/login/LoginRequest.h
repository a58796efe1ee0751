#pragma once
// Login schema (proto3, package com.oq.prototype.serialization.protobuf): the request a client
// sends a game server. Fields it does not know are kept and written back after its own.

#include <string>

namespace account {

class LoginRequest {
public:
    static constexpr int UserTokenFieldNumber = 1;
    static constexpr int ReferralUserIdFieldNumber = 2;

    const std::string& UserToken() const { return _userToken; }
    void SetUserToken(std::string value) { _userToken = std::move(value); }
    const std::string& ReferralUserId() const { return _referralUserId; }
    void SetReferralUserId(std::string value) { _referralUserId = std::move(value); }

    std::string ToByteString() const;
    // Throws ProtoParseError on malformed bytes; a text field must be valid length-delimited.
    static LoginRequest Parse(const std::string& bytes);
    // Copies the other's fields that are not at their default, and its unknown fields.
    void MergeFrom(const LoginRequest& other);
    LoginRequest Clone() const { return *this; }
    // The protocol-buffers JSON rendering.
    std::string ToString() const;

    bool operator==(const LoginRequest&) const = default;

private:
    std::string _userToken;
    std::string _referralUserId;
    std::string _unknownFields;
};

}  // namespace account
