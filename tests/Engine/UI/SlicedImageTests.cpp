// A sliced image: one picture drawn in nine parts that meet edge to edge, its corners at
// the picture's own shape and the rest stretched.
#include "Engine/UI/Canvas.h"
#include "Engine/UI/FillGeometry.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiFactory.h"
#include "UiTestSupport.h"

#include <algorithm>
#include <set>
#include <utility>

namespace Engine::Testing {
namespace {

class SlicedImageTest : public UiTest {
protected:
    Image& Sliced(Vector2 size, float aspect, Vector2 corners) {
        auto& image = Ui::CreateImage(canvas, "Panel", {0, 0}, size);
        image.SetSprite("panel.svg");
        image.type = ImageType::Sliced;
        image.slicedPictureAspect = aspect;
        image.sliceCorners = corners;
        return image;
    }
    static std::set<float> Xs(const std::vector<Vertex>& vertices) {
        std::set<float> xs;
        for (const auto& v : vertices) xs.insert(v.position.x);
        return xs;
    }
    SceneObject& canvas = Ui::CreateCanvas("Canvas");
};

TEST_F(SlicedImageTest, AWidePictureKeepsItsCornersAndStretchesItsMiddle) {
    // A 3 : 1 picture in 900 x 100: laid at 300 x 100, its corners take 30 x 25.
    auto& image = Sliced({900, 100}, 3.0f, {0.1f, 0.25f});
    const auto vertices = image.BuildGeometry(Color::White());
    ASSERT_EQ(vertices.size(), 9u * 6u);
    EXPECT_EQ(Xs(vertices), (std::set<float>{-450.0f, -420.0f, 420.0f, 450.0f}));
    std::set<float> ys;
    for (const auto& v : vertices) ys.insert(v.position.y);
    EXPECT_EQ(ys, (std::set<float>{-50.0f, -25.0f, 25.0f, 50.0f}));
    // The whole rectangle is covered once.
    EXPECT_NEAR(FillGeometry::Area(vertices), 900.0f * 100.0f, 1e-2f);
    // Each point of the rectangle takes the same part of the picture from both parts
    // that meet there: the inner edges sit at the corners' share of the picture.
    for (const auto& v : vertices) {
        if (v.position.x == -420.0f) {
            EXPECT_FLOAT_EQ(v.uv.x, 0.1f);
        }
        if (v.position.x == 420.0f) {
            EXPECT_FLOAT_EQ(v.uv.x, 0.9f);
        }
        if (v.position.y == 50.0f) {
            EXPECT_FLOAT_EQ(v.uv.y, 0.0f) << "the top of the picture";
        }
        if (v.position.y == -25.0f) {
            EXPECT_FLOAT_EQ(v.uv.y, 0.75f);
        }
    }
}

TEST_F(SlicedImageTest, ATallRectangleLaysThePictureByItsWidth) {
    auto& image = Sliced({100, 400}, 1.0f, {0.25f, 0.25f});
    EXPECT_EQ(image.SlicedPictureSize(), (Vector2{100, 100}));
    const auto vertices = image.BuildGeometry(Color::White());
    EXPECT_EQ(Xs(vertices), (std::set<float>{-50.0f, -25.0f, 25.0f, 50.0f}));
}

TEST_F(SlicedImageTest, CornersLargerThanHalfTheRectangleMeetInTheMiddle) {
    auto& image = Sliced({100, 100}, 1.0f, {0.8f, 0.8f});
    const auto vertices = image.BuildGeometry(Color::White());
    EXPECT_EQ(Xs(vertices), (std::set<float>{-50.0f, 0.0f, 50.0f}));
    EXPECT_NEAR(FillGeometry::Area(vertices), 100.0f * 100.0f, 1e-2f);
}

TEST_F(SlicedImageTest, ASimpleImageStaysOneQuad) {
    auto& image = Sliced({900, 100}, 3.0f, {0.1f, 0.25f});
    image.type = ImageType::Simple;
    EXPECT_EQ(image.BuildGeometry(Color::White()).size(), 6u);
}

} // namespace
} // namespace Engine::Testing
