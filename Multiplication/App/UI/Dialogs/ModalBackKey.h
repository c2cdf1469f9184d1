#pragma once
// The back key belongs to the dialog on top while one is open: it answers that dialog
// alone, and the screen below (whose own back handler asks IsTaken) does not leave.
#include "Engine/Reactive/Disposable.h"

#include <functional>

namespace Hollowpine::Multiplication::App::UI::Dialogs {

class ModalBackKey {
  public:
    // Until the returned handle is disposed, the back key calls onBack instead of going
    // to the screen; of several claims, only the newest one is called.
    [[nodiscard]] static Engine::Disposable Claim(std::function<void()> onBack);
    // A dialog holds the back key, or let it go in this very frame (so that the press
    // that closed it does not also leave the screen).
    [[nodiscard]] static bool IsTaken();
};

} // namespace Hollowpine::Multiplication::App::UI::Dialogs
