#include "Engine/UI/SceneRenderer.h"

#include "Engine/Core/PlayerLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/FontLibrary.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/PictureCache.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TextRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/UiTree.h"

#include <algorithm>

namespace Engine {
namespace {

SceneRenderer* current = nullptr;

// A sprite or a particle effect of the world, with its drawing order.
struct WorldDrawable {
    int sortingOrder = 0;
    const SpriteRenderer* sprite = nullptr;
    const ParticleSystem* particles = nullptr;
};

void CollectWorld(const SceneObject& object, std::vector<WorldDrawable>& out) {
    if (!object.IsAlive() || !object.ActiveInHierarchy()) return;
    for (const auto& component : object.Components()) {
        if (!component->IsAlive() || !component->Enabled()) continue;
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get()))
            out.push_back({sprite->sortingOrder, sprite, nullptr});
        else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component.get()))
            out.push_back({particles->sortingOrder, nullptr, particles});
    }
    for (const auto& child : object.Children()) CollectWorld(*child, out);
}

} // namespace

SceneRenderer::SceneRenderer(IRenderer& renderer, SceneRendererOptions options)
    : renderer_(renderer),
      pictures_(std::make_unique<PictureCache>(renderer)),
      fonts_(std::make_unique<FontLibrary>()),
      text_(std::make_unique<TextRenderer>(renderer, *fonts_)) {
    current = this;
    Input::SetScreenSize(WindowSize());
    if (options.drawEveryFrame) system_ = PlayerLoop::AddSystem(PlayerLoopTiming::PostLateUpdate, [this] { RenderFrame(); });
}

SceneRenderer::~SceneRenderer() {
    system_.Dispose();
    if (current == this) current = nullptr;
}

SceneRenderer* SceneRenderer::Current() { return current; }

Vector2 SceneRenderer::WindowSize() const {
    const Size size = renderer_.OutputSize();
    return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

void SceneRenderer::RenderFrame() {
    Input::SetScreenSize(WindowSize());
    renderer_.BeginFrame();
    const Camera* camera = Camera::Main();
    renderer_.Clear(camera ? camera->BackgroundColor() : Color::Black());
    DrawWorld();
    DrawCanvases();
    renderer_.EndFrame();
}

void SceneRenderer::DrawWorld() {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    std::vector<WorldDrawable> drawables;
    for (const auto& root : SceneManager::ActiveScene().RootObjects()) CollectWorld(*root, drawables);
    if (&SceneManager::PersistentScene() != &SceneManager::ActiveScene())
        for (const auto& root : SceneManager::PersistentScene().RootObjects()) CollectWorld(*root, drawables);
    std::stable_sort(drawables.begin(), drawables.end(),
                     [](const WorldDrawable& a, const WorldDrawable& b) { return a.sortingOrder < b.sortingOrder; });
    for (const auto& drawable : drawables) {
        if (drawable.sprite) drawable.sprite->Draw(renderer_, *camera, *pictures_);
        else drawable.particles->Draw(renderer_, *camera, *pictures_);
    }
}

void SceneRenderer::DrawCanvases() {
    const Vector2 window = WindowSize();
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        for (const UiElement& element : UiTree::Collect(*canvas, window)) {
            if (!element.graphic->IsAlive()) continue;
            if (element.clip) renderer_.PushClipRect(*element.clip);
            element.graphic->Draw(UiDrawContext{renderer_, pictures_.get(), text_.get(), element.localToWindow, element.alpha});
            if (element.clip) renderer_.PopClipRect();
        }
    }
}

bool SceneRenderer::SaveFramePng(const std::string& path) const { return Engine::SaveFramePng(renderer_, path); }

bool SaveFramePng(const IRenderer& renderer, const std::string& path) {
    const RgbaImage frame = renderer.ReadPixels();
    if (frame.Empty()) return false;
    return SavePng(frame, path);
}

} // namespace Engine
