/*
 * Play lays the highlight over the given control, copies its size and label and restarts a clock;
 * Update advances that clock in unscaled time and hides the face at the end. Apply derives scale
 * and opacity from the elapsed time alone, so a new Play during a running one simply starts over.
 */
#include "Multiplication/App/TaskPanel/AnswerFeedback.h"

#include "Engine/Core/FrameRequests.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Multiplication/UI/SparkleBurst.h"
#include "Multiplication/UI/StretchedPicture.h"

#include <algorithm>

namespace Hollowpine::Multiplication::App::TaskPanel {

void AnswerFeedback::Play(const Engine::SceneObject& control) {
    const auto* from = control.GetComponent<Engine::RectTransform>();
    auto* face = highlight.Get();
    if (!from || !face) return;
    auto* faceRect = face->Rect();
    auto* parent = face->GetSceneObject().Parent();
    const auto* parentRect = parent ? parent->GetComponent<Engine::RectTransform>() : nullptr;
    if (!faceRect || !parentRect) return;
    // The control and the face can have different parents, so the centre goes through canvas space
    // into the space of the face's parent.
    const Engine::Vector2 at = parentRect->CanvasToLocal(from->CanvasCenter());
    faceRect->SetAnchoredPosition(at);
    faceRect->SetSize(from->Size());
    if (auto* stretched = face->GetSceneObject().GetComponent<UI::StretchedPicture>()) stretched->Refresh();
    if (auto* label = highlightLabel.Get()) {
        const auto* shown = control.GetComponentInChildren<Engine::Text>(false);
        label->SetText(shown ? shown->GetText() : std::string());
        if (shown) label->fontSize = shown->FontSize();
    }
    face->GetSceneObject().SetActive(true);
    if (auto* burst = sparkles.Get()) burst->Play(at);
    elapsed = 0.0f;
    playing = true;
    // Drawn at once, so a face left transparent by the last fade does not wait for the next Update
    // to show.
    Apply(0.0f);
}

void AnswerFeedback::Update() {
    if (!playing) return;
    Engine::FrameRequests::RequestFrame();
    elapsed += Engine::Time::UnscaledDeltaTime();
    Apply(elapsed);
    // Tested after Apply, so the last frame is drawn fully faded before the face is switched off.
    if (elapsed < holdSeconds + fadeSeconds) return;
    playing = false;
    if (auto* face = highlight.Get()) face->GetSceneObject().SetActive(false);
}

void AnswerFeedback::Apply(float elapsedSeconds) {
    auto* face = highlight.Get();
    if (!face) return;
    const float fading = fadeSeconds > 0 ? std::clamp((elapsedSeconds - holdSeconds) / fadeSeconds, 0.0f, 1.0f) : 1.0f;
    // Growth ends with the hold: with the defaults the scale is 1.06 at 0.175 s and stays 1.12
    // from 0.35 s on. The lower bound of 0.01 keeps a zero hold from dividing by zero.
    const float grown = 1.0f + growth * std::min(elapsedSeconds / std::max(holdSeconds, 0.01f), 1.0f);
    face->GetTransform().SetLocalScale({grown, grown, 1});
    // A face drawn in quarters keeps its own colour; a plain one carries it.
    if (auto* stretched = face->GetSceneObject().GetComponent<UI::StretchedPicture>())
        stretched->color = Engine::Color::White().WithAlpha(1.0f - fading);
    else
        face->color = Engine::Color::White().WithAlpha(1.0f - fading);
    if (auto* label = highlightLabel.Get()) label->color = label->color.WithAlpha(1.0f - fading);
}

} // namespace Hollowpine::Multiplication::App::TaskPanel
