#include "Multiplication/App/Statistics/PlayTime.h"

#include "Engine/Storage/IPreferenceStore.h"

#include <cmath>
#include <string>

namespace Hollowpine::Multiplication::App::Statistics {
namespace {

// The part of a second not yet stored, so that many short levels still add up.
double pending = 0.0;

} // namespace

std::int64_t PlayTime::TotalSeconds() {
    const std::string stored = Engine::Preferences::Current().GetString(Key);
    try {
        const long long value = std::stoll(stored);
        return value > 0 ? value : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

void PlayTime::Add(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return;
    pending += seconds;
    const double whole = std::floor(pending);
    if (whole < 1) return;
    pending -= whole;
    Engine::Preferences::Current().SetString(Key, std::to_string(TotalSeconds() + static_cast<std::int64_t>(whole)));
}

} // namespace Hollowpine::Multiplication::App::Statistics
