/*
 * Runs the popup against a fresh player profile and two JSON templates registered as addressables.
 * The fixture builds an inactive popup; tests open it, step frames until the loads settle, then
 * inspect the rows and offers placed under missionPlace. They cover slot counts, overlapping
 * opens, a failed load, claiming, and the offer without an ad system. A separate test checks the
 * time share shown by the power-up icon.
 */
#include "game/ui/MissionUI.h"

#include <gtest/gtest.h>

#include "engine/assets/Addressables.h"
#include "engine/core/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "foundation/FoundationTypes.h"
#include "game/GameTypes.h"
#include "game/flow/PlayerData.h"
#include "game/runner/missions/MissionBase.h"
#include "game/ui/AdsForMission.h"
#include "game/ui/MissionEntry.h"
#include "game/ui/PowerupIcon.h"
#include "game/ui/WaitingScreen.h"
#include "tests/support/EngineFixture.h"

namespace game {
namespace {

// The claim button and the fill start inactive while the progress text starts active, so a
// completed mission has to switch all three. descText and rewardText stay unbound, which the row
// tolerates.
nlohmann::json Row() {
    return nlohmann::json::parse(R"({"type": "Template", "object": {"name": "Row",
        "components": [{"type": "MissionEntry", "fields": {"claimButton": {"ref": "claim"}, "progressText": {"ref": "text"},
                                                          "progressBar": {"ref": "bar"}, "completedFill": {"ref": "done"}}}],
        "children": [{"id": "claim", "name": "Claim", "active": false, "components": [{"type": "TweenButton"}]},
                     {"id": "text", "name": "Progress", "components": [{"type": "Text"}]},
                     {"id": "bar", "name": "Bar", "components": [{"type": "Slider"}]},
                     {"id": "done", "name": "Done", "active": false}]}})");
}

nlohmann::json Offer() {
    return nlohmann::json::parse(R"({"type": "Template", "object": {"name": "Offer",
        "components": [{"type": "AdsForMission", "fields": {"adsButton": {"ref": "ad"}, "newMissionText": {"ref": "text"}}}],
        "children": [{"id": "ad", "name": "Ad", "components": [{"type": "TweenButton"}]},
                     {"id": "text", "name": "Text", "components": [{"type": "Text"}]}]}})");
}

class MissionUITest : public testsupport::EngineTest {
protected:
    MissionUITest() {
        engine::RegisterEngineTypes();
        foundation::RegisterFoundationTypes();
        RegisterGameTypes();
        // The overlay state and the profile are global, so leftovers are cleared before a new
        // profile is created. The tests rely on that profile starting with two missions.
        WaitingScreen::Reset();
        PlayerData::Destroy();
        PlayerData::Create();
        AddAddressable("Row", "test/Row", Row());
        AddAddressable("Offer", "test/Offer", Offer());
        engine::SceneObject& object = engine::SceneObject::Create("Missions");
        engine::SceneObject& place = engine::SceneObject::Create("Place", &object.GetTransform());
        // Deactivated before MissionUI is added, so the popup stays hidden until CallOpen
        // activates it with its fields set.
        object.SetActive(false);
        popup = &object.AddComponent<MissionUI>();
        popup->missionPlace = &place.GetTransform();
        popup->missionEntryPrefab = "Row";
        popup->addMissionButtonPrefab = "Offer";
    }
    ~MissionUITest() override {
        WaitingScreen::Reset();
        PlayerData::Destroy();
    }

    void OpenAndSettle() {
        popup->CallOpen();
        // The third slot is listed while it is still loading, so its completion is checked too.
        // The Step that follows gives Open a frame to resume and fill it.
        StepUntil([this] { return popup->Slots().size() == 3 && popup->Slots().back().IsDone(); }, 20);
        Step();
    }
    // Searches from missionPlace, so a row counts only if it was parented there.
    template <class T>
    std::vector<T*> Placed() const {
        return popup->missionPlace->GetSceneObject().GetComponentsInChildren<T>();
    }

    MissionUI* popup = nullptr;
};

TEST_F(MissionUITest, TwoMissionsGiveTwoRowsAndTheOfferThreeGiveThreeRows) {
    OpenAndSettle();
    EXPECT_EQ(Placed<MissionEntry>().size(), 2U);
    ASSERT_EQ(Placed<AdsForMission>().size(), 1U);
    EXPECT_TRUE(Placed<AdsForMission>()[0]->adsButton->GetSceneObject().ActiveSelf());
    EXPECT_EQ(Placed<AdsForMission>()[0]->missionUI.Get(), popup);

    // A third mission takes the last free slot, so the reopened popup has no room for the offer.
    PlayerData::instance()->AddMission();
    OpenAndSettle();
    EXPECT_EQ(Placed<MissionEntry>().size(), 3U);
    EXPECT_TRUE(Placed<AdsForMission>().empty());
    EXPECT_EQ(popup->missionPlace->Children().size(), 3U) << "the earlier rows were released";
}

TEST_F(MissionUITest, ReopeningWhileLoadsArePendingNeverDoublesTheRows) {
    popup->CallOpen();
    // Together with CallOpen this makes three overlapping rebuilds, of which only the newest may
    // leave objects behind.
    popup->StartRoutine(popup->Open());
    popup->StartRoutine(popup->Open());
    StepUntil([this] { return popup->Slots().size() == 3 && popup->Slots().back().IsDone(); }, 20);
    Step(3);
    EXPECT_EQ(popup->missionPlace->Children().size(), 3U);
    // The reference counts show that abandoned loads were released as well, which the number of
    // children alone would not prove.
    EXPECT_EQ(engine::Addressables::ReferenceCount("Row"), 2);
    EXPECT_EQ(engine::Addressables::ReferenceCount("Offer"), 1);
}

TEST_F(MissionUITest, AMissingTemplateIsReportedAndThePopupKeepsWhatItMade) {
    popup->addMissionButtonPrefab = "Nowhere";
    engine::LogCapture log;
    OpenAndSettle();
    // The failed slot is taken off the list again, so the test steps on and checks the two
    // surviving rows and that the warning came exactly once.
    Step(5);
    EXPECT_EQ(Placed<MissionEntry>().size(), 2U);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Unable to load button Nowhere."), 1);
}

TEST_F(MissionUITest, ACompletedMissionIsClaimedOnlyWhileRewardsMayBeCollected) {
    PlayerData& profile = *PlayerData::instance();
    // Raising the progress to max is enough to make the mission complete.
    profile.missions[0]->progress = profile.missions[0]->max;
    const std::int32_t premia = profile.wallet.Premia();
    const std::int32_t reward = profile.missions[0]->reward;

    popup->CanCollectRewards = false;
    OpenAndSettle();
    MissionEntry* done = Placed<MissionEntry>()[0];
    ASSERT_TRUE(done->claimButton->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(done->claimButton->Interactable());
    EXPECT_TRUE(done->completedFill->ActiveSelf());
    // Calls Claim directly, past the disabled button, so the popup's own check is what refuses the
    // reward.
    popup->Claim(profile.missions[0]);
    EXPECT_EQ(profile.wallet.Premia(), premia) << "nothing is granted";

    popup->CanCollectRewards = true;
    OpenAndSettle();
    engine::PointerEventData click;
    // The click runs the handler that FillWithMission attached. The row is looked up anew because
    // the reopening released the one in `done`.
    Placed<MissionEntry>()[0]->claimButton->OnPointerClick(click);
    EXPECT_EQ(profile.wallet.Premia(), premia + reward);
    // The count is still two after the claim, so the rebuilt popup again settles on two rows and
    // an offer.
    EXPECT_EQ(profile.missions.size(), 2U);
    StepUntil([this] { return popup->Slots().size() == 3 && popup->Slots().back().IsDone(); }, 20);
    Step();

    MissionEntry* open = Placed<MissionEntry>()[1];
    EXPECT_FALSE(open->claimButton->GetSceneObject().ActiveSelf());
    // The casts drop the fraction just as the row does when it writes its numbers.
    EXPECT_EQ(open->progressText->GetText(),
              std::to_string(static_cast<int>(profile.missions[1]->progress)) + " / " +
                  std::to_string(static_cast<int>(profile.missions[1]->max)));
}

// The earned, closed and failed ads are in the ads' own tests on the mediation stand-in.
TEST_F(MissionUITest, WithoutTheAdSystemTheOfferLooksDisabledAndGrantsNothing) {
    OpenAndSettle();
    AdsForMission* offer = Placed<AdsForMission>()[0];
    EXPECT_FALSE(offer->adsButton->IsInteractable()) << "no ad system: the disabled look";
    // Called directly, past the disabled-looking button, to show that a request without an ad
    // system adds no mission and still ends the wait.
    offer->ShowAds();
    StepUntil([] { return !WaitingScreen::IsVisible(); }, 30);
    EXPECT_FALSE(WaitingScreen::IsVisible()) << "the not-ready answer hid the overlay";
    EXPECT_EQ(PlayerData::instance()->missions.size(), 2U);
    EXPECT_EQ(Placed<AdsForMission>().size(), 1U);
}

TEST(PowerupIconTest, TheSliderShowsTheShareOfTimeLeftAndFullWithoutADuration) {
    struct Case {
        float elapsed;
        float duration;
        float shown;
    };
    // The expected share is (duration - elapsed) / duration, not below zero: 2.5 of 10 leaves
    // 0.75, and 12 of 10 gives 0 rather than -0.2. Durations of 0 and -1 allow no such division
    // and show as full.
    for (const Case& c : {Case{0, 10, 1}, Case{2.5f, 10, 0.75f}, Case{10, 10, 0}, Case{12, 10, 0}, Case{3, 0, 1},
                          Case{3, -1, 1}}) {
        EXPECT_FLOAT_EQ(PowerupIcon::TimeLeftShare(c.elapsed, c.duration), c.shown) << c.elapsed << " of " << c.duration;
    }
}

}  // namespace
}  // namespace game
