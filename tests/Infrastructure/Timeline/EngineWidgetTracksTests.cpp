// The tracks over the engine's own widgets (the types the game's timelines use).
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Timeline/CanvasGroup/CanvasGroupAlphaTweenTrack.h"
#include "Infrastructure/Timeline/Image/ImageColorTweenTrack.h"
#include "Infrastructure/Timeline/Image/ImageFillAmountTweenTrack.h"
#include "Infrastructure/Timeline/Image/ImageSourceTrack.h"
#include "Infrastructure/Timeline/Text/TextColorTweenTrack.h"
#include "Infrastructure/Timeline/Text/TextDisplayTrack.h"
#include "Infrastructure/Timeline/Tweens/SpriteRendererColorTweenTrack.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace Engine;
using namespace Hollowpine::Timeline;
using Tweens::ValueSource;

namespace {

// One row of the parameterised test. The body runs build before a player exists and check after
// one evaluation, both on the same target object, so check finds by GetComponent what build added.
// The track name is fixed because the test binds by it.
struct WidgetCase {
    const char* name;
    // Adds the widget to the target and one track "Track" with one clip over [0, 1].
    std::function<void(SceneObject&, TimelineAsset&)> build;
    // Checked after evaluating at 0.5 s.
    std::function<void(SceneObject&)> check;
};

// Googletest constructs the fixture anew for each case, so no widget or timeline carries over from
// one row to the next. The Application is a member because it has to exist before the body creates
// its first object.
class EngineWidgetTracks : public ::testing::TestWithParam<WidgetCase> {
  protected:
    Application app;
};

TEST_P(EngineWidgetTracks, AnimateTheEngineWidget) {
    auto& target = CreateObject("Target");
    auto timeline = std::make_shared<TimelineAsset>("Widgets");
    // Widget and clip are set up before anything is evaluated, so a tween that starts from the
    // present value finds the one that build assigned.
    GetParam().build(target, *timeline);
    auto& player = CreateObject("Director").AddComponent<TimelinePlayer>(timeline);
    // The binding is the scene object and not the widget on it. The tween and image tracks find
    // their component from there; the text display track does not, as its case below shows.
    player.SetBinding("Track", &target);
    // The middle of the clip over [0, 1], so the expected values are the halves between start and
    // end. Play is not called: Evaluate applies the time directly, without running a frame.
    player.SetTime(0.5);
    player.Evaluate();
    GetParam().check(target);
}

// Half way from white to black, with alpha kept at 1: (1 + 0) / 2 = 0.5 for red, green and blue.
// The float 0.5 is exact in binary, which suits the comparison with EXPECT_EQ.
const Color Grey{0.5f, 0.5f, 0.5f, 1};

INSTANTIATE_TEST_SUITE_P(
    Timeline, EngineWidgetTracks,
    ::testing::Values(
        WidgetCase{"CanvasGroupAlpha",
                   [](SceneObject& o, TimelineAsset& t) {
                       o.AddComponent<Engine::CanvasGroup>().alpha = 0.8f;
                       // From keeps its default here, so the 0.8 set above is the start. At half
                       // time the result is 0.8 + (0 - 0.8) * 0.5 = 0.4, the value that check
                       // expects.
                       auto& s = t.AddTrack<CanvasGroup::CanvasGroupAlphaTweenTrack>("Track").AddClip(0, 1).settings;
                       s.To = ValueSource::CustomValue; // from the present 0.8 to 0
                   },
                   [](SceneObject& o) { EXPECT_NEAR(o.GetComponent<Engine::CanvasGroup>()->alpha, 0.4f, 1e-5); }},
        WidgetCase{"ImageFillAmount",
                   [](SceneObject& o, TimelineAsset& t) {
                       o.AddComponent<Engine::Image>();
                       auto& s = t.AddTrack<Image::ImageFillAmountTweenTrack>("Track").AddClip(0, 1).settings;
                       // With both ends custom, the fill amount already on the image plays no
                       // part. FromValue is left at its default, and the expected 0.5 follows from
                       // a start of 0 and an end of 1.
                       s.From = s.To = ValueSource::CustomValue;
                       s.ToValue = 1;
                   },
                   [](SceneObject& o) { EXPECT_NEAR(o.GetComponent<Engine::Image>()->fillAmount, 0.5f, 1e-5); }},
        WidgetCase{"ImageColor",
                   [](SceneObject& o, TimelineAsset& t) {
                       o.AddComponent<Engine::Image>();
                       // Just the end colour is set. The check for Grey therefore also relies on
                       // the tween starting from white.
                       t.AddTrack<Image::ImageColorTweenTrack>("Track").AddClip(0, 1).settings.to = Color::Black();
                   },
                   [](SceneObject& o) { EXPECT_EQ(o.GetComponent<Engine::Image>()->color, Grey); }},
        WidgetCase{"ImageSource",
                   [](SceneObject& o, TimelineAsset& t) {
                       o.AddComponent<Engine::Image>();
                       t.AddTrack<Image::ImageSourceTrack>("Track").AddClip(0, 1).settings.ImageSource =
                           UiSprite{"Art/koala.svg", nullptr, Color::White()};
                   },
                   [](SceneObject& o) {
                       const auto& sprite = o.GetComponent<Engine::Image>()->sprite;
                       // An ASSERT and not an EXPECT, because the next line reads through the
                       // optional. A failed ASSERT returns from this lambda, so an empty optional
                       // is not dereferenced.
                       ASSERT_TRUE(sprite.has_value());
                       EXPECT_EQ(sprite->picture, "Art/koala.svg");
                   }},
        WidgetCase{"TextColor",
                   [](SceneObject& o, TimelineAsset& t) {
                       o.AddComponent<Engine::Text>();
                       auto& s = t.AddTrack<Text::TextColorTweenTrack>("Track").AddClip(0, 1).settings;
                       // This track's ends are given in bytes from 0 to 255, while the widget
                       // holds floats from 0 to 1. Half way, red is 200 / 2 = 100, which becomes
                       // 100 / 255, about 0.392.
                       s.from = Text::Color32{0, 0, 0, 255};
                       s.to = Text::Color32{200, 100, 50, 255};
                   },
                   [](SceneObject& o) {
                       const Color c = o.GetComponent<Engine::Text>()->color;
                       EXPECT_NEAR(c.r, 100 / 255.0f, 1e-5);
                       EXPECT_NEAR(c.g, 50 / 255.0f, 1e-5);
                       EXPECT_NEAR(c.b, 25 / 255.0f, 1e-5);
                   }},
        WidgetCase{"TextDisplay",
                   [](SceneObject& o, TimelineAsset& t) {
                       // A text set beforehand lets the check tell an untouched widget from one
                       // that the track has written to.
                       o.AddComponent<Engine::Text>().SetText("before");
                       t.AddTrack<Text::TextDisplayTrack>("Track").AddClip(0, 1).settings.text = "Hello";
                   },
                   [](SceneObject& o) {
                       // The text display takes only a text component itself as its target.
                       EXPECT_EQ(o.GetComponent<Engine::Text>()->GetText(), "before");
                   }},
        WidgetCase{"SpriteRendererColor",
                   [](SceneObject& o, TimelineAsset& t) {
                       // The same half way colour as in the ImageColor case, but on a component
                       // that is not one of the UI widgets.
                       o.AddComponent<SpriteRenderer>();
                       t.AddTrack<Tweens::SpriteRendererColorTweenTrack>("Track").AddClip(0, 1).settings.to =
                           Color::Black();
                   },
                   [](SceneObject& o) { EXPECT_EQ(o.GetComponent<SpriteRenderer>()->color, Grey); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The suite shares its name with the fixture above, but a plain TEST does not derive from it, so
// this test creates its own Application. It is the counterpart of the TextDisplay case, with the
// other kind of binding.
TEST(EngineWidgetTracks, TextDisplayWritesTheBoundTextField) {
    Application app;
    auto& text = CreateObject("Caption").AddComponent<Engine::Text>();
    auto timeline = std::make_shared<TimelineAsset>("Caption");
    timeline->AddTrack<Text::TextDisplayTrack>("Caption").AddClip(0, 1).settings.text = "Hello";
    auto& player = CreateObject("Director").AddComponent<TimelinePlayer>(timeline);
    // The binding is the Text component itself. Binding its scene object instead would leave the
    // text as it was.
    player.SetBinding("Caption", &text);
    player.SetTime(0.5);
    player.Evaluate();
    EXPECT_EQ(text.GetText(), "Hello");
    // The test sets no colour, so the expected one comes from a default. In bytes it is 10, 43,
    // 170 and 255.
    EXPECT_EQ(text.color, (Color{0.03921569f, 0.1686275f, 0.6666667f, 1.0f}));
}

} // namespace
