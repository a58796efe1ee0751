/*
 * Registers the meta screens' types with the engine by calling each class's own RegisterType in a
 * fixed sequence. The developer tools join only when TESSALY_DEVELOPER_BUILD is non-zero. A new
 * type of this group needs its header included and a call added here, unless it is registered
 * elsewhere.
 */
#include "game/ui/MetaScreenTypes.h"

#include "game/ui/crossapp/CrossAppRewardView.h"
#include "game/ui/crossapp/CrossAppScreen.h"
#include "game/ui/crossapp/ExternalAppOpen.h"
#include "game/ui/leaderboard/LeaderboardEntryView.h"
#include "game/ui/leaderboard/LeaderboardManager.h"
#include "game/ui/leaderboard/LeaderboardView.h"
#include "game/ui/leaderboard/PredefinedLeaderboardEntry.h"
#include "game/ui/review/AskForReviewDelegate.h"
#include "game/ui/review/AskForReviewScreen.h"
#include "game/ui/review/ReviewController.h"
#include "game/ui/rewards/RewardsView.h"
#include "game/ui/rewards/ScriptableReward.h"

#if TESSALY_DEVELOPER_BUILD
#include "game/ui/developer/ConsoleToGUI.h"
#include "game/ui/developer/DebugTools.h"
#endif

namespace game {

void RegisterMetaScreenTypes() {
    ScriptableReward::RegisterType();
    RewardItemView::RegisterType();
    RewardsView::RegisterType();
    CrossAppConfig::RegisterType();
    ClaimRewardFailurePopup::RegisterType();
    CrossAppRewardMilestoneView::RegisterType();
    CrossAppRewardView::RegisterType();
    CrossAppScreen::RegisterType();
    PredefinedLeaderboardEntry::RegisterType();
    LeaderboardManager::RegisterType();
    LeaderboardEntryView::RegisterType();
    LeaderboardView::RegisterType();

    ReviewController::RegisterType();
    AskForReviewDelegate::RegisterType();
    AskForReviewScreen::RegisterType();

#if TESSALY_DEVELOPER_BUILD
    // The headers of these two are included under the same condition, so the calls must stay
    // inside it or other builds fail to compile.
    DebugTools::RegisterType();
    ConsoleToGUI::RegisterType();
#endif
}

}  // namespace game
