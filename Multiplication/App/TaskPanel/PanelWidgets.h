#pragma once
// Small helpers of the task panel's authored look: the alpha of a canvas group as a
// timeline target (fades of the panel, the explanation and the health bar), and a
// sound played on every click of a button (the keypad keys).
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Reactive/Disposable.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"

#include <memory>

namespace Hollowpine::Multiplication::App::TaskPanel {

// Reads and writes the alpha of the canvas group on the same object (added when missing).
// A fully transparent group lets taps through to what lies behind it.
class CanvasGroupAlpha : public Engine::Component {
  public:
    [[nodiscard]] float Alpha() const {
        auto* group = GetSceneObject().GetComponent<Engine::CanvasGroup>();
        return group ? group->alpha : 1.0f;
    }
    void SetAlpha(float value) {
        auto& group = GetSceneObject().GetOrAddComponent<Engine::CanvasGroup>();
        group.alpha = value;
        group.blocksRaycasts = value > 0.0f;
    }
};

// Plays a clip once on every click of the button on the same object.
class ClickSound : public Engine::Component {
  public:
    // Editor fields.
    Engine::Ref<Engine::AudioSource> audioSource;
    std::shared_ptr<Engine::AudioClip> clip;

  protected:
    void Start() override {
        if (auto* button = GetSceneObject().GetComponent<Engine::Button>())
            subscription = button->OnClickAsObservable().Subscribe([this](const Engine::Unit&) {
                if (auto* source = audioSource.Get(); source && clip) source->PlayOneShot(clip);
            });
    }
    void OnDestroy() override { subscription.Dispose(); }

  private:
    Engine::Disposable subscription;
};

} // namespace Hollowpine::Multiplication::App::TaskPanel
