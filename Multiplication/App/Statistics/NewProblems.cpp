/*
 * Fills one of two layouts with the facts in problems and leaves the other hidden. Start hides
 * both first, so leaving early because isActive is off or the list is empty shows neither. ShowOne
 * and ShowSeveral find their places through the marker components and pass each item's object to
 * ShowFact. Mirroring runs last, on the chosen layout alone.
 */
#include "Multiplication/App/Statistics/NewProblems.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Timeline/TimelinePlayer.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/RightToLeftText.h"
#include "Infrastructure/Timeline/Tweens/RotationTransformTweenTrack.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/Statistics/NewProblemMarkers.h"

#include <string>

namespace Hollowpine::Multiplication::App::Statistics {
namespace {

// A path that leads nowhere, or to an object without a Text, is skipped, so an item may lack some
// of the parts.
void SetTextAt(Engine::SceneObject& item, const char* path, const std::string& value) {
    auto* object = item.Find(path);
    if (!object) return;
    if (auto* text = object->GetComponent<Engine::Text>()) text->SetText(value);
}

// Sets x to -1 instead of negating it, so a second call on the same object leaves it mirrored.
void FlipX(Engine::SceneObject& object) {
    auto& transform = object.GetTransform();
    auto scale = transform.LocalScale();
    scale.x = -1;
    transform.SetLocalScale(scale);
}

} // namespace

void NewProblems::ShowFact(Engine::SceneObject& item, const Fact& fact) {
    SetTextAt(item, "TextLayout/Numbers/Number1Part", std::to_string(fact[0]));
    SetTextAt(item, "TextLayout/Numbers/SignPart", "×");
    SetTextAt(item, "TextLayout/Numbers/Number2Part", std::to_string(fact[1]));
    SetTextAt(item, "TextLayout/EqualsPart", "=");
    SetTextAt(item, "TextLayout/AnswerPart", std::to_string(fact[2]));
}

void NewProblems::Start() {
    if (!newProblemsLayout || !newOneProblemLayout) return;
    newProblemsLayout->SetActive(false);
    newOneProblemLayout->SetActive(false);
    if (!isActive || problems.empty()) return;
    // Set for a single fact as well; ShowOne then sets rememberNewFactTitle too when that fact is
    // a square.
    if (rememberNewFactsTitle) rememberNewFactsTitle->Set();
    auto& layout = problems.size() == 1 ? *newOneProblemLayout : *newProblemsLayout;
    if (problems.size() == 1) ShowOne(layout);
    else ShowSeveral(layout);
    if (App::Player::GameState::NumbersFormat().Value() == App::Player::GameNumbersFormat::EastArabic)
        MirrorForEastArabicNumbers(layout);
}

void NewProblems::ShowOne(Engine::SceneObject& layout) {
    layout.SetActive(true);
    const auto columns = layout.GetComponentsInChildren<NewProblemColumn>(true);
    if (columns.empty()) return;
    // Only the first column is filled, even if the layout holds more.
    const auto items = columns.front()->GetSceneObject().GetComponentsInChildren<NewProblemItem>(true);
    const Fact& fact = problems.front();
    if (fact[0] != fact[1]) {
        for (auto* item : items) ShowFact(item->GetSceneObject(), fact);
        return;
    }
    if (rememberNewFactTitle) rememberNewFactTitle->Set();
    if (!items.empty()) ShowFact(items[0]->GetSceneObject(), fact);
    // For 7 × 7 the first item shows the fact and the second is hidden, since swapped operands
    // would read the same. Items after the second are left as they are.
    if (items.size() > 1) items[1]->GetSceneObject().SetActive(false);
}

void NewProblems::ShowSeveral(Engine::SceneObject& layout) {
    layout.SetActive(true);
    const auto rows = layout.GetComponentsInChildren<NewProblemRow>(true);
    // With 3 facts and 5 rows, the rows at index 3 and 4 are hidden here. With more facts than
    // rows, the loop below stops at the last row and the remaining facts are not shown.
    for (std::size_t row = problems.size(); row < rows.size(); ++row) rows[row]->GetSceneObject().SetActive(false);
    for (std::size_t index = 0; index < problems.size() && index < rows.size(); ++index) {
        auto& row = rows[index]->GetSceneObject();
        const Fact& fact = problems[index];
        const auto items = row.GetComponentsInChildren<NewProblemItem>(true);
        if (fact[0] != fact[1]) {
            for (auto* item : items) ShowFact(item->GetSceneObject(), fact);
        } else if (!items.empty()) {
            ShowFact(items[0]->GetSceneObject(), fact);
        }
        row.SetActive(true);
    }
}

void NewProblems::MirrorForEastArabicNumbers(Engine::SceneObject& layout) {
    FlipX(layout);
    // Mirrored twice, the texts read forwards again.
    for (auto* text : layout.GetComponentsInChildren<Engine::RightToLeftText>(true)) FlipX(text->GetSceneObject());
    for (auto* player : layout.GetComponentsInChildren<Engine::TimelinePlayer>(true)) {
        const auto& timeline = player->Timeline();
        if (!timeline) continue;
        for (const auto& track : timeline->Tracks()) {
            for (auto& clip : track->Clips()) {
                // Clips of other kinds fail the cast and are left alone. The flag is set on the
                // asset itself, so everything that holds the same asset sees it.
                if (auto rotation = std::dynamic_pointer_cast<Timeline::Tweens::RotationTransformTweenClip>(clip.asset))
                    rotation->settings.isInRevertedXAxis = true;
            }
        }
    }
}

} // namespace Hollowpine::Multiplication::App::Statistics
