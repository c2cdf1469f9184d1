#pragma once
// What the game state needs of the localization: the selected locale's code ("ar",
// "en", ...) and a notification carrying the new code whenever it changes.
#include "Engine/Reactive/Observable.h"

#include <string>

namespace Hollowpine::Multiplication::App::Player {

class ISelectedLocale {
public:
    virtual ~ISelectedLocale() = default;
    [[nodiscard]] virtual std::string SelectedLocaleCode() const = 0;
    [[nodiscard]] virtual Engine::Observable<std::string> SelectedLocaleChanged() const = 0;
};

} // namespace Hollowpine::Multiplication::App::Player
