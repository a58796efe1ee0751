#pragma once
// The platform's permission to track the player for advertising, asked before ad consent is
// configured. One implementation per platform, chosen by the factory. Android has no such
// permission: the request succeeds at once and tracking counts as authorised; the editor
// answers the same way.

#include <memory>
#include <string>

#include "engine/tasks/Task.h"

namespace game {

struct UserTrackingResponse {
    UserTrackingResponse(bool success, std::string status) : Success(success), Status(std::move(status)) {}

    bool Success;
    std::string Status;
};

class IUserTrackingPermissionRequestPlugin {
public:
    virtual ~IUserTrackingPermissionRequestPlugin() = default;

    virtual engine::Task<UserTrackingResponse> RequestTracking() = 0;
    virtual bool WasTrackingAuthorized() = 0;
};

class UserTrackingPermissionRequestPluginAndroid final : public IUserTrackingPermissionRequestPlugin {
public:
    engine::Task<UserTrackingResponse> RequestTracking() override;
    bool WasTrackingAuthorized() override { return true; }
};

class UserTrackingPermissionRequestPluginEditor final : public IUserTrackingPermissionRequestPlugin {
public:
    engine::Task<UserTrackingResponse> RequestTracking() override;
    bool WasTrackingAuthorized() override { return true; }
};

class UserTrackingPermissionRequestPluginFactory {
public:
    // A new Android implementation on every call: the game is built for Android.
    static std::unique_ptr<IUserTrackingPermissionRequestPlugin> CreateTrackingPermissionPlugin();
};

}  // namespace game
