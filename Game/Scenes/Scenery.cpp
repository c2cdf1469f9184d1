/*
 * Turns a place's data into UI images under one root rectangle of 1920 by 1080. The landscape is
 * created first, then the props in their listed order, then the friend, so a change of order here
 * changes the order of the root's children. Props and friend share one helper that places a
 * picture by the ground it stands on.
 */
#include "Game/Scenes/Scenery.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/UI/Pictures.h"

namespace Hollowpine::Game {

namespace Pictures = Multiplication::UI::Pictures;

// Half the height is added because the rectangle is placed by its centre: a friend at (720, -470),
// 250 tall, is centred at y = -345.
Engine::Image& CreateStandingPicture(Engine::SceneObject& parent, const std::string& name, const std::string& path,
                                     Engine::Vector2 at, float height, bool flip) {
    // The set's pictures are square: a square rectangle keeps them as drawn.
    auto& image = Engine::Ui::CreateImage(parent, name, {at.x, at.y + height / 2}, {height, height});
    image.SetSprite(path);
    image.preserveAspect = true;
    // Scenery takes no part in raycasts, so it cannot catch a tap meant for a control.
    image.raycastTarget = false;
    if (flip) image.GetComponent<Engine::RectTransform>()->SetLocalScale({-1, 1, 1});
    return image;
}

SceneryObjects BuildScenery(Engine::SceneObject& canvas, const Place& place, bool withFriend, bool withProps) {
    SceneryObjects built;
    auto& root = Engine::Ui::CreateRect(canvas, "Scenery", {0, 0}, {1920, 1080});
    built.root = &root;
    auto& landscape = Engine::Ui::CreateImage(root, "Landscape", {0, 0}, {1920, 1080});
    landscape.SetSprite(Pictures::Ours(place.landscape));
    landscape.raycastTarget = false;
    built.landscape = &landscape;
    // Without props the condition fails at once; otherwise the names count from 1, "Prop1" for
    // index 0.
    for (std::size_t i = 0; withProps && i < place.props.size(); ++i) {
        const auto& prop = place.props[i];
        CreateStandingPicture(root, "Prop" + std::to_string(i + 1), Pictures::FromSet(prop.picture + ".svg"), prop.at,
                              prop.height, prop.flip);
    }
    if (withFriend)
        built.friendImage = &CreateStandingPicture(root, "Friend", Pictures::FromSet(place.friendPicture),
                                                   place.friendAt, place.friendHeight, place.friendFlip);
    return built;
}

} // namespace Hollowpine::Game
