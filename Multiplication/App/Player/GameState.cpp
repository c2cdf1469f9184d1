/*
 * Creates the player's settings, progress, statistics and section configuration on first read and
 * keeps them in one Members object, apart from the Wiring that start-up connects. New values of
 * Mode and NumbersFormat reach the preference store through subscriptions made together with the
 * property. A new mode also reloads the section configuration once that has been read, and a
 * change of locale acts on the numbers format. ForgetAll empties Members, after which the same
 * reads build everything again.
 */
#include "Multiplication/App/Player/GameState.h"

#include "Engine/Reactive/Disposable.h"
#include "Engine/Storage/IPreferenceStore.h"
#include "Multiplication/App/Player/StoredEnumeration.h"
#include "Multiplication/App/Problems/Configuration/SectionConfigurationLoader.h"

#include <optional>

namespace Hollowpine::Multiplication::App::Player {
namespace {

using Problems::Configuration::SectionConfigurationLoader;
using Problems::Configuration::TextResourceReader;
using Problems::Configuration::TextResources;

// A null pointer means not read yet, and ForgetAll returns to that state. The subscriptions stand
// after the properties because members are destroyed in reverse order: the handlers go before the
// objects they write to.
struct Members {
    std::unique_ptr<Engine::ReactiveProperty<GameMode>> mode;
    std::unique_ptr<Engine::ReactiveProperty<GameNumbersFormat>> numbersFormat;
    std::unique_ptr<Multiplication::Player::LevelsProgressState> progress;
    std::unique_ptr<Engine::ReactiveProperty<GameState::SectionConfigurationPointer>> sectionsConfiguration;
    std::shared_ptr<Multiplication::Player::PlayerStatistics> statistics;
    std::shared_ptr<UI::CustomMode::CustomModeState> customModeSettings;
    Engine::CompositeDisposable subscriptions;
    // Kept apart from the other subscriptions so that connecting another localization can replace
    // it without ending the ones that write to the store.
    Engine::Disposable localeSubscription;
};

// Separate from Members so that ForgetAll can drop the player's data and leave these connections
// in place.
struct Wiring {
    std::shared_ptr<ISelectedLocale> localization;
    std::function<void(bool)> setUseEastArabicNumbers;
    TextResourceReader readText = TextResources::Read;
};

// A static inside the function is built on the first call, so it is ready even for code that runs
// during static initialization.
Members& State() {
    static Members members;
    return members;
}

Wiring& Wires() {
    static Wiring wiring;
    return wiring;
}

GameNumbersFormat StoredNumbersFormat() {
    return StoredEnumeration::Read("GameState", GameState::NumbersFormatKey, GameNumbersFormat::Normal,
                                   &TryParseGameNumbersFormat,
                                   [](GameNumbersFormat format) { return ToString(format); });
}

// Called from two sides, as either may come first: UseLocalization, when the property may not
// exist yet, and NumbersFormat, when no localization may be connected. The subscription is made
// once both are there. The old one is disposed first, so a replaced localization no longer has a
// say.
void SubscribeToLocaleChanges() {
    auto& state = State();
    state.localeSubscription.Dispose();
    const auto& localization = Wires().localization;
    if (!localization || !state.numbersFormat) return;
    state.localeSubscription = localization->SelectedLocaleChanged().Subscribe([](const std::string& code) {
        if (code == "ar") {
            // Back in Arabic: the stored choice applies again.
            GameState::NumbersFormat().SetValue(StoredNumbersFormat());
            return;
        }
        GameState::NumbersFormat().SetValue(GameNumbersFormat::Normal);
        // A choice kept aside while another language ran (the value was Western already)
        // ends with the change of language too.
        auto& store = Engine::Preferences::Current();
        // Example: the store holds EastArabic and the run starts in "en", so the property is
        // Normal. A change to "fr" sets Normal again, which is no new value and writes nothing;
        // this step then overwrites the stored name. The HasKey test keeps an entry that was never
        // written from being created.
        if (store.HasKey(GameState::NumbersFormatKey) &&
            store.GetString(GameState::NumbersFormatKey) != ToString(GameNumbersFormat::Normal))
            store.SetString(GameState::NumbersFormatKey, std::string(ToString(GameNumbersFormat::Normal)));
    });
}

} // namespace

Engine::ReactiveProperty<GameMode>& GameState::Mode() {
    auto& state = State();
    if (!state.mode) {
        const auto initial =
            StoredEnumeration::Read("GameState", GameModeKey, GameMode::x12, &TryParseGameMode,
                                    [](GameMode mode) { return Multiplication::ToString(mode); });
        state.mode = std::make_unique<Engine::ReactiveProperty<GameMode>>(initial);
        // Skip the value delivered on subscription: only new values are written.
        state.subscriptions.Add(state.mode->AsObservable().Skip(1).Subscribe([](GameMode mode) {
            Engine::Preferences::Current().SetString(GameModeKey, std::string(Multiplication::ToString(mode)));
        }));
    }
    return *state.mode;
}

Engine::ReactiveProperty<GameNumbersFormat>& GameState::NumbersFormat() {
    auto& state = State();
    if (!state.numbersFormat) {
        // Reads the store even when the locale then overrides the result, so the recovery of a
        // broken stored name happens in any language.
        auto initial = StoredNumbersFormat();
        // Eastern Arabic digits are a choice for Arabic: a run in another language shows
        // Western digits and leaves the stored choice as it is.
        const auto& localization = Wires().localization;
        if (localization && localization->SelectedLocaleCode() != "ar") initial = GameNumbersFormat::Normal;
        state.numbersFormat = std::make_unique<Engine::ReactiveProperty<GameNumbersFormat>>(initial);
        state.subscriptions.Add(state.numbersFormat->AsObservable().Skip(1).Subscribe([](GameNumbersFormat format) {
            Engine::Preferences::Current().SetString(NumbersFormatKey, std::string(ToString(format)));
            // Looked up when a value arrives, not when subscribing, so a switch connected after
            // the property was created is used as well.
            if (const auto& setUseEastArabicNumbers = Wires().setUseEastArabicNumbers)
                setUseEastArabicNumbers(format == GameNumbersFormat::EastArabic);
        }));
        // Has to follow the assignment of numbersFormat: without the property
        // SubscribeToLocaleChanges returns without subscribing.
        SubscribeToLocaleChanges();
    }
    return *state.numbersFormat;
}

// Asks the localization on each call instead of keeping the answer, so it follows a change of
// language at once.
bool GameState::IsRTLLanguage() {
    const auto& localization = Wires().localization;
    if (!localization) return false;
    const auto code = localization->SelectedLocaleCode();
    return code == "ar" || code == "he";
}

Multiplication::Player::LevelsProgressState& GameState::Progress() {
    auto& state = State();
    if (!state.progress) state.progress = Multiplication::Player::LevelsProgressState::Load();
    return *state.progress;
}

Engine::ReadOnlyReactiveProperty<GameState::SectionConfigurationPointer> GameState::SectionsConfiguration() {
    auto& state = State();
    if (!state.sectionsConfiguration) {
        auto& mode = Mode();
        // Settings and reader are fetched anew on each load. A reader set later with
        // UseTextResourceReader is therefore used from the next load on, while a configuration
        // already loaded stays as it is.
        const auto load = [](GameMode value) {
            return SectionConfigurationLoader::LoadFor(value, CustomModeSettings(), Wires().readText);
        };
        // Built before it is kept, so a load that fails leaves nothing behind and the
        // next read tries again.
        auto property = std::make_unique<Engine::ReactiveProperty<SectionConfigurationPointer>>(load(mode.Value()));
        // The raw pointer stays valid when the unique_ptr is moved into the state below, because
        // the property itself does not move. It lasts until ForgetAll, which for this reason ends
        // the subscriptions first.
        auto* target = property.get();
        state.subscriptions.Add(mode.AsObservable().Skip(1).Subscribe(
            [target, load](GameMode value) { target->SetValue(load(value)); }));
        state.sectionsConfiguration = std::move(property);
    }
    return state.sectionsConfiguration->ToReadOnly();
}

// The pointer is shared: a caller that holds it across ForgetAll keeps the old object, while the
// next call here returns a newly loaded one. The same goes for CustomModeSettings.
std::shared_ptr<Multiplication::Player::PlayerStatistics> GameState::Statistics() {
    auto& state = State();
    if (!state.statistics) state.statistics = Multiplication::Player::PlayerStatistics::Load();
    return state.statistics;
}

std::shared_ptr<UI::CustomMode::CustomModeState> GameState::CustomModeSettings() {
    auto& state = State();
    if (!state.customModeSettings) state.customModeSettings = UI::CustomMode::CustomModeState::Load();
    return state.customModeSettings;
}

// Belongs before the first read of NumbersFormat. Once the property exists, this connects later
// changes of locale but does not check the present value against the locale selected now.
void GameState::UseLocalization(std::shared_ptr<ISelectedLocale> localization) {
    Wires().localization = std::move(localization);
    SubscribeToLocaleChanges();
}

void GameState::UseEastArabicNumbersSwitch(std::function<void(bool)> setUseEastArabicNumbers) {
    Wires().setUseEastArabicNumbers = std::move(setUseEastArabicNumbers);
}

void GameState::UseTextResourceReader(TextResourceReader reader) {
    // An empty reader restores the default one, so readText can be called without a test.
    Wires().readText = reader ? std::move(reader) : TextResourceReader(TextResources::Read);
}

// The order matters: subscriptions end before the objects they use are destroyed. The handler on
// Mode writes through a raw pointer into sectionsConfiguration, and the locale handler calls
// NumbersFormat, which would create the property again. References obtained earlier from Mode,
// NumbersFormat or Progress are invalid afterwards and must be fetched again.
void GameState::ForgetAll() {
    auto& state = State();
    state.localeSubscription.Dispose();
    state.localeSubscription = {};
    // Clears the container and keeps it, since the next reads add their subscriptions to the same
    // one.
    state.subscriptions.Clear();
    state.sectionsConfiguration.reset();
    state.mode.reset();
    state.numbersFormat.reset();
    state.progress.reset();
    state.statistics.reset();
    state.customModeSettings.reset();
}

} // namespace Hollowpine::Multiplication::App::Player
