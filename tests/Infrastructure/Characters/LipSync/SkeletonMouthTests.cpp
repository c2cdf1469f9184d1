/*
 * Plays voiced lines on loaded skeletons and reads back which mouth attachment is showing. The
 * fixture writes silent sounds, cue files and an index per language, then builds two idling
 * characters. SkeletonMouth::Of gives a character its mouth, VoicePlayer speaks a line through it,
 * and the frames the tests run carry the sound and the animation forward together.
 * SpokenLineAnimations is shared by the characters and holds one language's lines at a time, so
 * the fixture resets it around each test.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Skeleton/Animation.h"
#include "Engine/Skeleton/Skeleton.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/Audio/VoicePlayer.h"
#include "Infrastructure/Characters/LipSync/SkeletonMouth.h"
#include "Infrastructure/Characters/LipSync/SpokenLineAnimations.h"
#include "tests/Infrastructure/Audio/MusicTestSupport.h"

#include <gtest/gtest.h>

namespace Hollowpine::Infrastructure::Characters::LipSync {
namespace {

using Audio::VoicePlayer;
using Engine::Skeletal::SkeletonRenderer;

// The koala idling (its idle animation keys the mouth itself) and the river's otter, in a
// run whose voices are two English lines and a German one: "hello" (1 s, wide open from
// 0.2 to 0.6 s, closed from 0.6 to 0.8 s), "bye" (0.5 s, rounded), and German "hallo".
class SkeletonMouthTest : public Audio::Tests::MusicTest {
  protected:
    // The base goes first because the folder and the app come from it. The voice files are written
    // and the carried lines forgotten before the skeletons are loaded, so the characters start
    // from this test's voices.
    void SetUp() override {
        MusicTest::SetUp();
        const auto en = folder / "Voices" / "en";
        std::filesystem::create_directories(en);
        Audio::Tests::WriteSilentWav(en / "hello.ogg", 1.0);
        Audio::Tests::WriteSilentWav(en / "bye.ogg", 0.5);
        std::ofstream(en / "hello.cues.json") << R"({"metadata": {"duration": 1.0}, "mouthCues": [
            {"start": 0.0, "end": 0.2, "value": "X"}, {"start": 0.2, "end": 0.6, "value": "D"},
            {"start": 0.6, "end": 0.8, "value": "A"}, {"start": 0.8, "end": 1.0, "value": "X"}]})";
        std::ofstream(en / "bye.cues.json") << R"({"metadata": {"duration": 0.5}, "mouthCues": [
            {"start": 0.0, "end": 0.5, "value": "E"}]})";
        std::ofstream(en / "index.json") << R"({"voiced": true, "lines": {"hello": {}, "bye": {}}})";
        const auto de = folder / "Voices" / "de";
        std::filesystem::create_directories(de);
        Audio::Tests::WriteSilentWav(de / "hallo.ogg", 0.6);
        std::ofstream(de / "hallo.cues.json") << R"({"metadata": {"duration": 0.6}, "mouthCues": [
            {"start": 0.0, "end": 0.6, "value": "C"}]})";
        std::ofstream(de / "index.json") << R"({"voiced": true, "lines": {"hallo": {}}})";
        SpokenLineAnimations::Forget();

        canvas = &Engine::Ui::CreateCanvas("Canvas");
        koala = Build("Koala", "koala.json");
        otter = Build("Otter", "friends/river.json");
        app->RunFrames(2);
    }
    void TearDown() override {
        MusicTest::TearDown();
        // The characters carry the build's own lines again.
        SpokenLineAnimations::Forget();
    }
    // The skeleton data must be in place before "idle" can be played by name. The pointer returned
    // does not own the renderer, which is a component of an object under the canvas.
    SkeletonRenderer* Build(const std::string& name, const std::string& file) {
        auto& object = Engine::Ui::CreateRect(*canvas, name, {0, 0}, {1, 1});
        auto& renderer = object.AddComponent<SkeletonRenderer>();
        renderer.Initialize(SkeletonRenderer::LoadData(std::string(HP_CONTENT_DIR) + "/Skeletons/" + file));
        renderer.Play(0, "idle", true);
        return &renderer;
    }
    // A missing slot gets its own text, so a failed comparison tells it apart from a slot with no
    // attachment.
    [[nodiscard]] std::string Mouth() const {
        auto* slot = koala->GetSkeleton()->FindSlot("mouth");
        return slot ? slot->attachment : "(no slot)";
    }
    // A line's id is also the name of its animation in the skeleton data, so carrying a line means
    // that the lookup finds it.
    [[nodiscard]] static bool Carries(const SkeletonRenderer* renderer, const std::string& line) {
        return renderer->GetSkeleton()->Data().FindAnimation(line) != nullptr;
    }

    Engine::SceneObject* canvas = nullptr;
    SkeletonRenderer* koala = nullptr;
    SkeletonRenderer* otter = nullptr;
};

TEST_F(SkeletonMouthTest, ALinePlaysItsOwnAnimationOnTheMouthTrackInStepWithTheSound) {
    ASSERT_TRUE(koala->IsValid());
    const auto mouth = SkeletonMouth::Of(koala);
    ASSERT_NE(mouth, nullptr);
    EXPECT_EQ(SkeletonMouth::Of(koala), mouth) << "one mouth per skeleton";
    EXPECT_TRUE(Carries(koala, "hello")) << "the first mouth has the skeletons read already carry the lines";
    EXPECT_TRUE(Carries(koala, "bye"));
    // Kept to show at the end that the idle animation has the mouth back.
    const auto idling = Mouth();

    // Game time slowed down (a scene in slow motion) must not slow the mouth: it keeps to
    // the voice's clock.
    Engine::Time::SetTimeScale(0.25f);
    ASSERT_TRUE(VoicePlayer::Instance().Speak("en", "hello", mouth));
    // 0.4 s of voice lies in the D cue (0.2 to 0.6). On the slowed game clock only 0.1 s would
    // have passed, and the mouth would still be at X.
    app->RunFor(0.4);
    Engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(mouth->Playing(), "hello");
    EXPECT_EQ(Mouth(), "mouth_D") << "the line's pose wins over the idle animation's mouth";
    // The track's own time must match the voice too, as the right shape alone would allow any time
    // within the cue.
    const auto entry = koala->State()->GetCurrent(SkeletonMouth::MouthTrack);
    ASSERT_NE(entry, nullptr);
    EXPECT_NEAR(entry->trackTime, 0.4f, 0.05f);
    // Now at 0.7 s, inside the A cue (0.6 to 0.8); the 0.5 s run further down reaches 1.2 s, past
    // the end of the 1 s sound.
    app->RunFor(0.3);
    EXPECT_EQ(Mouth(), "mouth_A");
    app->RunFor(0.5);
    EXPECT_FALSE(VoicePlayer::Instance().IsSpeaking());
    EXPECT_EQ(mouth->Playing(), "") << "at rest the mouth track is empty";
    EXPECT_EQ(Mouth(), idling);
}

TEST_F(SkeletonMouthTest, ALineCutOffRestsTheMouthAndTheNextOneTakesTheTrack) {
    const auto mouth = SkeletonMouth::Of(koala);
    ASSERT_TRUE(VoicePlayer::Instance().Speak("en", "hello", mouth));
    // Stops in the middle of the D cue, so the second line has to take over from an open mouth.
    app->RunFor(0.3);
    ASSERT_TRUE(VoicePlayer::Instance().Speak("en", "bye", mouth));
    app->RunFrames(2);
    EXPECT_EQ(mouth->Playing(), "bye");
    EXPECT_EQ(Mouth(), "mouth_E");
    // The line is ended by hand well before its 0.5 s are over, so the rest comes from the stop
    // and not from the last cue.
    VoicePlayer::Instance().Stop();
    app->RunFrames(2);
    EXPECT_EQ(mouth->Playing(), "");
    EXPECT_EQ(Mouth(), "mouth_X");
}

TEST_F(SkeletonMouthTest, AFriendSpeaksWithItsBodyAndTheLinesFollowTheLanguageSaid) {
    ASSERT_TRUE(otter->IsValid());
    const auto mouth = SkeletonMouth::Of(otter);
    EXPECT_TRUE(Carries(otter, "hello"));
    // Speaking in another language is what swaps the lines; the koala changes with the otter
    // although it says nothing.
    ASSERT_TRUE(VoicePlayer::Instance().Speak("de", "hallo", mouth));
    // 0.3 s is half way through the C cue, which fills all 0.6 s; the later 0.5 s run takes the
    // voice past its end.
    app->RunFor(0.3);
    EXPECT_EQ(mouth->Playing(), "hallo");
    EXPECT_EQ(SpokenLineAnimations::Carried(), "de");
    // Every character now carries the German lines, and no English one.
    for (const auto* character : {koala, otter}) {
        EXPECT_TRUE(Carries(character, "hallo"));
        EXPECT_FALSE(Carries(character, "hello"));
    }
    const auto* body = otter->GetSkeleton()->FindBone("body");
    ASSERT_NE(body, nullptr);
    EXPECT_GT(body->scaleY, 1.01f) << "an open mouth (C) stretches the otter";
    app->RunFor(0.5);
    EXPECT_EQ(mouth->Playing(), "");
}

TEST_F(SkeletonMouthTest, WithoutTheLinesAnimationTheMouthShowsEachShapesPose) {
    const auto mouth = SkeletonMouth::Of(koala);
    for (const auto shape : {MouthShape::A, MouthShape::D, MouthShape::G}) {
        // Shapes are set by hand with no voice running, and each selects an animation by its
        // letter: D plays pose_lip_sync_D and shows mouth_D.
        mouth->SetMouthShape(shape);
        app->RunFrames(2);
        EXPECT_EQ(mouth->Playing(), std::string("pose_lip_sync_") + Letter(shape));
        EXPECT_EQ(Mouth(), std::string("mouth_") + Letter(shape));
    }
    // A line the skeletons do not carry (cues made in code) is not played by the skeleton.
    EXPECT_FALSE(mouth->PlayLine(LipSyncTimeline(0.5f, {{0.0f, 0.5f, MouthShape::B}}), 0.1f));
    // X is rest and not one more pose: the track is emptied and no pose_lip_sync_X is reported.
    mouth->SetMouthShape(MouthShape::X);
    app->RunFrames(2);
    EXPECT_EQ(mouth->Playing(), "");
    EXPECT_EQ(Mouth(), "mouth_X");
}

TEST(SkeletonMouth, NoSkeletonNoMouth) { EXPECT_EQ(SkeletonMouth::Of(nullptr), nullptr); }

} // namespace
} // namespace Hollowpine::Infrastructure::Characters::LipSync
