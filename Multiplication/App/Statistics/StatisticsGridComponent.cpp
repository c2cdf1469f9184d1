/*
 * Shows the selected statistics tab as a table of texts. Activation picks a tab from the toggle
 * group, collects the text cells from the children and then subscribes FillCells to selectedTab.
 * From then on Update polls the toggles, and a different tab refills the table through that
 * subscription.
 */
#include "Multiplication/App/Statistics/StatisticsGridComponent.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Multiplication/App/Statistics/StatisticsGridRow.h"
#include "Multiplication/Player/StatisticsData.h"

namespace Hollowpine::Multiplication::App::Statistics {

using Multiplication::Player::StatisticsData;

Engine::Ref<StatisticsTab> StatisticsGridComponent::TabOfFirstActiveToggle() const {
    if (!group) return {};
    auto* toggle = group->GetFirstActiveToggle();
    if (!toggle) return {};
    return Engine::Ref<StatisticsTab>(toggle->GetSceneObject().GetComponent<StatisticsTab>());
}

void StatisticsGridComponent::CollectCells() {
    cells.assign(StatisticsData::Size, {});
    int row = 0;
    const auto& self = GetSceneObject();
    for (int child = 0; child < self.ChildCount() && row < StatisticsData::Dimension; ++child) {
        const auto* rowObject = self.GetChild(child);
        if (!rowObject || !rowObject->GetComponent<StatisticsGridRow>()) continue;
        int column = -1; // the first text is the row's header
        for (int inner = 0; inner < rowObject->ChildCount() && column < StatisticsData::Dimension; ++inner) {
            auto* text = rowObject->GetChild(inner)->GetComponent<Engine::Text>();
            if (!text) continue;
            if (column >= 0)
                cells[static_cast<std::size_t>(StatisticsData::IndexOf(row, column))] = Engine::Ref<Engine::Text>(text);
            // Only texts advance the column: the header moves it from -1 to 0, so the next text
            // becomes cell 0, and the loop ends once 13 cells are taken.
            ++column;
        }
        ++row;
    }
}

void StatisticsGridComponent::FillCells() {
    const auto tab = selectedTab.Value();
    for (int index = 0; index < static_cast<int>(cells.size()); ++index) {
        auto& cell = cells[static_cast<std::size_t>(index)];
        if (!cell) continue;
        // With no tab selected the cells are emptied instead of keeping old values.
        cell->SetText(tab ? tab->GetCellValueAt(index) : std::string());
    }
}

void StatisticsGridComponent::OnActivate() {
    if (auto tab = TabOfFirstActiveToggle()) selectedTab.SetValue(tab);
    CollectCells();
    // Subscribed after CollectCells, because FillCells writes only to the cells found by then.
    selectedTab.Subscribe([this](const Engine::Ref<StatisticsTab>&) { FillCells(); }).AddTo(subscriptions);
}

void StatisticsGridComponent::Update() {
    if (!IsActivated()) return;
    // A toggle that carries no tab (another view of the same screen) leaves the grid as it is.
    auto tab = TabOfFirstActiveToggle();
    // Setting the property only for a different tab keeps the 169 texts from being rewritten every
    // frame.
    if (tab && !(tab == selectedTab.Value())) selectedTab.SetValue(tab);
}

} // namespace Hollowpine::Multiplication::App::Statistics
