/*
 * Draws the main camera's sprites and particles, then the canvases over them, and avoids drawing
 * when nothing has changed. Each tick compares a hash of the current look with that of the last
 * drawn frame. If they differ and the renderer can present partially, records of each graphic
 * narrow the work to the changed rectangle; any case that cannot be narrowed draws the whole
 * window. Both ways of drawing end by storing the look and the records of what is now on screen,
 * because the next tick compares against them.
 */
#include "Engine/UI/SceneRenderer.h"

#include "Engine/Core/FrameRequests.h"
#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/FontLibrary.h"
#include "Engine/Render/LookHash.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/PictureCache.h"
#include "Engine/Render/RasterizerProcess.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiTree.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {
namespace {

SceneRenderer* current = nullptr;

// Each entry is built as a pair of pointers, sprite and particles, with exactly one set; later
// code tells the kinds apart by testing the sprite. An inactive object ends the walk for its whole
// subtree. Parents come before their children, an order that decides ties when drawing.
template <class Drawable>
void CollectWorld(const SceneObject& object, std::vector<Drawable>& out) {
    if (!object.IsAlive() || !object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components()) {
        if (!component->IsAlive() || !component->Enabled()) continue;
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get())) out.push_back({sprite, nullptr});
        else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component.get())) out.push_back({nullptr, particles});
    }
    for (const auto& child : object.Children()) CollectWorld(*child, out);
}

} // namespace

SceneRenderer::SceneRenderer(IRenderer& renderer, SceneRendererOptions options)
    : renderer_(renderer),
      options_(options),
      pictures_(std::make_unique<PictureCache>(renderer)),
      fonts_(std::make_unique<FontLibrary>(options.fonts)),
      text_(std::make_unique<TextRenderer>(renderer, *fonts_)) {
    current = this;
    Input::SetScreenSize(WindowSize());
    // On request, no system is registered, so no tick runs by itself.
    if (options_.mode != DrawMode::OnRequest)
        system_ = PlayerLoop::AddSystem(PlayerLoopTiming::PostLateUpdate, [this] { Tick(); });
    sceneLoaded_ = SceneManager::AddSceneLoadedListener([this](Scene&) { screenChanged_ = true; });
}

SceneRenderer::~SceneRenderer() {
    // Both callbacks capture this object, so they must be gone before its members are.
    system_.Dispose();
    sceneLoaded_.Dispose();
    // A newer renderer may have taken the place already, and then it stays.
    if (current == this) current = nullptr;
}

SceneRenderer* SceneRenderer::Current() { return current; }

Vector2 SceneRenderer::WindowSize() const {
    const Size size = renderer_.OutputSize();
    return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

void SceneRenderer::Tick() {
    Input::SetScreenSize(WindowSize());
    // Asked for whatever happens, so that an exposure is not reported twice.
    const bool exposed = renderer_.TakeExposed();
    // Once contentDrawn_ is set this test is never made again, so a screen that empties later is
    // drawn as empty.
    if (!contentDrawn_ && renderer_.IsWindow() && !HasAnythingToDraw()) {
        // A window's first frame is one with content: the empty frames before it (the
        // start-up, before a screen is loaded) would show a window of one colour.
        renderer_.SkipFrame();
        FrameRequests::RequestFrame();
        return;
    }
    contentDrawn_ = true;
    // What moves asks for its next frame itself: a frame drawn for a change that came
    // (a blink) needs no other.
    if (options_.mode == DrawMode::EveryFrame || exposed || NeedsDrawing()) {
        // An exposed window needs all of its pixels again, so no changed area is worked out for
        // it.
        const auto area = exposed || options_.mode == DrawMode::EveryFrame ? std::nullopt : ChangedArea();
        if (area) RenderArea(*area);
        else RenderFrame();
    } else {
        renderer_.SkipFrame();
    }
    // The rasterizer program goes once it has been idle a while, also on a still screen.
    auto& rasterizer = RasterizerProcess::Shared();
    // Tested again after CloseIfIdle, which may have ended the program; a stopped one needs no
    // wake.
    if (rasterizer.Running()) {
        rasterizer.CloseIfIdle();
        // One wake when it will have been idle long enough, a little after the moment.
        if (rasterizer.Running()) FrameRequests::WakeAfter(rasterizer.SecondsUntilIdle() + 0.01, TimeKind::Real);
    }
}

bool SceneRenderer::NeedsDrawing() {
    // A picture that came from the rasterizer replaces what was drawn in its place.
    if (pictures_->TakeArrivals()) invalidated_ = true;
    // drawnLook_ has no value until a first frame has been drawn.
    if (invalidated_ || !drawnLook_) return true;
    bool animating = false;
    const std::uint64_t look = Look(animating);
    // Live particles force a frame even when the hash is equal, since only their count goes into
    // it.
    return animating || look != *drawnLook_;
}

void SceneRenderer::RenderFrame() {
    Input::SetScreenSize(WindowSize());
    // Reads and clears the flag in one step, so one loaded scene makes exactly one frame count as
    // a new screen.
    const bool newScreen = std::exchange(screenChanged_, false);
    pictures_->BeginFrame(newScreen);
    renderer_.BeginFrame();
    const Camera* camera = Camera::Main();
    renderer_.Clear(camera ? camera->BackgroundColor() : Color::Black());
    DrawWorld();
    DrawCanvases();
    renderer_.EndFrame();
    // The pictures only the screen before drew are not kept for a return to it.
    if (newScreen) pictures_->DropUnusedSince(pictures_->Frame());
    ++drawnFrames_;
    invalidated_ = false;
    // Taken after drawing: the anchors may have moved objects on the way, and the frame
    // shows them where they are now.
    bool animating = false;
    drawnLook_ = Look(animating);
    // The records serve only partial frames, so other renderers are spared the work.
    if (renderer_.PresentsPartially()) CollectDrawn(drawnElements_);
}

namespace {

// The window pixels a graphic's rectangle covers, in whole pixels and one more around
// (smoothed edges).
Rect CoveredPixels(const Rect& local, const Affine2D& toWindow) {
    // All four corners are needed because the transform may turn or mirror the rectangle, so that
    // any of them can be the leftmost or the lowest.
    const Vector3 corners[4] = {toWindow.Apply({local.x, local.y, 0}), toWindow.Apply({local.x + local.width, local.y, 0}),
                                toWindow.Apply({local.x, local.y + local.height, 0}),
                                toWindow.Apply({local.x + local.width, local.y + local.height, 0})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const auto& corner : corners) {
        x0 = std::min(x0, corner.x);
        x1 = std::max(x1, corner.x);
        y0 = std::min(y0, corner.y);
        y1 = std::max(y1, corner.y);
    }
    // For example, x from 10.3 to 20.6 becomes 9 to 22, a width of 13.
    x0 = std::floor(x0) - 1;
    y0 = std::floor(y0) - 1;
    x1 = std::ceil(x1) + 1;
    y1 = std::ceil(y1) + 1;
    return {x0, y0, x1 - x0, y1 - y0};
}

// An empty rectangle adds nothing, so a sum can start from Rect{} without pulling the window's
// origin into the result.
Rect Union(const Rect& a, const Rect& b) {
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that only touch along an edge do not overlap.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Above this share of the window a partial frame saves too little to be worth it.
constexpr float MostOfTheWindow = 0.4f;

} // namespace

// Records every live graphic in draw order, with a hash of its look and placement and the pixels
// it covers. It also overwrites drawnBackdrop_, which a caller that only wants to compare must
// save first.
void SceneRenderer::CollectDrawn(std::vector<DrawnElement>& out) {
    out.clear();
    const Vector2 window = WindowSize();
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        for (const UiElement& element : UiTree::Collect(*canvas, window)) {
            if (!element.graphic->IsAlive()) continue;
            DrawnElement drawn;
            drawn.graphic = element.graphic;
            LookHash hash;
            element.graphic->HashLook(hash);
            const Affine2D& m = element.localToWindow;
            for (const float f : {m.a, m.b, m.c, m.d, m.tx, m.ty}) hash.Add(f);
            hash.Add(element.alpha);
            // Hashed apart from the numbers, so that having no clip differs from having one of any
            // size.
            hash.Add(element.clip.has_value());
            if (element.clip) {
                hash.Add(Vector2{element.clip->x, element.clip->y});
                hash.Add(Vector2{element.clip->width, element.clip->height});
            }
            drawn.look = hash.Value();
            const RectTransform* rect = element.graphic->Rect();
            // Only an Image with a rectangle is taken to stay inside its bounds. A change in any
            // other graphic leads to a whole frame, since its rectangle may not tell which pixels
            // it touched.
            drawn.exact = rect && dynamic_cast<const Image*>(element.graphic) != nullptr;
            if (rect) drawn.bounds = CoveredPixels(rect->LocalRect(), m);
            out.push_back(drawn);
        }
    }
    LookHash backdrop;
    backdrop.Add(window);
    const Camera* camera = Camera::Main();
    backdrop.Add(camera);
    if (camera) backdrop.Add(camera->BackgroundColor());
    drawnBackdrop_ = backdrop.Value();
}

// Finds the part of the window that differs from the last frame; no value means the whole window
// must be drawn. On success currentElements_ holds the new records, which RenderArea then takes
// over.
std::optional<Rect> SceneRenderer::ChangedArea() {
    if (!renderer_.PresentsPartially() || invalidated_ || screenChanged_ || !drawnLook_ || drawnElements_.empty())
        return std::nullopt;
    // The world is drawn whole, and a see-through background cannot be laid over the old one.
    const Camera* camera = Camera::Main();
    if (camera) {
        EnsureWorldCollected();
        if (!world_.empty() || camera->BackgroundColor().a < 1.0f) return std::nullopt;
    }
    // CollectDrawn replaces the stored backdrop, so the old value is kept, compared and put back:
    // the field goes on describing the frame on screen.
    const std::uint64_t backdrop = drawnBackdrop_;
    CollectDrawn(currentElements_);
    const bool sameBackdrop = drawnBackdrop_ == backdrop;
    drawnBackdrop_ = backdrop;
    if (!sameBackdrop || currentElements_.size() != drawnElements_.size()) return std::nullopt;
    Rect area{};
    for (std::size_t i = 0; i < currentElements_.size(); ++i) {
        const DrawnElement& now = currentElements_[i];
        const DrawnElement& before = drawnElements_[i];
        // The lists are compared position by position, so a graphic replaced or reordered, even
        // with the count unchanged, ends the attempt.
        if (now.graphic != before.graphic) return std::nullopt;
        if (now.look == before.look && now.bounds == before.bounds) continue;
        if (!now.exact || !before.exact) return std::nullopt;
        // The old place counts as well as the new, or the picture would remain where it was: one
        // 10 wide that moves from x 0 to x 30 gives an area from 0 to 40, before the margins.
        area = Union(area, Union(before.bounds, now.bounds));
    }
    const Vector2 window = WindowSize();
    const float x0 = std::max(area.x, 0.0f), y0 = std::max(area.y, 0.0f);
    const float x1 = std::min(area.x + area.width, window.x), y1 = std::min(area.y + area.height, window.y);
    // Nothing that a picture shows changed (the look moved for another reason): drawn whole.
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    // In a window of 1000 by 500 the limit is 200000 pixels: an area of 500 by 300 is drawn alone,
    // one of 500 by 500 leads to a whole frame.
    if ((x1 - x0) * (y1 - y0) > MostOfTheWindow * window.x * window.y) return std::nullopt;
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

// Must follow a ChangedArea call that returned this area, because it adopts the records made
// there. That call refuses while invalidated_ or screenChanged_ is set, so neither flag needs
// clearing here.
void SceneRenderer::RenderArea(const Rect& area) {
    Input::SetScreenSize(WindowSize());
    pictures_->BeginFrame();
    renderer_.BeginFrame();
    // Cuts off whatever sticks out of the area, as the pixels around it stay from the last frame.
    renderer_.PushClipRect(area);
    const Camera* camera = Camera::Main();
    renderer_.FillRect(area, camera ? camera->BackgroundColor() : Color::Black());
    // Unchanged graphics that touch the area are drawn again too, because the fill has just wiped
    // them there.
    DrawCanvases(area);
    renderer_.PopClipRect();
    renderer_.SetPresentArea(area);
    renderer_.EndFrame();
    ++drawnFrames_;
    bool animating = false;
    drawnLook_ = Look(animating);
    // The new records become those of the drawn frame, and the old storage is reused by the next
    // comparison.
    std::swap(drawnElements_, currentElements_);
}

bool SceneRenderer::HasAnythingToDraw() {
    // A camera shows its world, or at least the background it was given.
    if (Camera::Main()) return true;
    const Vector2 window = WindowSize();
    for (const Canvas* canvas : Canvas::RootCanvasesInDrawOrder())
        if (!UiTree::Collect(*canvas, window).empty()) return true;
    return false;
}

void SceneRenderer::EnsureWorldCollected() {
    const void* scenes[2] = {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()};
    // The list holds plain pointers and is reused while the hierarchy version and both scenes are
    // the same. It therefore relies on that version changing whenever an object or component is
    // added, removed, switched on or switched off.
    if (worldCollectedAt_ == SceneChanges::HierarchyVersion() && worldScenes_[0] == scenes[0] && worldScenes_[1] == scenes[1])
        return;
    world_.clear();
    for (const auto& root : SceneManager::ActiveScene().RootObjects()) CollectWorld(*root, world_);
    // One scene may play both parts, and its objects must not be listed twice.
    if (scenes[1] != scenes[0])
        for (const auto& root : SceneManager::PersistentScene().RootObjects()) CollectWorld(*root, world_);
    worldCollectedAt_ = SceneChanges::HierarchyVersion();
    worldScenes_[0] = scenes[0];
    worldScenes_[1] = scenes[1];
}

// Hashes what decides the frame, without drawing. The animating flag is only ever raised, so
// callers start it at false. The world counts only when there is a main camera, as DrawWorld shows
// nothing without one.
std::uint64_t SceneRenderer::Look(bool& animating) {
    LookHash hash;
    hash.Add(SceneChanges::HierarchyVersion());
    hash.Add(SceneChanges::TransformVersion());
    hash.Add(WindowSize());
    const Camera* camera = Camera::Main();
    hash.Add(camera);
    if (camera) {
        hash.Add(camera->OrthographicSize());
        hash.Add(camera->BackgroundColor());
        EnsureWorldCollected();
        for (const WorldDrawable& drawable : world_) {
            if (drawable.sprite) {
                drawable.sprite->HashLook(hash);
            } else {
                // Particles in flight move every frame; the frame after the last one
                // vanished (or the first appeared) must be drawn too, hence the count.
                hash.Add(drawable.particles->ParticleCount());
                animating = animating || drawable.particles->ParticleCount() > 0;
            }
        }
    }
    for (const Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        hash.Add(canvas);
        canvas->DrawList().HashLook(*canvas, hash);
    }
    return hash.Value();
}

void SceneRenderer::DrawWorld() {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    EnsureWorldCollected();
    // Sorts a copy, so world_ keeps its tree order for later frames. The stable sort then draws
    // entries of equal sortingOrder in that tree order.
    sorted_ = world_;
    const auto order = [](const WorldDrawable& d) { return d.sprite ? d.sprite->sortingOrder : d.particles->sortingOrder; };
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [&order](const WorldDrawable& a, const WorldDrawable& b) { return order(a) < order(b); });
    for (const auto& drawable : sorted_) {
        if (drawable.sprite) drawable.sprite->Draw(renderer_, *camera, *pictures_);
        else drawable.particles->Draw(renderer_, *camera, *pictures_);
    }
}

void SceneRenderer::DrawCanvases(const std::optional<Rect>& area) {
    const Vector2 window = WindowSize();
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        for (const UiElement& element : UiTree::Collect(*canvas, window)) {
            if (!element.graphic->IsAlive()) continue;
            // Only an Image can be skipped for lying outside the area, by the same bounds the
            // records use. Other graphics are always drawn and left to the clip, as they may reach
            // beyond their rectangles.
            if (area && dynamic_cast<const Image*>(element.graphic)) {
                const RectTransform* rect = element.graphic->Rect();
                if (rect && !Overlap(CoveredPixels(rect->LocalRect(), element.localToWindow), *area)) continue;
            }
            // The element's clip is pushed and popped around its own drawing, so it does not reach
            // the next element.
            if (element.clip) renderer_.PushClipRect(*element.clip);
            element.graphic->Draw(UiDrawContext{renderer_, pictures_.get(), text_.get(), element.localToWindow, element.alpha});
            if (element.clip) renderer_.PopClipRect();
        }
    }
}

// The qualifier is needed: inside the class the plain name finds this member instead of the free
// function.
bool SceneRenderer::SaveFramePng(const std::string& path) const { return Engine::SaveFramePng(renderer_, path); }

bool SaveFramePng(const IRenderer& renderer, const std::string& path) {
    const RgbaImage frame = renderer.ReadPixels();
    // When no pixels can be read, nothing is written and the result is false.
    if (frame.Empty()) return false;
    return SavePng(frame, path);
}

} // namespace Engine
