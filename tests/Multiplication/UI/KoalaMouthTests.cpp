/*
 * Puts a koala figure's mouth through every mouth shape and checks, by the picture name each part
 * shows, that the mouth follows and the eyes stay open.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/Characters/LipSync/MouthShape.h"
#include "Multiplication/UI/KoalaFigure.h"
#include "Multiplication/UI/KoalaMouth.h"

#include <gtest/gtest.h>

namespace {

using namespace Hollowpine::Multiplication::UI;
using Hollowpine::Infrastructure::Characters::LipSync::AllMouthShapes;
using Hollowpine::Infrastructure::Characters::LipSync::Letter;
using Hollowpine::Infrastructure::Characters::LipSync::MouthShape;

TEST(KoalaMouth, EveryShapeShowsItsPictureAndOneMouthServesTheFigure) {
    Engine::Application app;
    auto& figure = KoalaFigure::Build(Engine::Ui::CreateCanvas("Canvas"), "Koala", {0, 0}, 300);
    const auto mouth = KoalaMouth::Of(figure);
    EXPECT_EQ(KoalaMouth::Of(figure), mouth);
    for (const auto shape : AllMouthShapes) {
        mouth->SetMouthShape(shape);
        EXPECT_EQ(figure.Shown("mouth"), std::string("mouth_") + Letter(shape));
        EXPECT_EQ(figure.Shown("eyes"), "eyes_open") << "the eyes are not the mouth's";
    }
    // The loop builds its expected names with Letter and would agree with a wrong letter too; this
    // name is spelled out, so it pins the letter itself.
    mouth->SetMouthShape(MouthShape::X);
    EXPECT_EQ(figure.Shown("mouth"), "mouth_X");
}

} // namespace
