// The game's timers on a screen that sleeps: the koala's blink and the map's help hand come
// in the frame of their time although no frame ran before it, and a drawn frame keeps the
// loop awake only until the screen is still again.
#include "Engine/Async/Awaitables.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/HeadlessRenderer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/SceneRenderer.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/App/Map/MapHelpPointer.h"
#include "Multiplication/UI/KoalaFigure.h"
#include "tests/Support/SleepingLoop.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace Hollowpine;
using Multiplication::App::Map::MapHelpPointer;
using Multiplication::UI::KoalaFigure;

// Notes the first frame (its time) in which each thing was seen, after the others acted.
class FirstSeen : public Engine::Component {
public:
    KoalaFigure* koala = nullptr;
    MapHelpPointer* help = nullptr;
    std::optional<double> eyesClosed, eyesOpenAgain, handShown;
    int frames = 0;

protected:
    void LateUpdate() override {
        ++frames;
        const double now = Engine::Time::UnscaledTime();
        const bool closed = koala->Shown("eyes") == "eyes_closed";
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
    auto& koala = KoalaFigure::Build(canvas, "Koala", {0, 0}, 200);
    koala.blinkEverySeconds = 3.8f;
    auto& hand = Engine::Ui::CreateImage(canvas, "Hand", {200, 0}, {50, 50});
    auto& help = canvas.AddComponent<MapHelpPointer>();
    help.hand = hand.GetComponent<Engine::RectTransform>();
    help.delayInSeconds = 4.0f;
    help.bobCount = 0;  // it rests at once: what moves afterwards is no concern here
    auto& seen = canvas.AddComponent<FirstSeen>();
    seen.koala = &koala;
    seen.help = &help;

    const auto sleeps = loop.RunUntil(4.5);

    ASSERT_TRUE(seen.eyesClosed && seen.handShown && seen.eyesOpenAgain);
    EXPECT_GE(*seen.eyesClosed, 3.8);
    EXPECT_LT(*seen.eyesClosed, 3.8 + 0.001);
    EXPECT_GE(*seen.eyesOpenAgain, 3.8 + koala.blinkSeconds);
    EXPECT_LT(*seen.eyesOpenAgain, 3.8 + koala.blinkSeconds + 0.001);
    EXPECT_GE(*seen.handShown, 4.0);
    EXPECT_LT(*seen.handShown, 4.0 + 0.001);
    // Each change drew a frame and then let the loop sleep again: a few frames for each,
    // not 270 frames at the display's rate.
    EXPECT_LT(seen.frames, 20);
    EXPECT_GE(sleeps.size(), 3u);
}

} // namespace
