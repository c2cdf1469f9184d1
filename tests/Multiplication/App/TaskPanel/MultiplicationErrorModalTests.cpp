/*
 * Checks the modal that explains a missed multiplication fact: which colour, hint and operand it
 * picks, how numbers fly to the answer, and how a showing ends. ShowModal returns a task that
 * stays pending while the explanation runs and until a closing tap, a cancel or the destruction of
 * the modal ends it. The tests move time on frame by frame, wait for IsWaitingForClose where they
 * need to close it, and then read the modal's texts and the state of that task. Where timing or
 * final looks matter, WithoutAnimations is called before ShowModal. The lives value decides
 * whether the comforting koala takes part.
 */
#include "Engine/Timeline/ActivationTrack.h"
#include "Engine/Timeline/TimelineAsset.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Multiplication/App/TaskPanel/PanelWidgets.h"
#include "TaskPanelTestSupport.h"

using namespace Hollowpine::Multiplication::App::TaskPanel;
using namespace Hollowpine::Multiplication::App::TaskPanel::Testing;
using Hollowpine::Multiplication::App::Player::GameNumbersFormat;
using Hollowpine::Multiplication::App::Player::GameState;
using Hollowpine::Multiplication::Problems::Configuration::ProblemTipConfiguration;
using Hollowpine::Multiplication::Problems::Configuration::ProblemTipsConfiguration;

namespace {

// The operand that is tinted and from which the flying number sets off. None is a plain fact: both
// operands stay white and the number starts from its own place.
enum class Source { None, Number1, Number2 };

class ErrorModalTest : public TaskPanelFixture {
  protected:
    MultiplicationErrorModal& Modal() { return *built.errorModal; }

    // Timelines that take no time beyond PlayAsync's frame, so the explanation's own
    // pauses and flights are all that is measured.
    void WithoutAnimations() {
        Modal().showModalTimeline = nullptr;
        Modal().hideModalTimeline = nullptr;
        Modal().showProblemBaseTimeline = nullptr;
        Modal().showProceedButtonTimeline = nullptr;
        // What the fades would have shown.
        for (auto* object :
             {&Modal().GetSceneObject(), Modal().oneProblem.Get(), Modal().proceedButton->GetSceneObject().Parent()})
            object->GetComponent<CanvasGroupAlpha>()->SetAlpha(1);
    }
    // A tap on the dimmed background beside the card.
    void TapBackground() {
        Engine::Input::InjectTapAtCanvas({-900, -500});
        app.RunFrame();
    }
    // Runs frame by frame until the modal listens for the close taps; the time taken.
    double RunUntilClosable(double limit = 10) {
        // Returns 0 if the modal already listens. Reaching the limit is not reported as a failure,
        // so a caller that depends on the modal being closable has to check the time or
        // IsWaitingForClose itself.
        double elapsed = 0;
        while (!Modal().IsWaitingForClose() && elapsed < limit) {
            app.RunFrame();
            elapsed += Frame;
        }
        return elapsed;
    }
    static Engine::Color White() { return Engine::Color::White(); }
    static Engine::Color Hex(const char* color) { return Engine::Color::FromHex(color); }
    // Looks at the text's own flag only, so a text under an inactive parent still counts as shown.
    // That is why the container of the split digits is checked separately.
    static bool Shown(const Engine::Ref<Engine::Text>& text) { return text->GetSceneObject().ActiveSelf(); }
};

struct FactCase {
    const char* name;
    int a, b;
    const char* color;
    // Key of the hint in the modal's tips; -1 is the default hint used for plain facts.
    int hintKey;
    Source source;
    bool split;
    // A plain fact takes a 0.5 s flight and the 2 s wait, 2.5 in all. A pause of 0.5 s before the
    // flight makes it 3.0 for zero and one, and the further second in which ten brings its zero
    // and eleven parts its digits makes it 4.0.
    double seconds; // pauses, flights and the 2 s wait, after the open and base animations
};

class ErrorModalFactTest : public ErrorModalTest, public ::testing::WithParamInterface<FactCase> {};

TEST_P(ErrorModalFactTest, ExplainsTheFactWithItsColourHintAndSequence) {
    const FactCase& c = GetParam();
    WithoutAnimations();
    const MultiplicationProblem problem = Choice(c.a, c.b);
    auto shown = Modal().ShowModal(problem);
    // Checked before any frame has run: the call itself activates the modal.
    EXPECT_TRUE(Modal().GetSceneObject().ActiveSelf());

    // The flying number appears where it starts: on the source operand, or (no operand)
    // at its authored place straight after the base animation.
    const Engine::Vector3 home = Modal().slidingNumber1Text->GetTransform().Position();
    // The 5 s cap turns a number that never appears into a failed assertion below instead of an
    // endless loop.
    double untilFlight = 0;
    while (!Shown(Modal().slidingNumber1Text) && untilFlight < 5) {
        app.RunFrame();
        untilFlight += Frame;
    }
    ASSERT_TRUE(Shown(Modal().slidingNumber1Text));
    const Engine::Vector3 start = Modal().slidingNumber1Text->GetTransform().Position();
    // Both parts are counted in frames from the call to ShowModal, so the sum can be compared with
    // the case's whole duration.
    const double closable = untilFlight + RunUntilClosable();

    const Engine::Color tint = Hex(c.color);
    EXPECT_EQ(Modal().TextColor(), tint);
    EXPECT_EQ(Modal().headerText->GetText(), Modal().tips.GetTipValue(c.hintKey));
    EXPECT_EQ(Modal().number1Text->GetText(), std::to_string(c.a));
    EXPECT_EQ(Modal().number2Text->GetText(), std::to_string(c.b));
    EXPECT_EQ(Modal().number1Text->color, c.source == Source::Number1 ? tint : White());
    EXPECT_EQ(Modal().number2Text->color, c.source == Source::Number2 ? tint : White());
    switch (c.source) {
    case Source::None:
        // A tenth of the flight's length is allowed, because the number may already have moved a
        // little in the frame in which it is first seen.
        EXPECT_LT(Engine::Vector3::Distance(start, home),
                  0.1f * Engine::Vector3::Distance(home, Modal().answerText->GetTransform().Position()));
        EXPECT_NEAR(untilFlight, 2 * Frame, 1.5 * Frame) << "no pause before a plain fact's flight";
        break;
    case Source::Number1:
    case Source::Number2: {
        // Shown on the operand; the flight has taken its first frame's step towards the answer.
        const auto& operand = c.source == Source::Number1 ? Modal().number1Text : Modal().number2Text;
        const Engine::Vector3 from = operand->GetTransform().Position();
        // An eleven fact flies to the container of the two digit places, not to the single answer
        // text, and only parts into two digits once there.
        const Engine::Vector3 to =
            c.split ? Modal().answerSplitted1Text->GetSceneObject().Parent()->GetTransform().Position()
                    : Modal().answerText->GetTransform().Position();
        EXPECT_LT(Engine::Vector3::Distance(start, from), 0.1f * Engine::Vector3::Distance(from, to));
        EXPECT_NEAR(untilFlight, 0.5 + 2 * Frame, 1.5 * Frame);
        break;
    }
    }
    EXPECT_NEAR(closable, c.seconds + 2 * Frame, 3 * Frame);

    // The flying copies are gone by now, so what the child reads are the fixed answer texts, in
    // exactly one of the two layouts.
    EXPECT_FALSE(Shown(Modal().slidingNumber1Text));
    EXPECT_FALSE(Shown(Modal().slidingNumber2Text));
    auto* container = Modal().answerSplitted1Text->GetSceneObject().Parent();
    if (c.split) {
        // Eleven times a one-digit number repeats that number: 4 x 11 is 44 and 11 x 9 is 99. Both
        // places therefore hold the operand that is not 11.
        const std::string digit = std::to_string(c.a == 11 ? c.b : c.a);
        EXPECT_FALSE(Shown(Modal().answerText));
        EXPECT_TRUE(container->ActiveSelf());
        EXPECT_EQ(Modal().answerSplitted1Text->GetText(), digit);
        EXPECT_EQ(Modal().answerSplitted2Text->GetText(), digit);
        EXPECT_EQ(Modal().answerSplitted1Text->color, tint);
        EXPECT_EQ(Modal().answerSplitted2Text->color, tint);
    } else {
        EXPECT_TRUE(Shown(Modal().answerText));
        EXPECT_FALSE(container->ActiveSelf());
        EXPECT_EQ(Modal().answerText->GetText(), std::to_string(problem.CorrectAnswer()));
        EXPECT_EQ(Modal().answerText->color, tint);
    }

    // Being closable does not end the showing; only the tap below does.
    EXPECT_FALSE(shown.IsCompleted());
    TapOn(*Modal().proceedButton);
    app.RunFrames(3);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_FALSE(Modal().GetSceneObject().ActiveSelf());
}

// The cases also fix which rule wins when two could apply. 0 x 10 gets the zero hint and its
// shorter time, not the ten one. When both operands are the special number, as in 1 x 1 and 10 x
// 10, the second is the source. 11 x 11 and 11 x 12 fall back to the plain fact, since 121 and 132
// are not one digit written twice.
INSTANTIATE_TEST_SUITE_P(
    Facts, ErrorModalFactTest,
    ::testing::Values(
        FactCase{"ZeroFirst", 0, 7, MultiplicationErrorModal::COLOR_RED, 0, Source::Number1, false, 3.0},
        FactCase{"ZeroSecond", 7, 0, MultiplicationErrorModal::COLOR_RED, 0, Source::Number2, false, 3.0},
        FactCase{"ZeroWithTen", 0, 10, MultiplicationErrorModal::COLOR_RED, 0, Source::Number1, false, 3.0},
        FactCase{"OneSecond", 7, 1, MultiplicationErrorModal::COLOR_YELLOW, 1, Source::Number1, false, 3.0},
        FactCase{"OneFirst", 1, 9, MultiplicationErrorModal::COLOR_YELLOW, 1, Source::Number2, false, 3.0},
        FactCase{"OneTimesOne", 1, 1, MultiplicationErrorModal::COLOR_YELLOW, 1, Source::Number2, false, 3.0},
        FactCase{"TenSecond", 7, 10, MultiplicationErrorModal::COLOR_YELLOW, 10, Source::Number1, false, 4.0},
        FactCase{"TenFirst", 10, 3, MultiplicationErrorModal::COLOR_YELLOW, 10, Source::Number2, false, 4.0},
        FactCase{"TenTimesTen", 10, 10, MultiplicationErrorModal::COLOR_YELLOW, 10, Source::Number2, false, 4.0},
        FactCase{"ElevenSecond", 4, 11, MultiplicationErrorModal::COLOR_YELLOW, 11, Source::Number1, true, 4.0},
        FactCase{"ElevenFirst", 11, 9, MultiplicationErrorModal::COLOR_YELLOW, 11, Source::Number2, true, 4.0},
        FactCase{"Plain", 7, 8, MultiplicationErrorModal::COLOR_GREEN, -1, Source::None, false, 2.5},
        FactCase{"ElevenTimesEleven", 11, 11, MultiplicationErrorModal::COLOR_GREEN, -1, Source::None, false, 2.5},
        FactCase{"ElevenTimesTwelve", 11, 12, MultiplicationErrorModal::COLOR_GREEN, -1, Source::None, false, 2.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ErrorModalTest, ATenFactFliesTheOperandWithAHiddenZeroThenTheZeroAfterIt) {
    WithoutAnimations();
    auto shown = Modal().ShowModal(Choice(7, 10));
    app.RunFor(0.5 + 0.5 + 4 * Frame); // pause, first flight
    // Both flying texts hold the whole answer, 70, with one digit made transparent. Each visible
    // digit thus keeps the place it has in the full number, and the two copies laid over each
    // other read as 70.
    EXPECT_EQ(Modal().slidingNumber1Text->GetText(), "<alpha=#ff>7<alpha=#00>0");
    EXPECT_EQ(Modal().slidingNumber2Text->GetText(), "<alpha=#00>7<alpha=#ff>0");
    EXPECT_TRUE(Shown(Modal().slidingNumber1Text)) << "the operand waits on the answer place";
    EXPECT_EQ(Modal().slidingNumber1Text->GetTransform().Position(), Modal().answerText->GetTransform().Position());
    EXPECT_NE(Modal().answerText->color, Hex(MultiplicationErrorModal::COLOR_YELLOW)) << "not yet revealed";
    // The second that brings the zero over has now passed as well, so its flying copy is hidden
    // and the real answer takes its colour.
    app.RunFor(0.5 + 0.5);
    EXPECT_FALSE(Shown(Modal().slidingNumber2Text));
    EXPECT_EQ(Modal().answerText->GetText(), "70");
    EXPECT_EQ(Modal().answerText->color, Hex(MultiplicationErrorModal::COLOR_YELLOW));
}

TEST_F(ErrorModalTest, TheEastArabicTenFactPutsTheZeroFirstAndMirrorsTheTask) {
    // Set before ShowModal, since the order of the digits and the mirroring are expected from this
    // showing on.
    GameState::NumbersFormat().SetValue(GameNumbersFormat::EastArabic);
    WithoutAnimations();
    auto shown = Modal().ShowModal(Choice(7, 10));
    app.RunFor(0.5 + 4 * Frame);
    EXPECT_EQ(Modal().slidingNumber1Text->GetText(), "<alpha=#00>0<alpha=#ff>7");
    EXPECT_EQ(Modal().slidingNumber2Text->GetText(), "<alpha=#ff>0<alpha=#00>7");
    // The task is flipped, and so is the number text: a text flipped inside a flipped parent reads
    // the right way round again, while the order of the parts stays reversed.
    EXPECT_EQ(Modal().oneProblem->GetTransform().LocalScale().x, -1.0f);
    EXPECT_EQ(Modal().number1Text->GetTransform().LocalScale().x, -1.0f);
    EXPECT_TRUE(Modal().answerSplitted1Text->rightToLeft) << "inactive texts are turned too";
    RunUntilClosable();
    TapBackground();
    app.RunFrames(3);
    ASSERT_TRUE(shown.IsCompleted());
    // The second showing of the same modal is the point here: a flip that changed the sign each
    // time would be back at +1.
    auto again = Modal().ShowModal(Choice(7, 8));
    app.RunFrame();
    EXPECT_EQ(Modal().oneProblem->GetTransform().LocalScale().x, -1.0f) << "mirrored once, never flipped back";
    EXPECT_EQ(Modal().number1Text->GetTransform().LocalScale().x, -1.0f);
}

TEST_F(ErrorModalTest, AnElevenFactSplitsTheOperandIntoTheTwoDigitPlaces) {
    WithoutAnimations();
    auto shown = Modal().ShowModal(Choice(4, 11));
    auto* container = Modal().answerSplitted1Text->GetSceneObject().Parent();
    app.RunFor(0.5 + 0.5 + 4 * Frame);
    // The first flight is over and both copies lie on the container's centre, which is where they
    // start to move apart.
    EXPECT_EQ(Modal().slidingNumber1Text->GetTransform().Position(), container->GetTransform().Position());
    EXPECT_TRUE(Shown(Modal().slidingNumber2Text));
    EXPECT_EQ(Modal().slidingNumber2Text->GetTransform().Position(), container->GetTransform().Position());
    // The time run so far comes to 2 s less two frames, just short of the end of the parting. The
    // six frames that follow carry it four frames past that end.
    app.RunFor(0.5 + 0.5 - 6 * Frame);
    EXPECT_TRUE(Shown(Modal().slidingNumber1Text)) << "still moving apart";
    app.RunFor(6 * Frame);
    EXPECT_FALSE(Shown(Modal().slidingNumber1Text));
    EXPECT_EQ(Modal().answerSplitted1Text->GetText() + Modal().answerSplitted2Text->GetText(), "44");
}

// Keeps the real timelines, unlike most cases here, because the overlap of the rising proceed
// button with the listening for taps is what is tested.
TEST_F(ErrorModalTest, TapsBeforeTheProceedButtonComesUpDoNothingAndTapsDuringItClose) {
    auto shown = Modal().ShowModal(Choice(7, 8));
    app.RunFor(2.0);
    ASSERT_FALSE(Modal().IsWaitingForClose());
    TapBackground();
    TapOn(*Modal().proceedButton);
    RunUntilClosable();
    app.RunFrame();
    EXPECT_FALSE(shown.IsCompleted()) << "taps during the wait were not kept";
    // Listening starts while this timeline still plays. Without this check the tap below could
    // come after the button is up and prove nothing about a tap made during its rise.
    ASSERT_TRUE(Modal().showProceedButtonTimeline->IsPlaying()) << "the proceed button is still coming up";
    TapBackground();
    // The close is kept; the modal goes once the proceed button is up and the close animation has run.
    app.RunFor(1.0);
    EXPECT_TRUE(shown.IsCompletedSuccessfully());
    EXPECT_FALSE(Modal().GetSceneObject().ActiveSelf());
}

class ErrorModalKoalaTest : public ErrorModalTest, public ::testing::WithParamInterface<int> {};

TEST_P(ErrorModalKoalaTest, TheKoalaAppearsOnlyWhenNoLifeIsLeft) {
    auto koala = std::make_shared<Engine::TimelineAsset>("Koala");
    // Three seconds long, so the timeline is still playing two frames after the modal becomes
    // closable, when it is checked.
    koala->AddTrack<Engine::ActivationTrack>("Koala").AddActiveClip(0, 3);
    built.showKoalaTimeline->SetTimeline(koala);
    // Set before ShowModal, so that the whole showing runs with this number of lives.
    lives->SetValue(GetParam());
    WithoutAnimations();
    auto shown = Modal().ShowModal(Choice(7, 8));
    RunUntilClosable();
    app.RunFrames(2);
    EXPECT_EQ(built.showKoalaTimeline->IsPlaying(), GetParam() == 0);
}

INSTANTIATE_TEST_SUITE_P(Lives, ErrorModalKoalaTest, ::testing::Values(0, 1, 2));

// With no life left the comforting koala takes the place of the screen's own koala in
// one frame, and gives it back however the explanation ends: closed at once (its
// timeline still playing), closed later, or cancelled (the child leaves).
enum class Ending { ClosedAtOnce, ClosedLater, Cancelled };

class ErrorModalStandInTest : public ErrorModalTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(ErrorModalStandInTest, TheComfortingKoalaStandsInForTheScreensKoalaUntilTheEnd) {
    auto& screenKoala = Engine::Ui::CreateRect(*canvas, "ScreenKoala", {-770, -250}, {350, 440});
    Modal().screenKoala = &screenKoala;
    auto* comforting = Modal().comfortingKoala.Get();
    ASSERT_NE(comforting, nullptr);
    // Comparing the two flags with != is true only if one koala is visible and the other is not,
    // so a frame with both or with neither fails.
    const auto exactlyOne = [&] { return screenKoala.ActiveInHierarchy() != comforting->ActiveInHierarchy(); };
    lives->SetValue(0);
    auto shown = Modal().ShowModal(Choice(7, 8));
    for (int frame = 0; frame < 600; ++frame) {
        app.RunFrame();
        ASSERT_TRUE(exactlyOne()) << "frame " << frame;
        // Leaves before the next assertion, because in the frame where the modal starts to listen
        // the comforting koala has already taken over.
        if (Modal().IsWaitingForClose()) break;
        ASSERT_TRUE(screenKoala.ActiveInHierarchy()) << "the comforting koala came before the proceed button";
    }
    EXPECT_TRUE(comforting->ActiveInHierarchy());
    EXPECT_FALSE(screenKoala.ActiveInHierarchy());

    // After this second the proceed button is up, so the tap lands on the button itself; the other
    // two endings come while it is still rising.
    if (GetParam() == Ending::ClosedLater) app.RunFor(1.0);
    if (GetParam() == Ending::Cancelled) {
        Modal().Cancel();
    } else if (GetParam() == Ending::ClosedAtOnce) {
        TapBackground(); // the proceed button is only coming up
    } else {
        TapOn(*Modal().proceedButton);
    }
    // The explanation stays until the proceed button is up; from its end on (and after
    // the koala timeline would have ended) the screen's koala is the one.
    for (int frame = 0; frame < 90; ++frame) {
        app.RunFrame();
        ASSERT_TRUE(exactlyOne()) << "frame " << frame;
        // Checked in each frame from completion on, so the koala timeline cannot bring the
        // comforting koala back after the showing has ended.
        if (shown.IsCompleted()) {
            ASSERT_TRUE(screenKoala.ActiveInHierarchy()) << "frame " << frame;
        }
    }
    EXPECT_TRUE(shown.IsCompleted());
    EXPECT_TRUE(screenKoala.ActiveInHierarchy());
    // Both ways of closing complete the task normally; only Cancel leaves it cancelled.
    EXPECT_EQ(shown.IsCanceled(), GetParam() == Ending::Cancelled);
}

INSTANTIATE_TEST_SUITE_P(Endings, ErrorModalStandInTest,
                         ::testing::Values(Ending::ClosedAtOnce, Ending::ClosedLater, Ending::Cancelled),
                         [](const auto& info) {
                             // Each branch builds a std::string because the lambda's return type
                             // is deduced and must be the same in all of them. The return after
                             // the switch serves a value outside the enum.
                             switch (info.param) {
                             case Ending::ClosedAtOnce: return std::string("ClosedAtOnce");
                             case Ending::ClosedLater: return std::string("ClosedLater");
                             case Ending::Cancelled: return std::string("Cancelled");
                             }
                             return std::string();
                         });

TEST_F(ErrorModalTest, WithLivesLeftTheScreensKoalaStays) {
    auto& screenKoala = Engine::Ui::CreateRect(*canvas, "ScreenKoala", {-770, -250}, {350, 440});
    Modal().screenKoala = &screenKoala;
    // One life is the nearest value to the case that brings the comforting koala, so it marks the
    // limit between the two.
    lives->SetValue(1);
    WithoutAnimations();
    auto shown = Modal().ShowModal(Choice(7, 8));
    RunUntilClosable();
    app.RunFrames(2);
    EXPECT_TRUE(screenKoala.ActiveInHierarchy());
    EXPECT_FALSE(Modal().comfortingKoala->ActiveInHierarchy());
}

TEST_F(ErrorModalTest, EveryShowingStartsFromTheUntintedTask) {
    WithoutAnimations();
    // 0 x 7 tints its first operand red, while 7 x 8 afterwards tints neither, so any colour left
    // over on an operand would show.
    auto first = Modal().ShowModal(Choice(0, 7));
    RunUntilClosable();
    TapOn(*Modal().proceedButton);
    app.RunFrames(3);
    ASSERT_TRUE(first.IsCompleted());

    auto second = Modal().ShowModal(Choice(7, 8));
    app.RunFrames(3);
    EXPECT_EQ(Modal().number1Text->color, White()) << "the red of the last explanation is gone";
    // Only the alpha is checked: the answer text is present but fully transparent until the flight
    // reaches it.
    EXPECT_EQ(Modal().answerText->color.a, 0.0f) << "the answer is hidden until it is explained";
    EXPECT_EQ(Modal().headerText->GetText(), Modal().tips.GetTipValue(-1));
}

TEST_F(ErrorModalTest, AModalDestroyedWhileShownEndsTheShowingAsCancelled) {
    WithoutAnimations();
    // For a zero fact the pause lasts until 0.5 s, the flight until 1.0 s and the fixed wait until
    // 3.0 s, so these moments fall into three different waits of the showing.
    for (double after : {0.3, 0.8, 3.5}) { // during the pause, the flight, the wait for a tap
        SCOPED_TRACE(after);
        // Each round destroys a modal of its own, which leaves the fixture's modal whole as the
        // source of the tips for the next round.
        auto& object = Engine::Ui::CreateRect(*canvas, "Copy", {0, 0}, {10, 10});
        auto& copy = object.AddComponent<MultiplicationErrorModal>();
        copy.tips = Modal().tips;
        // Only the texts for the first operand, the answer and the first flying number are given;
        // the showing has to run with the other references unset.
        copy.number1Text = &Engine::Ui::CreateText(object, "N1", "", {0, 0}, {10, 10});
        copy.answerText = &Engine::Ui::CreateText(object, "A", "", {0, 0}, {10, 10});
        copy.slidingNumber1Text = &Engine::Ui::CreateText(object, "S1", "", {0, 0}, {10, 10});
        auto shown = copy.ShowModal(Choice(0, 7));
        app.RunFor(after);
        ASSERT_FALSE(shown.IsCompleted());
        // This destroys the component too, so copy must not be used from here on. The task in
        // shown outlives it and is all that is read.
        Engine::DestroyImmediate(&object);
        app.RunFrames(2);
        ASSERT_TRUE(shown.IsCompleted());
        EXPECT_TRUE(shown.IsCanceled());
    }
}

TEST_F(ErrorModalTest, AMissingHintFailsTheShowing) {
    // Only the default hint is left, while 0 x 7 asks for key 0. The default does not step in for
    // a missing key.
    Modal().tips = ProblemTipsConfiguration({ProblemTipConfiguration{-1, Engine::LocalizedString("ProblemTips", "Default")}});
    WithoutAnimations();
    auto shown = Modal().ShowModal(Choice(0, 7));
    app.RunFor(0.2);
    ASSERT_TRUE(shown.IsCompleted());
    // Faulted, not cancelled, so a caller can tell a gap in the configuration from a child who
    // left.
    EXPECT_TRUE(shown.IsFaulted());
    EXPECT_FALSE(shown.IsCanceled());
}

} // namespace
