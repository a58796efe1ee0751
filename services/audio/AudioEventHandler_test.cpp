/*
 * Runs single handlers on one audio source and checks when they finish, what ends them early and
 * what reaches the end callback. A test builds its handler through the fixture's helper, calls
 * Play and moves time on with Step, one thirtieth of a second per frame. The source and the
 * `ended` counter belong to the fixture, so handlers made in a loop share both and the count adds
 * up over the test.
 */
#include "services/audio/AudioEventHandler.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "services/audio/AudioTestFixture.h"

namespace audio {
namespace {

using testing::AudioTest;

class AudioEventHandlerTest : public AudioTest {
protected:
    engine::AudioSource& source = engine::SceneObject::Create("Speaker").AddComponent<engine::AudioSource>();
    int ended = 0;

    // Passes no mixer group and no handler to set up again, so each call makes a new one. The
    // callback captures the fixture and may already run inside this call when the event has no
    // clip.
    std::shared_ptr<AudioEventHandler> Handler(std::shared_ptr<const AAudioEventData> event,
                                               engine::Transform* follow = nullptr) {
        return AudioEventHandler::Create(std::move(event), source, nullptr, [this](AudioEventHandler&) { ++ended; },
                                         follow);
    }
};

TEST_F(AudioEventHandlerTest, FinishesAfterTheWholeSecondsOfItsClipAndItsDelay) {
    // The expected times equal the delay plus the clip length rounded up to whole seconds: 0.9 s
    // after a 1.5 s delay gives 1.5 + 1 = 2.5.
    struct Case {
        float clip;
        float delay;
        double finishSeconds;
    };
    // The last two: a delay that reaches the rounded-up length still lets the clip be heard.
    for (const Case c : {Case{0.3f, 0.0f, 1.0}, Case{2.0f, 0.0f, 2.0}, Case{0.3f, 1.0f, 2.0}, Case{0.9f, 1.5f, 2.5}}) {
        SCOPED_TRACE(::testing::Message() << "clip " << c.clip << " delay " << c.delay);
        auto handler = Handler(Event(Clip(c.clip), {{"_delaySeconds", c.delay}}));
        ASSERT_EQ(handler->State(), AudioEventState::Ready);
        EXPECT_FLOAT_EQ(handler->EventDurationInSeconds(), c.clip + c.delay);
        handler->Play();
        EXPECT_TRUE(handler->IsPlaying());
        const double heardUntil = c.delay + c.clip;
        double elapsed = 0.0;
        bool cutEarly = false;
        // The ten-second limit turns a handler that never finishes into a failed check instead of
        // an endless loop.
        while (handler->State() != AudioEventState::Finished && elapsed < 10.0) {
            Step();
            elapsed += 1.0 / 30.0;
            // The source must count as playing during the delay too, as the check starts with the
            // first frame. The small margin absorbs rounding from adding up thirtieths.
            cutEarly = cutEarly || (elapsed < heardUntil - 1e-6 && !source.IsPlaying());
        }
        // Finishing is checked once a frame, so the time may be off by one frame.
        EXPECT_NEAR(elapsed, c.finishSeconds, 1.0 / 30.0 + 1e-6);
        EXPECT_FALSE(cutEarly) << "the source sounded until the clip's end";
    }
    EXPECT_EQ(ended, 4);
}

TEST_F(AudioEventHandlerTest, ALoopingEventNeverFinishesByItself) {
    auto handler = Handler(Event(Clip(0.3f), {{"_loop", true}}));
    handler->Play();
    // 150 frames are five seconds, well past the one second after which this clip would finish
    // without the loop.
    Step(5 * 30);
    EXPECT_TRUE(handler->IsPlaying());
    EXPECT_TRUE(handler->IsLooping());
    EXPECT_EQ(ended, 0);
}

TEST_F(AudioEventHandlerTest, AFollowedObjectThatIsDisabledEndsTheSound) {
    engine::SceneObject& runner = engine::SceneObject::Create("Runner");
    // The loop rules out a natural finish, so only the disabled object can end this sound.
    auto handler = Handler(Event(Clip(2.0f), {{"_loop", true}}), &runner.GetTransform());
    int finished = 0;
    handler->SubscribeOnFinish([&finished] { ++finished; });
    handler->Play();
    Step();
    EXPECT_TRUE(handler->IsFollowing());
    // No Step follows, so the sound has to end within this call.
    runner.SetActive(false);
    EXPECT_EQ(handler->State(), AudioEventState::Finished);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ended, 1);
}

TEST_F(AudioEventHandlerTest, StopOutsidePlayingDoesNothing) {
    auto handler = Handler(Event(Clip(1.0f)));
    int finished = 0;
    handler->SubscribeOnFinish([&finished] { ++finished; });
    // Stopping a Ready handler must leave it playable, as the Play below shows.
    handler->Stop();
    EXPECT_EQ(handler->State(), AudioEventState::Ready);
    handler->Play();
    handler->Stop();
    handler->Stop();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(handler->State(), AudioEventState::Finished);
}

TEST_F(AudioEventHandlerTest, AnEventWithoutAClipNeverPlaysAndSaysWhy) {
    std::vector<std::string> errors;
    const int id = engine::Log::AddHandler([&errors](const engine::LogEntry& entry) {
        if (entry.level == engine::LogLevel::Error) {
            errors.push_back(entry.tag + ": " + entry.message);
        }
    });
    auto event = Event(nullptr);
    auto handler = Handler(event);
    // Removed before `errors` goes out of scope, since the log handler holds a reference to it.
    engine::Log::RemoveHandler(id);
    EXPECT_EQ(handler->State(), AudioEventState::Finished);
    EXPECT_EQ(ended, 1) << "the end callback hands the source back";
    handler->Play();
    EXPECT_FALSE(source.IsPlaying());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Audio Service: The audio event " + event->Name() + " is missing the audio clip reference");
}

TEST_F(AudioEventHandlerTest, EveryPlayDrawsItsPitchInsideTheRange) {
    auto event = Event(Clip(1.0f), {{"_pitch", {{"minValue", 0.9}, {"maxValue", 1.1}}}});
    for (int i = 0; i < 20; ++i) {
        // The pitch is read without a Play because Create has already configured the source.
        Handler(event);
        EXPECT_GE(source.Pitch(), 0.9f);
        EXPECT_LE(source.Pitch(), 1.1f);
    }
    EXPECT_FLOAT_EQ(RangedFloat(0.7f, 0.7f).RandomValue(), 0.7f);
}

}  // namespace
}  // namespace audio
