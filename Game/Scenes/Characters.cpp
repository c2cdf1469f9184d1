#include "Game/Scenes/Characters.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/Characters/Skins/SkinableObject.h"
#include "Multiplication/App/Inventory/Inventory.h"
#include "Multiplication/App/Inventory/SkinFromInventory.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"

#include <filesystem>

namespace Hollowpine::Game::Characters {
namespace {

using Engine::Skeletal::SkeletonRenderer;

std::string SkeletonFile(const std::string& name) {
    return Multiplication::App::Problems::Configuration::TextResources::ContentFolder() + "/Skeletons/" + name + ".json";
}

Character Build(Engine::SceneObject& parent, const std::string& name, const std::string& file, Engine::Vector2 position,
                float height) {
    Character character;
    const auto data = SkeletonRenderer::LoadData(file);
    auto& root = Engine::Ui::CreateRect(parent, name, position, {height * 0.6f, height});
    character.root = &root;
    if (!data) return character;
    auto& inner = Engine::Ui::CreateRect(root, "Skeleton", {0, 0}, {1, 1});
    auto& renderer = inner.AddComponent<SkeletonRenderer>();
    renderer.Initialize(data);
    const auto bounds = renderer.GetSkeleton()->Bounds();
    const float scale = bounds.height > 0 ? height / bounds.height : 1.0f;
    root.GetComponent<Engine::RectTransform>()->SetSize({bounds.width * scale, height});
    // The box of the setup pose sits centred on the position.
    inner.GetTransform().SetLocalPosition({-bounds.Center().x * scale, -bounds.Center().y * scale, 0});
    inner.GetTransform().SetLocalScale({scale, scale, 1});
    renderer.Play(0, "idle", true);
    renderer.Refresh();
    character.skeleton = &renderer;
    return character;
}

} // namespace

void Character::Play(const std::string& animation, bool loop) const {
    if (skeleton) skeleton->Play(0, animation, loop);
}

void Character::Face(bool right) const {
    if (!skeleton || !skeleton->GetSkeleton()) return;
    auto& x = skeleton->GetSkeleton()->scaleX;
    if ((x > 0) == right) return;
    x = right ? 1.0f : -1.0f;
    skeleton->Refresh();
}

Character BuildKoala(Engine::SceneObject& parent, const std::string& name, Engine::Vector2 position, float height,
                     bool dressed) {
    auto character = Build(parent, name, SkeletonFile("koala"), position, height);
    if (!character.skeleton || !dressed) return character;
    auto& object = character.skeleton->GetSceneObject();
    auto& skins = object.AddComponent<Infrastructure::Characters::SkinableObject>();
    skins.skeleton = character.skeleton;
    auto& wardrobe = object.AddComponent<Multiplication::App::Inventory::SkinFromInventory>();
    wardrobe.target = &skins;
    wardrobe.inventory = Multiplication::App::Inventory::InventoryAsset::Game();
    return character;
}

Character BuildFriend(Engine::SceneObject& parent, const std::string& name, const std::string& picture,
                      Engine::Vector2 position, float height) {
    return Build(parent, name, SkeletonFile("friends/" + std::filesystem::path(picture).filename().string()), position,
                 height);
}

} // namespace Hollowpine::Game::Characters
