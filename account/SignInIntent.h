#pragma once
// A request to sign in: its outcome goes to `Result`; `Origin` says where in the game it
// started and is passed on unchanged.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace account {

class Ostrel;

enum class OstrelLoginType : std::int32_t { Anonymous = 0, Email = 1, Games = 2 };

class SignInIntent {
public:
    SignInIntent(std::function<void(bool)> result, OstrelLoginType userLoginType, std::string origin)
        : Result(std::move(result)), UserLoginType(userLoginType), Origin(std::move(origin)) {}

    const std::function<void(bool)> Result;
    const OstrelLoginType UserLoginType;
    const std::string Origin;
};

}  // namespace account
