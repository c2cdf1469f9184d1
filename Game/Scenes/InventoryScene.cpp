/*
 * Builds the screen where the player browses, buys and wears items. Build lays out the tabs, the
 * koala preview, the arrows and the action button, and stores what changes later in one screen
 * component. Taps and swipes first change the browser, which holds the current category and item,
 * and then call Refresh, which redraws everything from the browser and the player's gold. The
 * widgets keep no state of their own, so a new way to change the browser must end in Refresh too.
 */
#include "Game/Scenes/InventoryScene.h"

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Skeleton/SkeletonRenderer.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/UiFactory.h"
#include "Game/Scenes/BackKeyLoadsScene.h"
#include "Game/Scenes/Characters.h"
#include "Game/Scenes/GameAssets.h"
#include "Game/Scenes/Places.h"
#include "Game/Scenes/SceneNames.h"
#include "Infrastructure/Mobile/SwipeGesture.h"
#include "Multiplication/App/Inventory/Inventory.h"
#include "Multiplication/App/Inventory/InventoryAnalytics.h"
#include "Multiplication/App/Inventory/InventoryBrowser.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/Scenes/SceneLoading/LoadSceneButton.h"
#include "Multiplication/UI/Kit.h"
#include "Multiplication/UI/Palette.h"
#include "Multiplication/UI/Pictures.h"
#include "Multiplication/UI/ScreenTexts.h"

#include <memory>
#include <string>
#include <vector>

namespace Hollowpine::Game {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Multiplication::App::Inventory::InventoryAction;
using Multiplication::App::Inventory::InventoryBrowser;
using Multiplication::UI::KitButton;
using Multiplication::UI::Palette;
namespace Pictures = Multiplication::UI::Pictures;
namespace ScreenTexts = Multiplication::UI::ScreenTexts;
namespace UI = Multiplication::UI;

// Positions are measured from the middle of a 1920 by 1080 canvas. The swipe area, 560 high around
// -70, reaches up to 210, while the tab marker's lower edge is at 300 - 55 - 8 - 8 = 229, so the
// two do not overlap. Check this again when moving either.
constexpr float TabsY = 300.0f;
constexpr Vector2 TabSize{300, 110};
constexpr float PreviewY = -70.0f;
constexpr float PreviewHeight = 520.0f;
// The arrows are 150 wide, so their inner edges are at 485, clear of the swipe area, which ends at
// 450.
constexpr float ArrowX = 560.0f;
constexpr Vector2 ActionAt{0, -430};
constexpr Vector2 ActionSize{620, 130};

// Keeps the screen in step with the browser after every tap and swipe.
class InventoryScreen : public Engine::Component {
public:
    // Owned by the screen and set in Build before the first Refresh. It works on the same player
    // asset as the field below, so a purchase shows up in the gold read there.
    std::unique_ptr<InventoryBrowser> browser;
    // In the same order as the inventory's categories: the browser's category index is used
    // directly as an index here.
    std::vector<Engine::Ref<Engine::Button>> tabs;
    Engine::Ref<Engine::SceneObject> tabMarker;
    Characters::Character preview;
    Engine::Ref<Engine::Button> action;
    Engine::Ref<Engine::Image> actionCoin;
    Engine::Ref<Engine::Text> coins;
    std::shared_ptr<Multiplication::App::Player::PlayerAsset> player;

    void Refresh() {
        // The code below dereferences the shown item, so a category without items must stop here.
        if (!browser || browser->Category().items.empty()) return;
        // The marker under the tab of the category browsed.
        const auto index = static_cast<std::size_t>(browser->CategoryIndex());
        // A negative category index would have become a huge unsigned number above, so this one
        // comparison rejects both ends of the range.
        if (auto* marker = tabMarker.Get(); marker && index < tabs.size())
            if (auto* tab = tabs[index].Get()) {
                // Tabs and marker share a parent, so their local positions can be compared. A tab
                // at y 0 that is 110 high puts the marker's centre at 0 - 55 - 8 = -63.
                const auto at = tab->GetTransform().LocalPosition();
                marker->GetTransform().SetLocalPosition({at.x, at.y - TabSize.y / 2 - 8, 0});
            }
        ShowOnPreview();
        if (auto* label = coins.Get()) label->SetText(std::to_string(player->Gold().Value()));
        auto* button = action.Get();
        if (!button) return;
        // Asked once, so that the button's text, its coin and whether it can be pressed all follow
        // from the same answer.
        const auto state = browser->Action();
        const auto& item = *browser->Shown();
        // Too few coins, or a worn item that offers no taking off, leaves the button readable but
        // not pressable. The other three states accept a tap.
        button->SetInteractable(state != InventoryAction::Missing && state != InventoryAction::Worn);
        if (auto* coin = actionCoin.Get()) coin->GetSceneObject().SetActive(state == InventoryAction::Buy);
        switch (state) {
        case InventoryAction::Buy:
            ScreenTexts::ShowOn(*button, ScreenTexts::Entry("Inventory", "Buy"), {std::to_string(item.Price())});
            break;
        case InventoryAction::Missing:
            // Shows how many coins are still lacking, not the price.
            ScreenTexts::ShowOn(*button, ScreenTexts::Entry("Inventory", "Missing"),
                                {std::to_string(browser->MissingCoins())});
            break;
        case InventoryAction::PutOn: ScreenTexts::ShowOn(*button, ScreenTexts::Entry("Inventory", "PutOn")); break;
        case InventoryAction::TakeOff: ScreenTexts::ShowOn(*button, ScreenTexts::Entry("Inventory", "TakeOff")); break;
        case InventoryAction::Worn: ScreenTexts::ShowOn(*button, ScreenTexts::Entry("Inventory", "Worn")); break;
        }
    }

    void Press() {
        if (!browser) return;
        // Buying what is worn already (a prize found in a gum-ball machine) puts nothing on.
        const bool putsOn = !(browser->Action() == InventoryAction::Buy && browser->IsWorn(*browser->Shown()));
        // A refused press changes nothing, so there is nothing to redraw or celebrate.
        if (!browser->Press()) return;
        // Comes before the early return below, so a purchase that puts nothing on still updates
        // the purse and the button.
        Refresh();
        if (!putsOn) return;
        preview.Play("happy", false);
        if (auto* skeleton = preview.skeleton) {
            auto* state = skeleton->State();
            // Queued behind the happy animation on the same track and looped, so the koala returns
            // to idling afterwards.
            state->AddAnimation(0, state->GetCurrent(0) ? skeleton->GetSkeleton()->Data().FindAnimation("idle") : nullptr,
                                true, 0);
        }
    }

private:
    // The koala shows the item browsed alone, on its bare self.
    void ShowOnPreview() {
        // Does nothing while the preview has no skeleton. The skin is set only when it differs
        // from the present one, so a Refresh that keeps the same item leaves the koala's skin
        // alone.
        auto* skeleton = preview.skeleton;
        if (!skeleton || !skeleton->GetSkeleton()) return;
        const auto skin = skeleton->GetSkeleton()->Data().FindSkin(browser->Shown()->skinName);
        if (skin != skeleton->GetSkeleton()->GetSkin()) skeleton->SetSkin(skin);
    }
};

Engine::Button& Arrow(SceneObject& canvas, const char* name, float x, bool pointsOn) {
    auto& arrow = UI::CreateKitButton(canvas, name, "", {x, PreviewY}, {150, 150}, KitButton::Arrow, 0.0f);
    // The kit's chevrons point back, to the left: mirrored they point on.
    if (pointsOn) arrow.GetComponent<Engine::RectTransform>()->SetLocalScale({-1, 1, 1});
    return arrow;
}

void Build(Engine::Scene& scene) {
    using Multiplication::App::Player::GameState;
    const auto& palette = Palette::Game();
    const auto assets = GameAssets::Get();
    auto inventory = Multiplication::App::Inventory::InventoryAsset::Game();
    inventory->ReportUnknownItems(*assets.player);
    auto& canvas = Engine::Ui::CreateCanvas("InventoryCanvas", &scene);
    Multiplication::App::Inventory::TrackPurchases(*assets.player).AddTo(canvas);

    // Section numbers start at 1; a progress value of 0 would otherwise ask for a place before the
    // first.
    const int section = std::max(1, GameState::Progress().ActiveSectionId());
    auto& background = Engine::Ui::CreateImage(canvas, "Background", {0, 0}, {1920, 1080});
    background.SetSprite(Pictures::Ours(Places::ForSection(section).landscape));
    background.raycastTarget = false;

    auto& banner = UI::CreatePanel(canvas, "TitlePanel", {0, 462}, {760, 130}).GetSceneObject();
    ScreenTexts::Show(UI::CreateLabel(banner, "Title", "", {0, 2}, {690, 110}, palette.TypeSize("title"),
                                      palette["ink"], Engine::FontWeight::Bold),
                      ScreenTexts::Entry("Inventory", "Title"));

    auto& purse = UI::CreatePanel(canvas, "CoinsPanel", {760, 462}, {300, 130}).GetSceneObject();
    UI::MirrorForRightToLeft(purse, UI::Mirror::PlaceOnly);
    auto& coin = Engine::Ui::CreateImage(purse, "Coin", {-80, 0}, {90, 90});
    coin.SetSprite(Pictures::FromSet("coins/coin.svg"));
    coin.raycastTarget = false;
    auto& coins = UI::CreateLabel(purse, "Coins", "", {40, 2}, {150, 100}, palette.TypeSize("title"), palette["ink"],
                                  Engine::FontWeight::Bold);

    auto& screen = canvas.AddComponent<InventoryScreen>();
    screen.player = assets.player;
    screen.coins = &coins;
    // The browser gets the same inventory that the tabs are made from below, so tab i and category
    // i mean the same thing.
    screen.browser = std::make_unique<InventoryBrowser>(inventory, assets.player);

    // The tabs, one per category, side by side.
    auto& tabs = Engine::Ui::CreateRect(canvas, "Tabs", {0, TabsY}, {1400, TabSize.y});
    const auto& categories = inventory->Categories();
    // Width plus a gap of 30, so 330 from tab to tab. Four tabs take 3 * 330 + 300 = 1290 of the
    // row's 1400; five would need 1620.
    const float pitch = TabSize.x + 30;
    // The callbacks hold this checked reference instead of a plain one, so a tap that arrives
    // after the screen is gone does nothing.
    const Engine::Ref<InventoryScreen> self(&screen);
    for (std::size_t i = 0; i < categories.size(); ++i) {
        // Centres the row: three tabs land at -330, 0 and 330, four at -495, -165, 165 and 495.
        // The casts come before the subtraction because unsigned sizes would wrap below zero.
        const float x = (static_cast<float>(i) - (static_cast<float>(categories.size()) - 1) / 2) * pitch;
        auto& tab = UI::CreateKitButton(tabs, categories[i]->Name(), " ", {x, 0}, TabSize, KitButton::Plain,
                                        palette.TypeSize("button") - 4);
        ScreenTexts::ShowOn(tab, ScreenTexts::Entry("Inventory", categories[i]->labelKey));
        tab.OnClickAsObservable()
            .Subscribe([self, i](const Engine::Unit&) {
                if (!self) return;
                self->browser->SelectCategory(static_cast<int>(i));
                self->Refresh();
            })
            .AddTo(tab.GetSceneObject());
        screen.tabs.emplace_back(&tab);
    }
    // Starts in the middle of the row; the first Refresh moves it under the chosen tab. It must
    // stay a child of the row, since Refresh copies the tab's local position.
    auto& marker = Engine::Ui::CreateImage(tabs, "Selected", {0, 0}, {TabSize.x - 60, 16}, palette["sun"]);
    marker.raycastTarget = false;
    screen.tabMarker = &marker.GetSceneObject();

    // The koala in the middle, on a swipe area of its own size.
    auto& stage = Engine::Ui::CreateImage(canvas, "SwipeArea", {0, PreviewY}, {900, 560}, Engine::Color::Clear());
    auto& swipe = stage.GetSceneObject().AddComponent<Infrastructure::Mobile::SwipeGesture>();
    screen.preview = Characters::BuildKoala(stage.GetSceneObject(), "Koala", {0, 0}, PreviewHeight, false);
    auto& previous = Arrow(canvas, "PreviousButton", -ArrowX, false);
    auto& next = Arrow(canvas, "NextButton", ArrowX, true);
    // One handler for arrows and swipes, so both change the item in the same way and redraw
    // afterwards. Each subscription holds its own copy.
    const auto step = [self](bool forward) {
        if (!self) return;
        if (forward) self->browser->Next();
        else self->browser->Previous();
        self->Refresh();
    };
    previous.OnClickAsObservable().Subscribe([step](const Engine::Unit&) { step(false); }).AddTo(previous.GetSceneObject());
    next.OnClickAsObservable().Subscribe([step](const Engine::Unit&) { step(true); }).AddTo(next.GetSceneObject());
    // A swipe to the left brings the next item in from the right.
    swipe.OnSwipeLeft().Subscribe([step](const Engine::Unit&) { step(true); }).AddTo(canvas);
    swipe.OnSwipeRight().Subscribe([step](const Engine::Unit&) { step(false); }).AddTo(canvas);

    auto& action = UI::CreateKitButton(canvas, "ActionButton", " ", ActionAt, ActionSize, KitButton::Main,
                                       palette.TypeSize("button"));
    // Placed from the button's left edge: -310 + 70 = -240, which leaves 30 between the edge and
    // the 80 wide coin. Refresh hides it unless the item can be bought.
    auto& price = Engine::Ui::CreateImage(action.GetSceneObject(), "Coin", {-ActionSize.x / 2 + 70, 4}, {80, 80});
    price.SetSprite(Pictures::FromSet("coins/coin.svg"));
    price.raycastTarget = false;
    screen.action = &action;
    screen.actionCoin = &price;
    action.OnClickAsObservable()
        .Subscribe([self](const Engine::Unit&) {
            if (self) self->Press();
        })
        .AddTo(action.GetSceneObject());

    auto& back = UI::CreateKitButton(canvas, "BackButton", "", {-840, 440}, {150, 150}, KitButton::Back, 0.0f);
    auto& load = back.GetSceneObject().AddComponent<Multiplication::Scenes::LoadSceneButton>();
    // The back button uses the shared loader to reach the map; the back key below names the same
    // scene, so keep the two alike.
    load.sceneLoader = assets.sceneLoader;
    load.sceneToLoad = MapSceneName;
    canvas.AddComponent<BackKeyLoadsScene>().sceneName = MapSceneName;
    // Must come last: Refresh skips widgets that are not set yet, so an earlier call would leave
    // the action button and the marker as they were created.
    screen.Refresh();
}

} // namespace

// Makes the private Build reachable under the scene's name.
void RegisterInventoryScene() { Engine::SceneManager::Register(InventorySceneName, Build); }

} // namespace Hollowpine::Game
