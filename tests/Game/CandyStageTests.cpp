// The candy that ends an action: tapped, it opens, its coins fly to the counter, and
// they are paid into the purse as they land.
#include "Engine/UI/Text.h"
#include "Game/Scenes/GameAssets.h"
#include "Multiplication/UI/FlyingPictures.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "ScreenTour.h"

namespace {

using namespace Hollowpine;
using Game::Testing::ScreenTour;

TEST(CandyStage, TheCoinsFlyToTheCounterAndThePurseGrowsWhenTheyLand) {
    ScreenTour tour;
    tour.Load("Level1.2");
    tour.Tap("LevelCanvas/Stages/Intro/ContinueButton");
    tour.Tap("LevelCanvas/Stages/Tutorial/ContinueButton");
    auto* candy = tour.Find("LevelCanvas/Stages/Actions/Action1/Candy/CandyButton");
    ASSERT_NE(candy, nullptr);
    ASSERT_TRUE(tour.app.RunUntil(
        [&] {
            if (tour.Waiting()) tour.Answer(true);
            return candy->ActiveInHierarchy();
        },
        60.0));
    tour.app.RunFor(0.6); // shown a moment before it can be tapped
    const auto player = Game::GameAssets::Get().player;
    const int before = player->Gold().Value();
    auto* counter =
        tour.Find("LevelCanvas/Stages/Actions/Action1/Candy/CoinCounter/Coins")->GetComponent<Engine::Text>();
    auto* flight = tour.Find("LevelCanvas/Stages/Actions/Action1/Candy/FlyingCoins")
                       ->GetComponent<Multiplication::UI::FlyingPictures>();
    EXPECT_EQ(counter->GetText(), std::to_string(before));
    EXPECT_EQ(tour.Find("LevelCanvas/Stages/Actions/Action1/Candy/CandyButton/Look/AmountPill/Amount")
                  ->GetComponent<Engine::Text>()
                  ->GetText(),
              "2 \u00D7");

    tour.Tap("LevelCanvas/Stages/Actions/Action1/Candy/CandyButton");
    tour.app.RunFrames(3);
    EXPECT_TRUE(flight->IsFlying());
    EXPECT_FALSE(tour.Find("LevelCanvas/Stages/Actions/Action1/Candy/CandyButton/Look")->ActiveSelf())
        << "the candy has opened";
    EXPECT_EQ(player->Gold().Value(), before) << "paid as the coins land, not before";
    ASSERT_TRUE(tour.app.RunUntil([&] { return !flight->IsFlying(); }, 5.0));
    tour.app.RunFrames(2);
    EXPECT_EQ(player->Gold().Value(), before + 2);
    EXPECT_EQ(counter->GetText(), std::to_string(before + 2)) << "the counter shows them as they land";

    // Gone once it has paid; shown again (an action played once more) it is whole, not
    // left opened.
    auto* look = tour.Find("LevelCanvas/Stages/Actions/Action1/Candy/CandyButton/Look");
    EXPECT_FALSE(candy->ActiveSelf());
    EXPECT_FALSE(look->ActiveSelf());
    candy->SetActive(true);
    EXPECT_TRUE(look->ActiveSelf());
    candy->SetActive(false);

    // Then the level is celebrated, and the koala jumps for joy.
    auto* wellDone = tour.Find("LevelCanvas/Stages/WellDone");
    ASSERT_TRUE(tour.app.RunUntil([&] { return wellDone->ActiveInHierarchy(); }, 5.0));
    tour.app.RunFrame();
    auto* koala = tour.Find("LevelCanvas/Koala")->GetComponentInChildren<Engine::Skeletal::SkeletonRenderer>();
    ASSERT_NE(koala, nullptr);
    ASSERT_NE(koala->State()->GetCurrent(0), nullptr);
    EXPECT_EQ(koala->State()->GetCurrent(0)->animation->Name(), "jump");
}

} // namespace
