/*
 * Builds a strip of testing controls on the map's canvas and hands each control to the component
 * that acts on it. The strip starts hidden, and a double tap on a button outside it flips its
 * visibility. The coin, jump and support groups are all children of the strip, so they appear and
 * vanish together. The review buttons depend on a component found on the canvas, which therefore
 * has to be there before the build.
 */
#include "Game/Scenes/MapDevelopmentTools.h"

#include "Multiplication/App/UI/Dialogs/Buttons/ButtonDoubleClickEventProvider.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Dropdown.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/UiFactory.h"
#include "Game/Scenes/GameAssets.h"
#include "Multiplication/App/Map/GameProgressSection.h"
#include "Multiplication/App/Map/SetMoneyAmountPanel.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/Pictures.h"
#include "Multiplication/UI/ScreenTexts.h"
#include "Multiplication/Areas/Rating/RateUs.h"
#include "Multiplication/Diagnostics/DevelopmentPanel.h"
#include "Engine/UI/Text.h"

namespace Hollowpine::Game {

// Each call adds a complete new set of tools, so call it once per canvas. The map scene does so at
// the end of its build, in development mode.
void BuildMapDevelopmentTools(Engine::SceneObject& canvas) {
    namespace UI = Multiplication::UI;
    namespace Pictures = Multiplication::UI::Pictures;
    const auto& palette = UI::Palette::Game();
    const auto assets = GameAssets::Get();
    // Hidden behind a hammer in the corner, so that the points stay free to tap.
    auto& tools = Engine::Ui::CreateRect(canvas, "DevelopmentTools", {0, 0}, {1920, 1080});
    // It belongs to the tools root and not to the strip; inside the strip it would be hidden too
    // and nothing could open it again.
    auto& toggle = UI::CreateKitButton(tools, "ToolsButton", "", {-840, -450}, {130, 130}, UI::KitButton::Plain, 0);
    auto& hammer = Engine::Ui::CreateImage(toggle.GetSceneObject(), "Hammer", {0, 4}, {84, 84});
    hammer.SetSprite(Pictures::FromSet("hammers/hammer.svg"));
    hammer.preserveAspect = true;
    // The picture covers most of the button and must let taps through to it.
    hammer.raycastTarget = false;
    // Centred at 80 and 1500 wide, it runs from -670 to 830. The toggle ends at -840 + 65 = -775,
    // so the open strip leaves it free to tap.
    auto& strip = UI::CreatePanel(tools, "Strip", {80, -450}, {1500, 130}).GetSceneObject();
    strip.SetActive(false);
    // A double tap opens and closes them: a child playing a testers' build does not find
    // them by one tap in the corner.
    auto& doubleTap = toggle.GetSceneObject().AddComponent<Multiplication::App::UI::Dialogs::ButtonDoubleClickEventProvider>();
    doubleTap.targetButton = &toggle;
    doubleTap.throatleIntervalInSeconds = DoubleTapSeconds;
    // The subscription below holds this checked reference, so a double tap that comes after the
    // strip is gone does nothing.
    const Engine::Ref<Engine::SceneObject> shown(&strip);
    doubleTap.DoubleClick()
        .Subscribe([shown](const Engine::Unit&) {
            // Flips the strip's own flag: the first double tap shows it, the next hides it.
            if (shown) shown->SetActive(!shown->ActiveSelf());
        })
        .AddTo(toggle.GetSceneObject());

    // Within the strip this group spans -740 to -100 and the jump group -70 to 730, which leaves
    // 30 between them and keeps both inside the strip's 750 on either side.
    auto& coinsPanel = Engine::Ui::CreateRect(strip, "Coins", {-420, 0}, {640, 120});
    auto& coins = Engine::Ui::CreateInputField(coinsPanel, "CoinsInput", "0", {-170, 0}, {240, 105});
    coins.contentType = Engine::InputContentType::IntegerNumber;
    // The blank label is only a start; the screen text entry is put on the button right after.
    auto& setCoins = UI::CreateKitButton(coinsPanel, "SetCoinsButton", " ", {140, 0}, {340, 110}, UI::KitButton::Plain,
                                         palette.TypeSize("body"));
    UI::ScreenTexts::ShowOn(setCoins, UI::ScreenTexts::Entry("Map", "DevSetCoins"));
    auto& money = coinsPanel.AddComponent<Multiplication::App::Map::SetMoneyAmountPanel>();
    money.player = assets.player;
    money.input = &coins;
    money.button = &setCoins;

    auto& jumpPanel = Engine::Ui::CreateRect(strip, "Jump", {330, 0}, {800, 120});
    // Both lists start with the single entry "1"; the component added below receives them together
    // with the button and the scene loader.
    auto& sections = Engine::Ui::CreateDropdown(jumpPanel, "SectionDropdown", {"1"}, {-280, 0}, {170, 105});
    auto& levels = Engine::Ui::CreateDropdown(jumpPanel, "LevelDropdown", {"1"}, {-95, 0}, {170, 105});
    auto& jump = UI::CreateKitButton(jumpPanel, "JumpButton", " ", {200, 0}, {360, 110}, UI::KitButton::Plain,
                                     palette.TypeSize("body"));
    UI::ScreenTexts::ShowOn(jump, UI::ScreenTexts::Entry("Map", "DevJump"));
    auto& progress = jumpPanel.AddComponent<Multiplication::App::Map::GameProgressSection>();
    progress.sectionIdDropdown = &sections;
    progress.levelIdDropdown = &levels;
    progress.updateSettingsButton = &jump;
    progress.loader = assets.sceneLoader;

    // Above: the installation id for support, and the review questions asked at once.
    auto& support = UI::CreatePanel(strip, "Support", {0, 150}, {1500, 130}).GetSceneObject();
    // Its panel is centred 150 above the strip's centre. Both are 130 high, so a gap of 20 stays
    // between them.
    auto& id = UI::CreateLabel(support, "InstallationId", "", {-390, 0}, {640, 60}, palette.TypeSize("caption"),
                               palette["ink"]);
    id.minFontSize = 16;
    support.AddComponent<Multiplication::Diagnostics::CrashReporterInstallIdLabel>().label = &id;
    auto& custom = UI::CreateKitButton(support, "CustomReviewButton", " ", {240, 0}, {330, 110}, UI::KitButton::Plain,
                                       palette.TypeSize("body"));
    UI::ScreenTexts::ShowOn(custom, UI::ScreenTexts::Entry("Map", "DevCustomReview"));
    // Null when the canvas has no such component. The map scene adds its review request before it
    // builds these tools, and that order must stay.
    auto* rateUs = canvas.GetComponent<Multiplication::Areas::Rating::RateUs>();
    auto& askCustom = custom.GetSceneObject().AddComponent<Multiplication::Diagnostics::ShowCustomRateUsDialogButton>();
    askCustom.button = &custom;
    // The custom button takes just the dialog template, copied here at build time, so a template
    // assigned to the component later would not reach it.
    if (rateUs) askCustom.dialogTemplate = rateUs->customRateUsDialogTemplate;
    auto& store = UI::CreateKitButton(support, "StoreReviewButton", " ", {590, 0}, {330, 110}, UI::KitButton::Plain,
                                      palette.TypeSize("body"));
    UI::ScreenTexts::ShowOn(store, UI::ScreenTexts::Entry("Map", "DevStoreReview"));
    auto& askStore = store.GetSceneObject().AddComponent<Multiplication::Diagnostics::ShowSystemRateUsDialogButton>();
    askStore.button = &store;
    // Unlike the custom button, this one keeps the component itself, and the pointer is passed on
    // even when it is null.
    askStore.rateUsComponent = rateUs;
}

} // namespace Hollowpine::Game
