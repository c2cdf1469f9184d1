/*
 * Builds the object tree that dialogs share and, on top of it, a complete question with two
 * answers. BuildDialogFrame makes a root with two branches: the content, which holds the backdrop
 * and the panel, and the timelines that fade that content. The title and message helpers then add
 * texts to the panel. BuildOkCancelDialog runs these steps in order, adds the buttons and finally
 * hands the frame to the dialog component, which hides the content until it is shown.
 */
#include "Multiplication/App/UI/Dialogs/DialogFrame.h"

#include "Multiplication/Localization/MirrorLayoutInRTLLocale.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Timeline/TimelineAsset.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Infrastructure/Timeline/CanvasGroup/CanvasGroupAlphaTweenTrack.h"
#include "Multiplication/App/UI/Dialogs/OkCancelModalDialog.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/ScreenTexts.h"

#include <memory>

namespace Hollowpine::Multiplication::App::UI::Dialogs {

namespace {

namespace Kit = Multiplication::UI;
// The fades move the group's alpha only: its hits stay on at every alpha, so the dimming
// takes taps from the first frame the dialog shows, while it is still transparent.
using FadeTrack = Timeline::CanvasGroup::CanvasGroupAlphaTweenTrackFor<Engine::CanvasGroup>;

Engine::SceneObject& Stretched(Engine::SceneObject& parent, std::string name) {
    auto& object = Engine::Ui::CreateRect(parent, std::move(name), {0, 0}, {0, 0});
    object.GetComponent<Engine::RectTransform>()->Stretch();
    return object;
}

// Makes a player on its own child of `holder`, with a single clip that takes the target's alpha
// from `from` to `to` in DialogFadeSeconds. The target needs a CanvasGroup, since that is the
// component the track works on.
Engine::TimelinePlayer& FadeTimeline(Engine::SceneObject& holder, const std::string& name, Engine::SceneObject& target,
                                     float from, float to) {
    auto timeline = std::make_shared<Engine::TimelineAsset>(name);
    auto& object = holder.CreateChild(name);
    auto& player = object.AddComponent<Engine::TimelinePlayer>();
    auto& track = timeline->AddTrack<FadeTrack>("Content");
    auto& settings = track.AddClip(0, DialogFadeSeconds).settings;
    // Both ends use the numbers passed in, so Show is set to run from 0 to 1 and Hide from 1 to 0.
    settings.From = settings.To = Timeline::Tweens::ValueSource::CustomValue;
    settings.FromValue = from;
    settings.ToValue = to;
    // The binding is found by the track's name, so this "Content" must match the one given to
    // AddTrack.
    player.SetBinding("Content", &target);
    player.SetTimeline(std::move(timeline));
    return player;
}

} // namespace

// The returned struct only points at objects that live in the scene tree under `parent`, so it may
// be copied or dropped freely. The content is still active on return; a builder has to finish with
// HandFrameTo to hide it.
DialogFrame BuildDialogFrame(Engine::SceneObject& parent, std::string name, Engine::Vector2 panelSize) {
    const Kit::Palette& palette = Kit::Palette::Game();
    DialogFrame frame;
    frame.root = &Stretched(parent, std::move(name));
    frame.content = &Stretched(*frame.root, "Content");
    // The group both fades act on. It sits on the content, so backdrop and panel fade as one.
    frame.content->AddComponent<Engine::CanvasGroup>().alpha = 1.0f;

    auto& backdrop = Engine::Ui::CreateImage(*frame.content, "Backdrop", {0, 0}, {0, 0},
                                             palette["nightDeep"].WithAlpha(BackdropAlpha));
    backdrop.GetSceneObject().GetComponent<Engine::RectTransform>()->Stretch();
    // Catches every tap beside the panel, so the screen behind cannot be used.
    backdrop.raycastTarget = true;
    frame.backdrop = &backdrop.GetSceneObject();

    auto& panel = Kit::CreatePanel(*frame.content, "Panel", {0, 0}, panelSize);
    panel.raycastTarget = true;
    frame.panel = &panel.GetSceneObject();
    // Rows of choices and the answers read from the right for right-to-left readers.
    frame.panel->AddComponent<Localization::MirrorLayoutInRTLLocale>();

    // Kept beside the content, not inside it: HandFrameTo deactivates the content, and players
    // below it would be deactivated too.
    auto& timelines = frame.root->CreateChild("Timelines");
    frame.showTimeline = &FadeTimeline(timelines, "Show", *frame.content, 0.0f, 1.0f);
    frame.hideTimeline = &FadeTimeline(timelines, "Hide", *frame.content, 1.0f, 0.0f);
    return frame;
}

// `y` is measured from the middle of the panel, so a builder works it out from half the panel's
// height. The label starts empty and gets its words from `entry`.
Engine::Text& AddDialogTitle(const DialogFrame& frame, const Engine::LocalizedString& entry, float y, float width) {
    const Kit::Palette& palette = Kit::Palette::Game();
    auto& title = Kit::CreateLabel(*frame.panel, "Title", "", {0, y}, {width, 100}, palette.TypeSize("heading"),
                                   palette["ink"], Engine::FontWeight::Bold);
    Kit::ScreenTexts::Show(title, entry);
    return title;
}

Engine::Text& AddDialogMessage(const DialogFrame& frame, const Engine::LocalizedString& entry, Engine::Vector2 position,
                               Engine::Vector2 size) {
    const Kit::Palette& palette = Kit::Palette::Game();
    auto& message = Kit::CreateLabel(*frame.panel, "Message", "", position, size, palette.TypeSize("body"),
                                     palette["ink"]);
    message.wrap = true;
    // Under the centred title, in every direction of writing.
    message.alignment = Engine::TextAlignment::Center;
    Kit::ScreenTexts::Show(message, entry);
    return message;
}

// The offsets are fixed distances from the panel's edges, while the buttons keep their size and
// sideways places. A panel therefore needs a width of at least 920 for both buttons (250 + 210 on
// each side) and a height above 390 to leave the message any room.
OkCancelModalDialog& BuildOkCancelDialog(Engine::SceneObject& parent, const OkCancelDialogTexts& texts,
                                         Engine::Vector2 panelSize) {
    const Kit::Palette& palette = Kit::Palette::Game();
    DialogFrame frame = BuildDialogFrame(parent, "OkCancelDialog", panelSize);
    const float top = panelSize.y / 2.0f;
    const float inner = panelSize.x - 160.0f;
    // For the default 1200 by 700 panel, top is 350 and inner 1040: the title sits at y 240 and
    // the message box is 310 high. An empty entry adds no label, and the other parts keep their
    // places.
    if (!texts.title.IsEmpty()) AddDialogTitle(frame, texts.title, top - 110.0f, inner);
    if (!texts.message.IsEmpty())
        AddDialogMessage(frame, texts.message, {0, 30.0f}, {inner, panelSize.y - 390.0f});

    // Wide and tall enough for a small finger; the answer that goes on is on the right (on
    // the left for right-to-left readers: the panel's layout is mirrored for them).
    const Engine::Vector2 buttonSize{420, 150};
    // 130 above the bottom edge, which is y -220 in a panel 700 high. The button centres are 500
    // apart and each is 420 wide, leaving a gap of 80.
    const float buttonsY = -top + 130.0f;
    auto& cancel = Kit::CreateKitButton(*frame.panel, "CancelButton", " ", {-250, buttonsY}, buttonSize,
                                        Kit::KitButton::Plain, palette.TypeSize("button"));
    Kit::ScreenTexts::ShowOn(cancel, texts.cancelLabel);
    auto& ok = Kit::CreateKitButton(*frame.panel, "OkButton", " ", {250, buttonsY}, buttonSize, Kit::KitButton::Go,
                                    palette.TypeSize("button"));
    Kit::ScreenTexts::ShowOn(ok, texts.okLabel);

    auto& dialog = frame.root->AddComponent<OkCancelModalDialog>();
    dialog.okButton = &ok;
    dialog.cancelButton = &cancel;
    // Comes last because it deactivates the content. The dialog component is on the root, outside
    // the content, so it stays active and can show the content later.
    HandFrameTo(dialog, frame);
    return dialog;
}

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
