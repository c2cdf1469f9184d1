#pragma once
// Shows texts in turn on one text field. The clip with the largest weight sets the
// text; colours blend by weight with the field's own colour. Text or colour that
// someone else changed between frames becomes the new default. When the timeline
// stops, the defaults come back unless the game is running and the post-playback
// state is LeaveAsIs (the default).
//
// Templates over the text type (see TargetConcepts.h).
#include "Engine/Core/Math.h"
#include "Engine/UI/Text.h"
#include "Infrastructure/Timeline/MixerTrack.h"
#include "Infrastructure/Timeline/PlaybackContext.h"
#include "Infrastructure/Timeline/PostPlaybackState.h"
#include "Infrastructure/Timeline/SettingsClip.h"
#include "Infrastructure/Timeline/TargetConcepts.h"
#include "Infrastructure/Timeline/TimelineClipMixer.h"

#include <optional>
#include <string>

namespace Hollowpine::Timeline::Text {

class TextDisplayBehaviour : public Engine::ClipBehaviour {
public:
    std::string text = " ";
    Engine::Color color{0.03921569f, 0.1686275f, 0.6666667f, 1.0f};
};

class TextDisplayClip : public SettingsClip<TextDisplayBehaviour, Engine::ClipCaps::Blending> {};

template <TextTarget TText>
class TextDisplayMixerBehaviourFor : public Engine::TrackMixer {
public:
    explicit TextDisplayMixerBehaviourFor(const std::vector<const Engine::TimelineClip*>& = {}) {}

    PostPlaybackState postPlaybackState = PostPlaybackState::LeaveAsIs;

    void ProcessFrame(std::span<const Engine::ClipInput> inputs, const Engine::FrameData&, Engine::Object* binding) override {
        // Only a text component itself is a target here.
        auto* text = dynamic_cast<TText*>(binding);
        if (!text) return;
        target = text;
        if (!assignedColor || Access::GetColor(*text) != *assignedColor) defaultColor = Access::GetColor(*text);
        if (!assignedText || text->GetText() != *assignedText) defaultText = text->GetText();

        Engine::Color blended{0, 0, 0, 0};
        float totalWeight = 0;
        float greatestWeight = 0;
        int currentInputs = 0;
        for (const auto& input : inputs) {
            auto* behaviour = input.template As<TextDisplayBehaviour>();
            if (!behaviour) continue;
            blended = blended + behaviour->color * input.weight;
            if (input.weight > greatestWeight) {
                greatestWeight = input.weight;
                text->SetText(behaviour->text);
                assignedText = behaviour->text;
            }
            if (!Engine::Mathf::Approximately(input.weight, 0)) ++currentInputs;
            totalWeight += input.weight;
        }
        const Engine::Color color = blended + defaultColor * (1 - totalWeight);
        Access::SetColor(*text, color);
        assignedColor = color;
        if (currentInputs != 1 && greatestWeight < 1 - totalWeight) {
            text->SetText(defaultText);
            assignedText = defaultText;
        }
    }

    void OnGraphStop() override {
        auto* text = target.Get();
        if (!text || (postPlaybackState == PostPlaybackState::LeaveAsIs && IsApplicationRunning())) return;
        Access::SetColor(*text, defaultColor);
        text->SetText(defaultText);
    }

private:
    Engine::Ref<TText> target;
    Engine::Color defaultColor = Engine::Color::White();
    std::string defaultText;
    std::optional<Engine::Color> assignedColor;
    std::optional<std::string> assignedText;
};

template <TextTarget TText>
class TextDisplayTrackFor : public MixerTrack<TextDisplayClip, TextDisplayMixerBehaviourFor<TText>> {
public:
    using MixerTrack<TextDisplayClip, TextDisplayMixerBehaviourFor<TText>>::MixerTrack;
    PostPlaybackState postPlaybackState = PostPlaybackState::LeaveAsIs;

protected:
    void Configure(TextDisplayMixerBehaviourFor<TText>& mixer) override { mixer.postPlaybackState = postPlaybackState; }
};

// Over the engine's text field.
using TextDisplayMixerBehaviour = TextDisplayMixerBehaviourFor<Engine::Text>;
using TextDisplayTrack = TextDisplayTrackFor<Engine::Text>;

} // namespace Hollowpine::Timeline::Text
