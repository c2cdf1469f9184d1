/*
 * Runs staggered flights over a fixed pool of hidden images, one flight at a time. Fly stores both
 * ends, resets the clock and waits; Update advances the clock, has the images placed for that
 * moment, and completes the waiting task once the last one is down. A flight can also end early: a
 * new Fly completes the old task, and destruction cancels it.
 */
#include "Multiplication/UI/FlyingPictures.h"

#include "Engine/Core/FrameRequests.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiFactory.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Hollowpine::Multiplication::UI {

FlyingPictures& FlyingPictures::Build(Engine::SceneObject& parent, const std::string& name, const std::string& picture,
                                      int count, float size) {
    auto& object = Engine::Ui::CreateRect(parent, name, {0, 0}, {0, 0});
    object.GetComponent<Engine::RectTransform>()->Stretch();
    auto& flight = object.AddComponent<FlyingPictures>();
    for (int i = 0; i < count; ++i) {
        auto& image = Engine::Ui::CreateImage(object, "Picture" + std::to_string(i + 1), {0, 0}, {size, size});
        image.SetSprite(picture);
        image.preserveAspect = true;
        image.raycastTarget = false;
        image.GetSceneObject().SetActive(false);
        flight.pictures.push_back(&image);
    }
    return flight;
}

float FlyingPictures::TotalSeconds() const {
    // At least one is assumed, so an empty pool still waits for one flight. Three pictures with
    // the default times take 0.55 + 0.09 * 2 = 0.73 s.
    const auto count = static_cast<float>(std::max<std::size_t>(flyingCount, 1));
    return flightSeconds + staggerSeconds * (count - 1);
}

Engine::Task<void> FlyingPictures::Fly(Engine::Vector2 fromCanvas, Engine::Vector2 toCanvas, int count) {
    if (landed) landed->TrySetResult();
    landed = std::make_shared<Engine::CompletionSource<void>>();
    // A local share keeps this flight's source alive if a later Fly replaces the member while this
    // one still waits.
    auto done = landed;
    const auto* rect = GetSceneObject().GetComponent<Engine::RectTransform>();
    from = rect ? rect->CanvasToLocal(fromCanvas) : fromCanvas;
    to = rect ? rect->CanvasToLocal(toCanvas) : toCanvas;
    elapsed = 0.0f;
    // Zero or a negative count still flies one picture, if there is one.
    flyingCount = std::min(pictures.size(), static_cast<std::size_t>(std::max(count, 1)));
    flying = true;
    Place(0.0f);
    co_await done->GetTask();
}

void FlyingPictures::Update() {
    if (!flying) return;
    Engine::FrameRequests::RequestFrame();
    elapsed += Engine::Time::UnscaledDeltaTime();
    Place(elapsed);
    if (elapsed < TotalSeconds()) return;
    // The flight is closed before its task completes, so a waiter that starts the next one at once
    // does not have it switched off here.
    flying = false;
    for (const auto& picture : pictures)
        if (auto* image = picture.Get()) image->GetSceneObject().SetActive(false);
    if (landed) landed->TrySetResult();
}

void FlyingPictures::OnDestroy() {
    if (landed) landed->TrySetCanceled();
}

void FlyingPictures::Place(float elapsedSeconds) {
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        auto* image = pictures[i].Get();
        if (!image) continue;
        // Each picture runs its own 0 to 1, delayed by its index: at 0.4 s the third is at (0.4 -
        // 0.18) / 0.55 = 0.4.
        const float t = (elapsedSeconds - staggerSeconds * static_cast<float>(i)) / flightSeconds;
        const bool inFlight = i < flyingCount && t >= 0.0f && t < 1.0f;
        image->GetSceneObject().SetActive(inFlight);
        if (!inFlight) continue;
        // Eased along the way, lifted on an arc, a little larger at its top.
        const float along = t * t * (3.0f - 2.0f * t);
        const float lift = std::sin(std::numbers::pi_v<float> * t) * arcHeight;
        // Even and odd pictures swing to opposite sides; the sine is zero at both ends, so they
        // share the start and landing points.
        const float side = (i % 2 == 0 ? 1.0f : -1.0f) * 40.0f * std::sin(std::numbers::pi_v<float> * t);
        image->GetTransform().SetLocalPosition(
            {from.x + (to.x - from.x) * along + side, from.y + (to.y - from.y) * along + lift, 0});
        // Gives 1.175 halfway and approaches 0.7 at the landing.
        const float scale = 1.0f + 0.25f * std::sin(std::numbers::pi_v<float> * t) - 0.3f * t * t;
        image->GetTransform().SetLocalScale({scale, scale, 1});
    }
}

} // namespace Hollowpine::Multiplication::UI
