#pragma once
// How a modal dialog ended: confirmed, declined, or abandoned (its scene went away, or
// nobody could answer it any more).
#include <string>

namespace Hollowpine::Multiplication::App::UI::Dialogs {

enum class ModalDialogResult { Ok = 0, Cancel = 1, Aborted = 2 };

[[nodiscard]] inline std::string ToString(ModalDialogResult result) {
    switch (result) {
    case ModalDialogResult::Ok: return "Ok";
    case ModalDialogResult::Cancel: return "Cancel";
    case ModalDialogResult::Aborted: return "Aborted";
    }
    return std::to_string(static_cast<int>(result));
}

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
