/*
 * Answers tracking requests without asking the player: each variant returns a successful response
 * that differs only in its status text.
 */
#include "game/flow/startup/UserTrackingPermissionRequestPlugin.h"

namespace game {
namespace {

// The status is taken by value so that the coroutine owns it, even if it runs after its caller
// returned.
engine::Task<UserTrackingResponse> AnswerAtOnce(std::string status) {
    co_return UserTrackingResponse(true, std::move(status));
}

}  // namespace

engine::Task<UserTrackingResponse> UserTrackingPermissionRequestPluginAndroid::RequestTracking() {
    return AnswerAtOnce("android");
}

engine::Task<UserTrackingResponse> UserTrackingPermissionRequestPluginEditor::RequestTracking() {
    return AnswerAtOnce("editor");
}

std::unique_ptr<IUserTrackingPermissionRequestPlugin>
UserTrackingPermissionRequestPluginFactory::CreateTrackingPermissionPlugin() {
    return std::make_unique<UserTrackingPermissionRequestPluginAndroid>();
}

}  // namespace game
