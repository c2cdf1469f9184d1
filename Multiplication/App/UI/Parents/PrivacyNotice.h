#pragma once
// What the game keeps and what it sends, told in the player's language inside the game:
// the data folder and what it holds, and either that nothing leaves the computer or which
// configured service would receive what. No browser and no web page are needed.
#include "Engine/Localization/Locale.h"
#include "Multiplication/App/UI/Dialogs/ModalDialogManager.h"

#include <string>

namespace Hollowpine::Multiplication::App::UI::Parents {

struct PrivacyFacts {
    std::string dataFolder;
    std::string remoteConfigAddress; // empty: no tuning values are fetched
    std::string betaClubAddress;     // empty: the beta club sends nothing
};

// The facts of this run (its data folder and configured services).
[[nodiscard]] PrivacyFacts CurrentPrivacyFacts();
// The notice's paragraphs for a locale.
[[nodiscard]] std::string PrivacyNoticeText(const Engine::Locale& locale, const PrivacyFacts& facts);
// The notice as a dialog with one button.
[[nodiscard]] Dialogs::DialogTemplate PrivacyNoticeDialog();

} // namespace Hollowpine::Multiplication::App::UI::Parents
