/*
 * Turns the player's progress into a number of completed sections and brings the album in line
 * with it at each activation. That one number drives both the photos and the ticks in the list.
 * The created photos are remembered between activations, so a later one only adds what is missing
 * or removes the surplus from the end.
 */
#include "Multiplication/Scenes/PhotoAlbum/PhotoAlbum.h"

#include "Engine/Core/ComponentSystem.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/ScrollList.h"
#include "Engine/UI/Text.h"
#include "Multiplication/App/Help/SettingsHelpActionStatusVariable.h"
#include "Multiplication/App/Player/GameState.h"
#include "Multiplication/App/Problems/Configuration/ISectionConfiguration.h"
#include "Multiplication/Scenes/PhotoAlbum/ItemsListCheckbox.h"

#include <algorithm>
#include <string>

namespace Hollowpine::Multiplication::Scenes::PhotoAlbum {

using App::Help::HelpActionStatus;

int PhotoAlbum::CompletedSections(int activeSectionId, int activeLevelId,
                                  const App::Problems::Configuration::ISectionConfiguration* configuration) {
    // Section ids count from 1, so active section 3 means 2 completed. With 5 sections and 10
    // levels in the last, section 5 at level 9 gives 4, and at level 10 the check below raises it
    // to 5.
    int completed = activeSectionId - 1;
    if (configuration) {
        const int sections = configuration->NumberOfSections();
        // Progress has no level after the last one: once it is the active level, the
        // last section counts as completed too.
        if (sections > 0 && activeSectionId == sections &&
            activeLevelId == configuration->NumberOfLevelsFor(sections - 1))
            completed = activeSectionId;
        // Progress made in a mode with more sections cannot earn photos this one lacks.
        completed = std::min(completed, sections);
    }
    // An active section id of 0 would give -1; callers can rely on a count that is never negative.
    return std::max(completed, 0);
}

std::vector<Engine::SceneObject*> PhotoAlbum::CreatedPhotos() const {
    std::vector<Engine::SceneObject*> alive;
    for (const auto& photo : createdPhotos_)
        if (auto* object = photo.Get()) alive.push_back(object);
    return alive;
}

void PhotoAlbum::OnActivate() {
    const auto& progress = App::Player::GameState::Progress();
    const auto configuration = App::Player::GameState::SectionsConfiguration().Value();
    const int completed = CompletedSections(progress.ActiveSectionId(), progress.ActiveLevelId(), configuration.get());
    ShowPhotos(completed);
    TickSections(completed);
    OpenOnSecondPageOnce();
}

void PhotoAlbum::ShowPhotos(int completedSections) {
    // References to destroyed photos go first, because the size of this list serves below both as
    // the number of photos present and as the index of the next one to create.
    std::erase_if(createdPhotos_, [](const Engine::Ref<Engine::SceneObject>& photo) { return !photo; });
    // Only reachable if the progress went back while the scene stayed loaded.
    while (static_cast<int>(createdPhotos_.size()) > completedSections) {
        Engine::Destroy(createdPhotos_.back().Get());
        createdPhotos_.pop_back();
    }
    Engine::SceneObject* parent = content.Get();
    if (!parent || !photoTemplate) return;
    for (int i = static_cast<int>(createdPhotos_.size()); i < completedSections; ++i) {
        // With 3 sprites and 5 completed sections, three photos are made and the loop ends at i =
        // 3 with one warning, for section 4; section 5 is not tried.
        if (i >= static_cast<int>(photos.size())) {
            Engine::Log::Warning("[PhotoAlbum]: no photo for section " + std::to_string(i + 1));
            break;
        }
        Engine::SceneObject& photo = photoTemplate(*parent);
        if (auto* image = photo.GetComponentInChildren<Engine::Image>(true)) image->sprite = photos[i];
        createdPhotos_.emplace_back(&photo);
    }
}

void PhotoAlbum::TickSections(int completedSections) const {
    const Engine::SceneObject* list = monstersList.Get();
    if (!list) return;
    const Engine::Color color = Engine::Color::FromHex(CompletedSectionTextColor);
    // Child i belongs to section i + 1. The smaller of the two counts is the limit, so a list with
    // fewer entries than completed sections is never read past its end.
    for (int i = 0; i < std::min(completedSections, list->ChildCount()); ++i) {
        const Engine::SceneObject* section = list->GetChild(i);
        if (auto* checkbox = section->GetComponentInChildren<ItemsListCheckbox>(true))
            checkbox->GetSceneObject().SetActive(true);
        if (auto* text = section->GetComponentInChildren<Engine::Text>()) text->color = color;
    }
}

void PhotoAlbum::OpenOnSecondPageOnce() const {
    if (!state || state->Value() != HelpActionStatus::ShouldBeShown) return;
    if (auto* list = scrollList.Get()) {
        // Pages count from 0, so 1 is the second page.
        list->startingPage = 1;
        // A list that has already had its first frame no longer reads its starting page.
        if (list->HasStarted()) list->SetPage(1, false);
    }
    // Moving the state on is what makes this happen once: the check at the top returns at later
    // activations unless the state is set to ShouldBeShown again.
    state->SetValue(HelpActionStatus::ReviewedByUser);
}

} // namespace Hollowpine::Multiplication::Scenes::PhotoAlbum
