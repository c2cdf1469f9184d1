/*
 * Keeps a list of the enabled sprites and draws them as textured or plain quads in ascending
 * sortingOrder. OnEnable and OnDisable maintain the list, DrawAll walks a sorted copy of it, and
 * Draw turns each sprite's local rectangle into screen corners through its transform and the
 * camera. HashLook feeds the fields that decide a sprite's appearance into a hash.
 */
#include "Engine/Render/SpriteRenderer.h"

#include <algorithm>

#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/LookHash.h"
#include "Engine/Render/PictureCache.h"

namespace Engine {

namespace {
std::vector<SpriteRenderer*>& EnabledSprites() {
    static std::vector<SpriteRenderer*> sprites;
    return sprites;
}
} // namespace

// Erasing a pointer that is not in the list does nothing, so this is harmless after OnDisable and
// otherwise prevents a dangling entry.
SpriteRenderer::~SpriteRenderer() { std::erase(EnabledSprites(), this); }

void SpriteRenderer::OnEnable() {
    auto& sprites = EnabledSprites();
    // A second entry would draw the sprite twice.
    if (std::find(sprites.begin(), sprites.end(), this) == sprites.end()) sprites.push_back(this);
}

void SpriteRenderer::OnDisable() { std::erase(EnabledSprites(), this); }

std::vector<SpriteRenderer*> SpriteRenderer::InDrawOrder() {
    std::vector<SpriteRenderer*> sprites = EnabledSprites();
    // The stable sort keeps sprites of equal order in the sequence they were enabled, so
    // overlapping ones do not swap between frames.
    std::stable_sort(sprites.begin(), sprites.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
    return sprites;
}

void SpriteRenderer::DrawAll(IRenderer& renderer, const Camera& camera, PictureCache& pictures) {
    for (const SpriteRenderer* sprite : InDrawOrder()) sprite->Draw(renderer, camera, pictures);
}

// The transform is not included, so movement alone leaves this part of the hash unchanged.
void SpriteRenderer::HashLook(LookHash& hash) const {
    hash.Add(sprite.has_value());
    if (sprite) {
        hash.Add(std::string_view(sprite->picture));
        hash.Add(sprite->texture.get());
        hash.Add(sprite->size);
        hash.Add(sprite->pivot);
    }
    hash.Add(color);
    hash.Add(sortingOrder);
    hash.Add(flipX);
    hash.Add(flipY);
}

void SpriteRenderer::Draw(IRenderer& renderer, const Camera& camera, PictureCache& pictures) const {
    if (!sprite || color.a <= 0.0f || !IsActiveAndEnabled()) return;
    const Size screen = renderer.OutputSize();
    const float ppu = camera.PixelsPerUnit(screen);
    const Affine2D toWorld = GetTransform().LocalToWorld();

    // The pivot is a fraction of the size and lies at the local origin: a width of 2 with pivot
    // 0.5 spans -1 to 1.
    const float x0 = -sprite->pivot.x * sprite->size.x;
    const float y0 = -sprite->pivot.y * sprite->size.y;
    const float x1 = x0 + sprite->size.x;
    const float y1 = y0 + sprite->size.y;

    // A texture set directly wins over a named picture.
    std::shared_ptr<Texture> texture = sprite->texture;
    if (!texture && !sprite->picture.empty()) {
        // The pixels the picture covers on screen, so that it is rasterized sharp.
        const float width = toWorld.ApplyVector({sprite->size.x, 0}).Magnitude() * ppu;
        // Taking the length of the transformed edge includes scale but ignores rotation: height 2
        // at scale 3 and 100 pixels per unit gives 600.
        const float height = toWorld.ApplyVector({0, sprite->size.y}).Magnitude() * ppu;
        texture = pictures.Get(sprite->picture, Vector2{width, height});
    }
    const auto corner = [&](float x, float y) { return camera.WorldToScreenPoint(toWorld.Apply(Vector3{x, y, 0}), screen); };
    // Flipping swaps texture coordinates and leaves the corners alone, so the sprite stays in
    // place around its pivot.
    const float uLeft = flipX ? 1.0f : 0.0f;
    const float uRight = 1.0f - uLeft;
    const float vTop = flipY ? 1.0f : 0.0f;
    const float vBottom = 1.0f - vTop;
    const Vertex quad[] = {
        {corner(x0, y1), color, {uLeft, vTop}},
        {corner(x1, y1), color, {uRight, vTop}},
        {corner(x1, y0), color, {uRight, vBottom}},
        {corner(x0, y0), color, {uLeft, vBottom}},
    };
    const int indices[] = {0, 1, 2, 0, 2, 3};
    // Without a picture the sprite is a plain rectangle of its colour.
    renderer.DrawGeometry(texture.get(), quad, indices);
}

} // namespace Engine
