#pragma once
// The announcement of the maker's other game, offered once the player has come past the
// first levels of the first section and the remote switch is on, and only on a build
// whose store has a page for it (never the desktop build). Its store page opens only
// after the parental gate.
#include "Engine/Async/Task.h"
#include "Engine/Core/Object.h"
#include "Infrastructure/BaseComponent.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"

#include <functional>
#include <optional>
#include <string>

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Hollowpine::Multiplication::App::NewGame {

class NewGameAds : public Infrastructure::BaseComponent {
  public:
    static constexpr const char* AdsOpenedSettingKeyName = "App.TryNewGameAdsWasOpened";

    Engine::Ref<Engine::SceneObject> activeAdsStateObject;
    Engine::Ref<Engine::SceneObject> nonActiveAdsStateObject;
    Engine::Ref<Engine::SceneObject> backgroundObject;
    UI::Dialogs::DialogTemplate adsDialogTemplate;
    std::vector<Engine::Ref<Engine::Button>> buttons;

    [[nodiscard]] static bool IsTryNewGameAdsWasOpened();
    // Whether the player has come far enough: section 2 or later, or past level 1.4.
    [[nodiscard]] static bool FarEnough(int sectionId, int levelId);
    void ShowAdsDialog();

  protected:
    void OnActivate() override;
    void OnDeactivate() override {}
};

// The other game's store page for the build's store; nothing for a build without one.
[[nodiscard]] std::optional<std::string> GetQuillmoorsAppLink();

// The dialog: a short text, "Try it" (behind the parental gate) and Cancel.
[[nodiscard]] UI::Dialogs::DialogTemplate NewGameAdsDialogTemplate();

} // namespace Hollowpine::Multiplication::App::NewGame
