#pragma once
// Login schema (proto3): a game server's answer to a LoginRequest. Fields it does not know
// are kept and written back after its own.

#include <string>

namespace account {

class LoginResponse {
public:
    static constexpr int SuccessfulFieldNumber = 1;
    static constexpr int ErrorMessageFieldNumber = 2;
    static constexpr int IsNewFieldNumber = 3;

    bool Successful() const { return _successful; }
    void SetSuccessful(bool value) { _successful = value; }
    const std::string& ErrorMessage() const { return _errorMessage; }
    void SetErrorMessage(std::string value) { _errorMessage = std::move(value); }
    bool IsNew() const { return _isNew; }
    void SetIsNew(bool value) { _isNew = value; }

    std::string ToByteString() const;
    static LoginResponse Parse(const std::string& bytes);
    void MergeFrom(const LoginResponse& other);
    LoginResponse Clone() const { return *this; }
    std::string ToString() const;

    bool operator==(const LoginResponse&) const = default;

private:
    bool _successful = false;
    std::string _errorMessage;
    bool _isNew = false;
    std::string _unknownFields;
};

}  // namespace account
