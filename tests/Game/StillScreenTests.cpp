// The game's timers on a screen that sleeps: the idling koala's blink (a key of its
// skeleton's animation) and the map's help hand come in the frame of their time although
// no frame ran before it, and a drawn frame keeps the loop awake only until the screen is
// still again.
#include "Engine/Async/Awaitables.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/SceneRenderer.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/App/Map/MapHelpPointer.h"
#include "Game/Scenes/Characters.h"
#include "tests/Support/SleepingLoop.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Hollowpine;
using Multiplication::App::Map::MapHelpPointer;

// The idle animation of Content/Skeletons/koala.json closes the eyes from 3.6 s to 3.75 s.
constexpr double EyesClose = 3.6, EyesOpen = 3.75;

std::string EyesShown(const Engine::Skeletal::SkeletonRenderer& koala) {
    const auto* skeleton = koala.GetSkeleton();
    const auto* eyes = skeleton->AttachmentOf(skeleton->Data().FindSlot("eyes"));
    return eyes ? eyes->name : std::string();
}

// Notes the first frame (its time) in which each thing was seen, after the others acted.
class FirstSeen : public Engine::Component {
public:
    Engine::Skeletal::SkeletonRenderer* koala = nullptr;
    MapHelpPointer* help = nullptr;
    std::optional<double> eyesClosed, eyesOpenAgain, handShown;
    int frames = 0;

protected:
    void LateUpdate() override {
        ++frames;
        const double now = Engine::Time::UnscaledTime();
        const bool closed = EyesShown(*koala) == "eyes_closed";
        if (closed && !eyesClosed) eyesClosed = now;
        if (!closed && eyesClosed && !eyesOpenAgain) eyesOpenAgain = now;
        if (help->IsShown() && !handShown) handShown = now;
    }
};

TEST(StillScreenTest, TheBlinkAndTheHelpHandComeAtTheirTimeThroughSleeps) {
    Testing::SleepingLoop loop;
    Engine::HeadlessRenderer renderer{Engine::HeadlessOptions{320, 180, false}};
    Engine::SceneRenderer drawing(renderer);
    auto& canvas = Engine::Ui::CreateCanvas("Canvas");
    const auto koala = Game::Characters::BuildKoala(canvas, "Koala", {0, 0}, 200, false);
    ASSERT_NE(koala.skeleton, nullptr);
    ASSERT_EQ(EyesShown(*koala.skeleton), "eyes_open");
    auto& hand = Engine::Ui::CreateImage(canvas, "Hand", {200, 0}, {50, 50});
    auto& help = canvas.AddComponent<MapHelpPointer>();
    help.hand = hand.GetComponent<Engine::RectTransform>();
    help.delayInSeconds = 4.0f;
    help.bobCount = 0;  // it rests at once: what moves afterwards is no concern here
    auto& seen = canvas.AddComponent<FirstSeen>();
    seen.koala = koala.skeleton;
    seen.help = &help;

    const auto sleeps = loop.RunUntil(4.5);

    ASSERT_TRUE(seen.eyesClosed && seen.handShown && seen.eyesOpenAgain);
    EXPECT_GE(*seen.eyesClosed, EyesClose);
    EXPECT_LT(*seen.eyesClosed, EyesClose + 0.001);
    EXPECT_GE(*seen.eyesOpenAgain, EyesOpen);
    EXPECT_LT(*seen.eyesOpenAgain, EyesOpen + 0.001);
    EXPECT_GE(*seen.handShown, 4.0);
    EXPECT_LT(*seen.handShown, 4.0 + 0.001);
    // Each change drew a frame and then let the loop sleep again: a few frames for each,
    // not 270 frames at the display's rate.
    EXPECT_LT(seen.frames, 20);
    EXPECT_GE(sleeps.size(), 3u);
}

} // namespace
