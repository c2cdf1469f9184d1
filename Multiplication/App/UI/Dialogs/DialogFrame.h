#pragma once
// The look shared by the game's dialogs: the screen behind dimmed (taps on it go
// nowhere), a paper panel in the middle, and a short fade in and out. Every dialog
// builder starts from this frame and puts its own controls on the panel.
#include "Engine/Core/Math.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Localization/LocalizedString.h"

#include <string>

namespace Engine {
class Button;
class SceneObject;
class Text;
class TimelinePlayer;
} // namespace Engine

namespace Hollowpine::Multiplication::App::UI::Dialogs {

class OkCancelModalDialog;

struct DialogFrame {
    Engine::SceneObject* root = nullptr;    // the dialog's object, filling the screen
    Engine::SceneObject* content = nullptr; // everything visible; hidden until shown
    Engine::SceneObject* backdrop = nullptr;
    Engine::SceneObject* panel = nullptr;
    Engine::TimelinePlayer* showTimeline = nullptr;
    Engine::TimelinePlayer* hideTimeline = nullptr;
};

// Gives the dialog that shows the frame its content and its fades; the content stays
// hidden until the dialog is shown.
template <class Dialog>
void HandFrameTo(Dialog& dialog, const DialogFrame& frame) {
    dialog.content = frame.content;
    dialog.showTimeline = frame.showTimeline;
    dialog.hideTimeline = frame.hideTimeline;
    frame.content->SetActive(false);
}

inline constexpr float DialogFadeSeconds = 0.2f;
// The dimming over the screen behind a dialog.
inline constexpr float BackdropAlpha = 0.62f;

DialogFrame BuildDialogFrame(Engine::SceneObject& parent, std::string name, Engine::Vector2 panelSize);

// A heading across the top of the panel, in the panel's ink.
Engine::Text& AddDialogTitle(const DialogFrame& frame, const Engine::LocalizedString& entry, float y, float width);
// A paragraph that breaks into lines and shrinks to fit its rectangle.
Engine::Text& AddDialogMessage(const DialogFrame& frame, const Engine::LocalizedString& entry, Engine::Vector2 position,
                               Engine::Vector2 size);

struct OkCancelDialogTexts {
    Engine::LocalizedString title;
    Engine::LocalizedString message;
    Engine::LocalizedString okLabel{"Dialog", "Ok"};
    Engine::LocalizedString cancelLabel{"Dialog", "Cancel"};
};

// A question with a title, a message and the two answers; the panel is big enough
// for a few lines of text.
OkCancelModalDialog& BuildOkCancelDialog(Engine::SceneObject& parent, const OkCancelDialogTexts& texts,
                                         Engine::Vector2 panelSize = {1200, 700});

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
