#include "Multiplication/UI/SparkleBurst.h"

#include "Engine/Core/FrameRequests.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UiFactory.h"
#include "Multiplication/UI/Pictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Hollowpine::Multiplication::UI {

SparkleBurst& SparkleBurst::Build(Engine::SceneObject& parent, const std::string& name, int count, float size) {
    auto& object = Engine::Ui::CreateRect(parent, name, {0, 0}, {size, size});
    auto& burst = object.AddComponent<SparkleBurst>();
    for (int i = 0; i < count; ++i) {
        // Every other star is the glowing one: the burst twinkles rather than repeats.
        auto& star = Engine::Ui::CreateImage(object, "Star" + std::to_string(i + 1), {0, 0}, {size, size});
        star.SetSprite(Pictures::FromSet(i % 2 == 0 ? "stars/glowing.svg" : "stars/star.svg"));
        star.preserveAspect = true;
        star.raycastTarget = false;
        // Between bursts the stars are there but clear: nothing activates while a burst starts.
        star.color = Engine::Color::Clear();
        burst.stars.push_back(&star);
    }
    return burst;
}

void SparkleBurst::Play(Engine::Vector2 localPosition) {
    if (auto* rect = GetSceneObject().GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition(localPosition);
    GetSceneObject().SetActive(true);
    // Drawn above what it celebrates.
    GetSceneObject().SetAsLastSibling();
    Begin();
}

void SparkleBurst::Begin() {
    elapsed = 0.0f;
    playing = true;
    Place(0.0f);
}

void SparkleBurst::OnEnable() {
    // Only the stars change here: the tree is being walked while objects activate.
    if (playOnEnable && !playing) Begin();
}

void SparkleBurst::Update() {
    if (!playing) return;
    Engine::FrameRequests::RequestFrame();
    elapsed += Engine::Time::UnscaledDeltaTime();
    const float progress = durationSeconds > 0 ? std::min(elapsed / durationSeconds, 1.0f) : 1.0f;
    Place(progress);
    if (progress < 1.0f) return;
    playing = false;
    for (const auto& star : stars)
        if (auto* image = star.Get()) image->color = Engine::Color::Clear();
}

void SparkleBurst::Place(float progress) {
    // Out fast from a small ring (not over what it celebrates), then slower; fully shown
    // for the first half, fading over the second.
    const float out = 0.35f + 0.65f * (1.0f - (1.0f - progress) * (1.0f - progress));
    const float alpha = progress < 0.5f ? 1.0f : 1.0f - (progress - 0.5f) * 2.0f;
    const std::size_t count = stars.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto* image = stars[i].Get();
        if (!image) continue;
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count) + 0.3f;
        // Alternate stars fly a little less far, so the ring looks scattered.
        const float reach = radius * (i % 2 == 0 ? 1.0f : 0.7f) * out;
        auto& transform = image->GetTransform();
        transform.SetLocalPosition({std::cos(angle) * reach, std::sin(angle) * reach, 0});
        const float scale = 0.3f + 0.7f * std::sin(std::numbers::pi_v<float> * std::min(progress * 1.3f, 1.0f));
        transform.SetLocalScale({scale, scale, 1});
        transform.SetLocalEulerAngles({0, 0, 120.0f * progress * (i % 2 == 0 ? 1.0f : -1.0f)});
        image->color = Engine::Color::White().WithAlpha(std::clamp(alpha, 0.0f, 1.0f));
    }
}

} // namespace Hollowpine::Multiplication::UI
