/*
 * Turns a sprite, or a plain colour, into triangles in local space, maps them to window pixels and
 * passes them to the renderer. DrawnRect decides the area covered, and from there the geometry is
 * either nine slices or a fill shape. Draw and SlicedGeometry share a layout rule of six vertices
 * per slice. HashLook has to cover every field that affects the result, because the screen is
 * drawn again only when the hash changes.
 */
#include "Engine/UI/Image.h"

#include "Engine/Render/LookHash.h"
#include "Engine/Render/PictureCache.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace Engine {

// A ready texture wins over the named picture, whose size has to come from the current scene
// renderer. There is no size without a sprite, or without a renderer when one is needed.
std::optional<Vector2> Image::PictureSize() const {
    if (!sprite) return std::nullopt;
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

// Fits the picture inside the rectangle and lets the pivot share out the spare room. A square
// picture in a 200 x 100 rectangle becomes 100 x 100, moved right by 50 with a pivot of 0.5 and by
// 0 with a pivot of 0. Sliced images take the whole rectangle.
Engine::Rect Image::DrawnRect() const {
    const auto* rect = Rect();
    if (!rect) return {};
    Engine::Rect r = rect->LocalRect();
    if (!preserveAspect || type == ImageType::Sliced) return r;
    const auto size = PictureSize();
    if (!size || size->x <= 0 || size->y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float pictureAspect = size->x / size->y;
    const float rectAspect = r.width / r.height;
    const Vector2 pivot = rect->pivot;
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

// The size the whole picture would have if fitted into the rectangle; the corners are scaled from
// it. With an aspect of 1, a 300 x 100 rectangle gives 100 x 100 and a 50 x 100 one gives 50 x 50.
Vector2 Image::SlicedPictureSize() const {
    const Engine::Rect r = DrawnRect();
    if (type != ImageType::Sliced || r.width <= 0 || r.height <= 0) return {r.width, r.height};
    float aspect = slicedPictureAspect;
    // An aspect of 0 or less means it is taken from the picture, or from the rectangle when the
    // picture has no usable size.
    if (aspect <= 0) {
        const auto size = PictureSize();
        aspect = size && size->x > 0 && size->y > 0 ? size->x / size->y : r.width / r.height;
    }
    const float height = std::min(r.height, r.width / aspect);
    return {height * aspect, height};
}

std::vector<Vertex> Image::SlicedGeometry(Color drawColor) const {
    const Engine::Rect r = DrawnRect();
    std::vector<Vertex> out;
    if (r.width <= 0 || r.height <= 0) return out;
    const Vector2 picture = SlicedPictureSize();
    const float u = Mathf::Clamp(sliceCorners.x, 0.0f, 0.5f);
    const float v = Mathf::Clamp(sliceCorners.y, 0.0f, 0.5f);
    // Limited to half the rectangle so that opposite corners meet at most and the cuts stay in
    // ascending order.
    const float cx = std::min(u * picture.x, r.width / 2);
    const float cy = std::min(v * picture.y, r.height / 2);
    // Local space has y up; v runs from 0 at the top of the picture.
    const float xs[4] = {r.x, r.x + cx, r.x + r.width - cx, r.x + r.width};
    const float us[4] = {0.0f, u, 1.0f - u, 1.0f};
    const float ys[4] = {r.y, r.y + cy, r.y + r.height - cy, r.y + r.height};
    const float vs[4] = {1.0f, 1.0f - v, v, 0.0f};
    out.reserve(9 * 6);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // Parts without area occur when a corner size is 0 or when opposite corners meet, so
            // fewer than nine parts may come out.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            const Vertex bl{{xs[column], ys[row]}, drawColor, {us[column], vs[row]}};
            const Vertex br{{xs[column + 1], ys[row]}, drawColor, {us[column + 1], vs[row]}};
            const Vertex tl{{xs[column], ys[row + 1]}, drawColor, {us[column], vs[row + 1]}};
            const Vertex tr{{xs[column + 1], ys[row + 1]}, drawColor, {us[column + 1], vs[row + 1]}};
            // Two triangles, always six vertices in a row per part; Draw cuts the list on that
            // count.
            for (const Vertex& corner : {tl, tr, br, tl, br, bl}) out.push_back(corner);
        }
    return out;
}

// A sliced image without a sprite falls through to the fill geometry, whereas one with a sprite
// ignores the fill settings.
std::vector<Vertex> Image::BuildGeometry(Color drawColor) const {
    if (type == ImageType::Sliced && sprite) return SlicedGeometry(drawColor);
    return FillGeometry::Build(DrawnRect(), fillMethod, fillAmount, fillOrigin, fillClockwise, drawColor);
}

void Image::HashLook(LookHash& hash) const {
    Graphic::HashLook(hash);
    hash.Add(sprite.has_value());
    if (sprite) {
        hash.Add(std::string_view(sprite->picture));
        // Counted by address, so another texture object changes the look even at the same size.
        hash.Add(sprite->texture.get());
        hash.Add(sprite->tint);
    }
    hash.Add(static_cast<int>(fillMethod));
    hash.Add(fillAmount);
    hash.Add(static_cast<int>(fillOrigin));
    hash.Add(fillClockwise);
    hash.Add(preserveAspect);
    hash.Add(static_cast<int>(type));
    // The slice settings have no effect on other types, so changing them there need not cause a
    // redraw.
    if (type == ImageType::Sliced) {
        hash.Add(sliceCorners.x);
        hash.Add(sliceCorners.y);
        hash.Add(slicedPictureAspect);
    }
}

void Image::Draw(const UiDrawContext& context) {
    Color c = DrawColor(context.alpha);
    if (sprite) c = c * sprite->tint;
    // Leaves before any geometry is built or picture rasterized.
    if (c.a <= 0.0f) return;
    std::vector<Vertex> vertices = BuildGeometry(c);
    if (vertices.empty()) return;

    std::shared_ptr<Texture> texture;
    if (sprite) {
        texture = sprite->texture;
        if (!texture && !sprite->picture.empty() && context.pictures) {
            // Rasterized at the pixels it covers, so that it stays sharp (a sliced picture
            // at the size its corners are drawn at).
            const Engine::Rect r = DrawnRect();
            const Vector2 laid = type == ImageType::Sliced ? SlicedPictureSize() : Vector2{r.width, r.height};
            // Measures transformed vectors, not points, so the canvas offset does not count and
            // rotation does not distort the size. At a scale of 0.5, 200 x 100 units ask for 100 x
            // 50 pixels.
            const float w = context.localToWindow.ApplyVector({laid.x, 0}).Magnitude();
            const float h = context.localToWindow.ApplyVector({0, laid.y}).Magnitude();
            texture = context.pictures->Get(sprite->picture, Vector2{w, h});
        }
    }
    // Done after the geometry is complete, since slicing and filling work in local space with y
    // up.
    for (auto& v : vertices) v.position = context.localToWindow.Apply(Vector3(v.position)).XY();
    if (type == ImageType::Sliced && sprite) {
        // The parts meet on whole pixels, each drawn as the rectangle it is: no pixel
        // between two of them is left out or drawn twice, however the canvas is scaled.
        for (auto& v : vertices) v.position = {std::round(v.position.x), std::round(v.position.y)};
        for (std::size_t part = 0; part + 6 <= vertices.size(); part += 6)
            context.renderer.DrawGeometry(texture.get(), std::span<const Vertex>(vertices.data() + part, 6));
        return;
    }
    context.renderer.DrawGeometry(texture.get(), vertices);
}

} // namespace Engine
