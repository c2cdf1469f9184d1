/*
 * Fills the heat map cells, their labels and the practice rows from a FactsOverview. OnActivate
 * builds a new overview from the current statistics and hands it to Show, which writes every
 * assigned field, so nothing from an earlier showing remains in them.
 */
#include "Multiplication/App/Statistics/HeatMap.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RightToLeftText.h"
#include "Engine/UI/Text.h"
#include "Multiplication/App/Player/GameState.h"

namespace Hollowpine::Multiplication::App::Statistics {

std::string HeatMap::FactText(int multiplier1, int multiplier2) {
    return std::to_string(multiplier1) + " × " + std::to_string(multiplier2) + " = " +
           std::to_string(multiplier1 * multiplier2);
}

void HeatMap::Show(const FactsOverview& overview) {
    for (std::size_t index = 0; index < overview.facts.size(); ++index) {
        const auto& fact = overview.facts[index];
        // Cells and labels are matched to facts by position; short lists and unassigned entries
        // are skipped.
        if (index < cells.size() && cells[index]) cells[index]->color = fact.shown ? fact.colour : emptyCellColour;
        if (index < labels.size() && labels[index])
            labels[index]->SetText(fact.shown ? std::to_string(fact.errorPercentage) : std::string());
    }
    for (std::size_t row = 0; row < practiseRows.size(); ++row) {
        auto& text = practiseRows[row];
        if (!text) continue;
        const bool used = row < overview.toPractise.size();
        // Rows beyond the list are hidden, since their old text is not cleared.
        text->GetSceneObject().SetActive(used);
        if (!used) continue;
        const auto& fact = overview.facts[static_cast<std::size_t>(overview.toPractise[row])];
        // With Western digits an equation reads left to right in every language; with
        // Eastern Arabic digits it runs right to left with its language.
        if (auto* field = dynamic_cast<Engine::RightToLeftText*>(text.Get())) {
            // With Eastern Arabic digits the direction is left to the selected locale; otherwise
            // that switch is turned off and left to right is forced.
            const bool forwards = App::Player::GameState::NumbersFormat().Value() != App::Player::GameNumbersFormat::EastArabic;
            field->switchRTLModeBaseOnSelectedLocale = !forwards;
            if (forwards) field->rightToLeft = false;
        }
        text->SetText(FactText(fact.multiplier1, fact.multiplier2));
    }
    if (nothingToPractise) nothingToPractise->SetActive(overview.toPractise.empty());
}

void HeatMap::OnActivate() {
    const auto statistics = App::Player::GameState::Statistics();
    if (!statistics) return;
    // The number of rows limits the list, so each fact chosen has a row.
    Show(FactsOverview::From(statistics->Items(), Infrastructure::DateTime::Now(), practiseRows.size()));
}

} // namespace Hollowpine::Multiplication::App::Statistics
