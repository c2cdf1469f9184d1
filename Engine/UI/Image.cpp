/*
 * Draws a sprite or plain colour as triangles. Draw works out the colour, builds the geometry in
 * local space from DrawnRect, picks a texture, and only then moves the vertices to window pixels.
 * HashLook covers the fields that feed this path, so a new field that affects drawing must be
 * added there too.
 */
#include "Engine/UI/Image.h"

#include "Engine/Render/LookHash.h"
#include "Engine/Render/PictureCache.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/SceneRenderer.h"

namespace Engine {

std::optional<Vector2> Image::PictureSize() const {
    if (!sprite) return std::nullopt;
    // A ready texture takes precedence over the picture name, here and in Draw.
    if (sprite->texture) return Vector2{static_cast<float>(sprite->texture->Width()), static_cast<float>(sprite->texture->Height())};
    if (auto* scene = SceneRenderer::Current()) return scene->Pictures().NaturalSize(sprite->picture);
    return std::nullopt;
}

bool Image::SetNativeSize() {
    auto* rect = Rect();
    const auto size = PictureSize();
    if (!rect || !size) return false;
    rect->SetSize(*size);
    return true;
}

Engine::Rect Image::DrawnRect() const {
    const auto* rect = Rect();
    if (!rect) return {};
    Engine::Rect r = rect->LocalRect();
    if (!preserveAspect) return r;
    const auto size = PictureSize();
    // With no usable size or an empty rectangle there is no aspect to keep, and the divisions
    // below would fail.
    if (!size || size->x <= 0 || size->y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float pictureAspect = size->x / size->y;
    const float rectAspect = r.width / r.height;
    const Vector2 pivot = rect->pivot;
    // The wider shape is limited by width, the other by height, and the pivot shares out the spare
    // room. A 200 x 100 picture in a 100 x 100 rectangle gets height 50, and with pivot.y = 0.5 it
    // moves up by 25.
    if (pictureAspect > rectAspect) {
        const float h = r.width / pictureAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * pictureAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

std::vector<Vertex> Image::BuildGeometry(Color drawColor) const {
    return FillGeometry::Build(DrawnRect(), fillMethod, fillAmount, fillOrigin, fillClockwise, drawColor);
}

void Image::HashLook(LookHash& hash) const {
    Graphic::HashLook(hash);
    hash.Add(sprite.has_value());
    if (sprite) {
        hash.Add(std::string_view(sprite->picture));
        hash.Add(sprite->texture.get());
        hash.Add(sprite->tint);
    }
    hash.Add(static_cast<int>(fillMethod));
    hash.Add(fillAmount);
    hash.Add(static_cast<int>(fillOrigin));
    hash.Add(fillClockwise);
    hash.Add(preserveAspect);
}

void Image::Draw(const UiDrawContext& context) {
    Color c = DrawColor(context.alpha);
    if (sprite) c = c * sprite->tint;
    if (c.a <= 0.0f) return;
    std::vector<Vertex> vertices = BuildGeometry(c);
    if (vertices.empty()) return;

    std::shared_ptr<Texture> texture;
    if (sprite) {
        texture = sprite->texture;
        if (!texture && !sprite->picture.empty() && context.pictures) {
            // Rasterized at the pixels it covers, so that it stays sharp.
            const Engine::Rect r = DrawnRect();
            // Measuring the transformed edges includes the scale and stays right under rotation.
            const float w = context.localToWindow.ApplyVector({r.width, 0}).Magnitude();
            const float h = context.localToWindow.ApplyVector({0, r.height}).Magnitude();
            texture = context.pictures->Get(sprite->picture, Vector2{w, h});
        }
    }
    for (auto& v : vertices) v.position = context.localToWindow.Apply(Vector3(v.position)).XY();
    // The texture is null for a plain colour, or when no picture could be looked up.
    context.renderer.DrawGeometry(texture.get(), vertices);
}

} // namespace Engine
