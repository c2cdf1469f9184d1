#pragma once
// The static access point to everything the game remembers about the player. Each
// member is created on its first read and then kept for the whole run.
#include "Engine/Reactive/ReactiveProperty.h"
#include "Multiplication/App/Player/GameNumbersFormat.h"
#include "Multiplication/App/Player/ISelectedLocale.h"
#include "Multiplication/App/Problems/Configuration/ISectionConfiguration.h"
#include "Multiplication/App/Problems/Configuration/TextResources.h"
#include "Multiplication/App/Problems/GameMode.h"
#include "Multiplication/App/UI/CustomMode/CustomModeState.h"
#include "Multiplication/Player/LevelsProgressState.h"
#include "Multiplication/Player/PlayerStatistics.h"

#include <functional>
#include <memory>

namespace Hollowpine::Multiplication::App::Player {

class GameState {
public:
    static constexpr const char* GameModeKey = "GameState.GameMode";
    static constexpr const char* NumbersFormatKey = "GameState.NumbersFormat";

    using SectionConfigurationPointer = std::shared_ptr<App::Problems::Configuration::ISectionConfiguration>;

    // Read from "GameState.GameMode" (default x12); every new value is written back.
    [[nodiscard]] static Engine::ReactiveProperty<GameMode>& Mode();
    // Read from "GameState.NumbersFormat" (default Normal); every new value is written
    // back and switches the Eastern Arabic digits on exactly for EastArabic. It starts
    // Normal (the store untouched) when the selected locale is not "ar"; a newly selected
    // locale other than "ar" sets it, and the stored choice, to Normal.
    [[nodiscard]] static Engine::ReactiveProperty<GameNumbersFormat>& NumbersFormat();
    // The selected locale is "ar" or "he" (false while no localization is connected).
    [[nodiscard]] static bool IsRTLLanguage();
    [[nodiscard]] static Multiplication::Player::LevelsProgressState& Progress();
    // The configuration of the current mode, loaded again whenever Mode changes. A
    // configuration that fails to load fails the read here, or the write to Mode.
    [[nodiscard]] static Engine::ReadOnlyReactiveProperty<SectionConfigurationPointer> SectionsConfiguration();
    [[nodiscard]] static std::shared_ptr<Multiplication::Player::PlayerStatistics> Statistics();
    [[nodiscard]] static std::shared_ptr<UI::CustomMode::CustomModeState> CustomModeSettings();

    // Wiring done once at start-up.
    static void UseLocalization(std::shared_ptr<ISelectedLocale> localization);
    static void UseEastArabicNumbersSwitch(std::function<void(bool)> setUseEastArabicNumbers);
    static void UseTextResourceReader(App::Problems::Configuration::TextResourceReader reader);

    // Drops every member so that the next read loads it again from the current store
    // (tests, and after player data was imported). The wiring above stays.
    static void ForgetAll();
};

} // namespace Hollowpine::Multiplication::App::Player
