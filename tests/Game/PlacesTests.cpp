// Every section's place names only pictures that are there: our landscape under the
// content folder, and props and a friend that the build took out of the picture set.
#include "Game/Scenes/Places.h"
#include "Multiplication/UI/Pictures.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using namespace Hollowpine;
namespace Pictures = Multiplication::UI::Pictures;

TEST(Places, EveryPlaceHasItsLandscapeItsFriendAndPropsThatThePictureSetHolds) {
    const auto& places = Game::Places::All();
    ASSERT_EQ(places.size(), 12u);
    for (const auto& place : places) {
        SCOPED_TRACE(place.id);
        EXPECT_TRUE(std::filesystem::exists(Pictures::Ours(place.landscape))) << place.landscape;
        EXPECT_TRUE(std::filesystem::exists(Pictures::FromSet(place.friendPicture))) << place.friendPicture;
        EXPECT_FALSE(place.props.empty()) << "each place has something standing in it";
        for (const auto& prop : place.props) {
            EXPECT_TRUE(std::filesystem::exists(Pictures::FromSet(prop.picture + ".svg"))) << prop.picture;
            EXPECT_GT(prop.height, 0.0f);
            EXPECT_LE(std::abs(prop.at.x), 960.0f) << prop.picture << " stands on the canvas";
            EXPECT_LE(std::abs(prop.at.y), 540.0f) << prop.picture;
        }
    }
}

TEST(Places, SectionsBeyondTheListTakeThePlacesAgainFromTheFirst) {
    EXPECT_EQ(Game::Places::ForSection(1).id, "eucalyptus_forest");
    EXPECT_EQ(Game::Places::ForSection(12).id, "island");
    EXPECT_EQ(Game::Places::ForSection(13).id, "eucalyptus_forest");
    EXPECT_EQ(Game::Places::ForSection(14).name, "the river");
}

} // namespace
