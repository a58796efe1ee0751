/*
 * Checks tweens and sequences by stepping whole frames and comparing the values they write. The
 * expected numbers rest on a frame of 1/30 s: 15 steps are half a second, and an end that falls
 * between two frames is seen on the later one. TweenTest supplies a journal and a completion
 * counter for callbacks to write to; SequenceTest adds two floats driven by one common timeline.
 * Settings are chained before the first Step, because the start value is read and a sequence is
 * closed to additions when it starts.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace engine {
namespace {

// Has just the two methods that the AlphaTarget concept asks for. It is no engine Object, so Fade
// sets no target and the tween holds only a raw pointer to it.
struct Panel {
    float alpha = 1.0f;
    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }
};

class TweenTest : public testsupport::EngineTest {
protected:
    Transform& NewTransform() { return SceneObject::Create("tweened").GetTransform(); }
    // The lambdas keep the raw pointer and the tween gets no target, so the float must outlive
    // every frame in which the tween still plays.
    std::shared_ptr<Tween> FloatTo(float* value, float to, float duration) {
        return Tweens::To<float>([value] { return *value; }, [value](float v) { *value = v; }, to, duration);
    }

    std::vector<std::string> journal;
    int completions = 0;
};

TEST_F(TweenTest, AMoveEasesToItsEndAndCompletesOnce) {
    Transform& t = NewTransform();
    // A y other than zero shows that the x tween writes back the other coordinates unchanged.
    t.SetLocalPosition({0, 1, 0});
    auto tween = Tweens::LocalMoveX(t, 2.0f, 1.0f);
    tween->SetEase(Ease::InQuad).OnComplete([this] { ++completions; });

    Step(15);  // half way in time, a quarter of the way under InQuad
    EXPECT_NEAR(t.LocalPosition().x, 0.5f, 1e-4f);
    EXPECT_EQ(t.LocalPosition().y, 1.0f);
    Step(15);
    EXPECT_EQ(t.LocalPosition().x, 2.0f);
    // Frames past the end show that the callback does not repeat and that the runner has let go of
    // the tween.
    Step(5);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(TweenRunner::ActiveCount(), 0u);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheTimeScaleIsZeroAndScaledOnesStandStill) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    FloatTo(&scaled, 1.0f, 1.0f)->SetEase(Ease::Linear);
    FloatTo(&unscaled, 1.0f, 1.0f)->SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Step(15);
    EXPECT_EQ(scaled, 0.0f);
    // The unscaled delta still adds up to 0.5 s of the one-second linear tween.
    EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
}

// Both tweens are stopped after 0.2 s. A plain Kill leaves the value where it was and skips
// OnComplete; Kill(true) first writes the end value and runs the callback, so only "b" reaches the
// journal.
TEST_F(TweenTest, KillStopsWhereItIsUnlessAskedToComplete) {
    float stopped = 0.0f;
    float completed = 0.0f;
    auto a = FloatTo(&stopped, 1.0f, 1.0f);
    auto b = FloatTo(&completed, 1.0f, 1.0f);
    a->OnComplete([this] { journal.push_back("a"); });
    b->OnComplete([this] { journal.push_back("b"); });
    Step(6);
    float reached = stopped;
    a->Kill();
    b->Kill(true);
    EXPECT_EQ(completed, 1.0f);
    Step(40);
    EXPECT_EQ(stopped, reached);
    EXPECT_EQ(journal, std::vector<std::string>{"b"});
}

// The target goes after 0.1 s of a one-second move, and the tween is then killed rather than
// completed, so the completion count stays zero.
TEST_F(TweenTest, ATweenOnADestroyedTargetStopsSilently) {
    Transform& t = NewTransform();
    auto tween = Tweens::Move(t, {0, 0, 10}, 1.0f);
    tween->OnComplete([this] { ++completions; });
    Step(3);
    Destroy(t.GetSceneObject());
    Step(40);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tweens::Kill(t), 0);
}

TEST_F(TweenTest, DelayAndYoyoLoopsComeBackToTheStart) {
    float value = 0.0f;
    FloatTo(&value, 1.0f, 1.0f)->SetEase(Ease::Linear).SetDelay(0.25f).SetLoops(2, LoopType::Yoyo).OnComplete([this] {
        ++completions;
    });
    Step(6);  // 0.2 s: still in the delay
    EXPECT_EQ(value, 0.0f);
    Step(24);  // 1.0 s: 0.75 into the first loop
    EXPECT_NEAR(value, 0.75f, 1e-4f);
    Step(15);  // 1.5 s: 0.25 into the way back
    EXPECT_NEAR(value, 0.75f, 1e-4f);
    // The whole run takes 0.25 + 2 * 1 = 2.25 s, or 67.5 frames. By now 75 have passed, and the
    // yoyo has ended on the start value.
    Step(30);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AKeptTweenRewindsToItsStartAndPlaysAgain) {
    Transform& t = NewTransform();
    auto tween = Tweens::Scale(t, 2.0f, 0.2f);
    // Without auto-kill the finished tween stays active, which is what lets Rewind and Play use it
    // again.
    tween->SetAutoKill(false).OnComplete([this] { ++completions; });
    Step(10);
    EXPECT_EQ(t.LocalScale(), Vector3(2, 2, 2));
    tween->Rewind();
    EXPECT_EQ(t.LocalScale(), Vector3(1, 1, 1));
    // Rewind also pauses: these frames must not move the scale until Play is called.
    Step(5);
    EXPECT_EQ(t.LocalScale(), Vector3(1, 1, 1));
    tween->Play();
    Step(10);
    EXPECT_EQ(t.LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(tween->IsActive());
}

TEST_F(TweenTest, ASpeedBasedTweenTakesItsDurationFromTheDistance) {
    Transform& t = NewTransform();
    auto tween = Tweens::LocalMoveX(t, 2.0f, 4.0f);
    tween->SetSpeedBased().SetEase(Ease::Linear);
    // The third argument, 4, is read as a speed here. The duration is known only after the first
    // step, when Startup measures the distance: 2 / 4 = 0.5 s, which is 15 frames in all.
    Step();
    EXPECT_FLOAT_EQ(tween->Duration(), 0.5f);
    Step(14);
    EXPECT_EQ(t.LocalPosition().x, 2.0f);
}

TEST_F(TweenTest, FadesColoursAndRotationsMeetHalfWay) {
    Panel panel;
    Color color = Color::Black();
    Transform& t = NewTransform();
    Tweens::Fade(panel, 0.0f, 1.0f)->SetEase(Ease::Linear);
    Tweens::To<Color>([&color] { return color; }, [&color](Color c) { color = c; }, Color::White(), 1.0f)
        ->SetEase(Ease::Linear);
    Tweens::Rotate(t, {0, 90, 0}, 1.0f)->SetEase(Ease::Linear);
    Step(15);
    EXPECT_NEAR(panel.alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(t.EulerAngles().y, 45.0f, 1e-2f);
}

// The shape of the count-down's number: pop in with a fade, pop out with a longer fade.
class SequenceTest : public TweenTest {
protected:
    // Append starts a child at the current end and Join starts it together with the child appended
    // last. Scale grows over 0 to 0.25 s and shrinks over 0.25 to 0.5 s; alpha rises over 0 to
    // 0.25 s and falls over 0.25 to 0.65 s. The longer fade sets the total of 0.65 s, where the
    // appended callback sits.
    std::shared_ptr<Sequence> CountDownLike() {
        auto s = Tweens::NewSequence();
        s->Append(FloatTo(&scale, 1.0f, 0.25f)->SetEase(Ease::Linear))
            .Join(FloatTo(&alpha, 1.0f, 0.25f)->SetEase(Ease::Linear).OnComplete([this] { Note("faded in"); }))
            .Append(FloatTo(&scale, 0.0f, 0.25f)->SetEase(Ease::Linear))
            .Join(FloatTo(&alpha, 0.0f, 0.4f)->SetEase(Ease::Linear))
            .InsertCallback(0.1f, [this] { Note("callback"); })
            .AppendCallback([this] { Note("last callback"); });
        s->OnComplete([this] { Note("done"); });
        return s;
    }
    // The frame number in each entry lets a test check both the order and the moment of a
    // callback.
    void Note(const std::string& what) { journal.push_back(what + "@" + std::to_string(Time::FrameCount())); }

    float scale = 0.0f;
    float alpha = 0.0f;
};

TEST_F(SequenceTest, TheTimelineRunsInOrderAndCallbacksFireOnce) {
    auto s = CountDownLike();
    EXPECT_FLOAT_EQ(s->Duration(), 0.65f);
    Step(12);  // 0.4 s: shrinking since 0.25, fading out since 0.25 over 0.4
    // 0.15 s into the second half: scale is 1 - 0.15 / 0.25 = 0.4 and alpha is 1 - 0.15 / 0.4 =
    // 0.625.
    EXPECT_NEAR(scale, 0.4f, 1e-4f);
    EXPECT_NEAR(alpha, 0.625f, 1e-4f);
    Step(20);
    EXPECT_EQ(scale, 0.0f);
    EXPECT_EQ(alpha, 0.0f);
    // Times round up to the next frame: 0.1 s is frame 3, 0.25 s is 7.5 and so frame 8, 0.65 s is
    // 19.5 and so frame 20. On the last frame the timeline's own callback comes before OnComplete.
    EXPECT_EQ(journal, (std::vector<std::string>{"callback@3", "faded in@8", "last callback@20", "done@20"}));
    EXPECT_EQ(TweenRunner::ActiveCount(), 0u);
}

TEST_F(SequenceTest, AnUnscaledSequenceRunsWhileTheGameIsPaused) {
    CountDownLike()->SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Step(20);
    EXPECT_EQ(journal.back(), "done@20");
}

TEST_F(SequenceTest, ASequenceTakesNothingOnceStartedAndAChildOnlyOnce) {
    LogCapture log;
    float value = 0.0f;
    auto child = FloatTo(&value, 1.0f, 0.1f);
    auto s = Tweens::NewSequence();
    s->Append(child).Append(child);
    EXPECT_EQ(log.Count(LogLevel::Error, "one sequence only"), 1);
    // Once inside a sequence, the child no longer plays by itself.
    EXPECT_FALSE(child->IsPlaying());
    Step();
    s->AppendInterval(1.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "has started"), 1);
    // Neither the second Append of the child nor the late interval has added to the length.
    EXPECT_FLOAT_EQ(s->Duration(), 0.1f);
}

TEST_F(SequenceTest, AChildWhoseTargetIsDestroyedIsSkippedAndTheSequenceEnds) {
    Transform& gone = NewTransform();
    Transform& kept = NewTransform();
    auto s = Tweens::NewSequence();
    // The second move starts after the first one's 0.2 s slot, so a child lost midway must not
    // stop the timeline from reaching it.
    s->Append(Tweens::LocalMoveX(gone, 1.0f, 0.2f)).Append(Tweens::LocalMoveX(kept, 1.0f, 0.2f));
    s->OnComplete([this] { ++completions; });
    Step(2);
    Destroy(gone.GetSceneObject());
    Step(20);
    EXPECT_EQ(kept.LocalPosition().x, 1.0f);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace engine
