/*
 * Polls the back key in Update() and asks the running application to quit.
 */
#include "Infrastructure/Mobile/QuitApplicationByBackButton.h"

#include "Engine/Core/Application.h"
#include "Engine/Input/Input.h"

namespace Hollowpine::Infrastructure::Mobile {

void QuitApplicationByBackButton::Update() {
    if (!Engine::Input::BackPressedThisFrame()) return;
    // Without a current application the press is ignored.
    if (auto* application = Engine::Application::Current()) application->Quit();
}

} // namespace Hollowpine::Infrastructure::Mobile
