#include "Multiplication/App/Map/Map.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Infrastructure/Mobile/SwipeGesture.h"
#include "Multiplication/App/Map/MapPoint.h"
#include "Multiplication/App/Map/MapSection.h"
#include "Multiplication/App/Player/GameState.h"

namespace Hollowpine::Multiplication::App::Map {
namespace {

void Place(MapSection& section, float x) {
    if (auto* rect = section.GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition({x, 0});
}

} // namespace

int Map::SelectedIndex() const { return selectedSectionIndex ? selectedSectionIndex->Value() : -1; }

void Map::SetSelectedIndex(int index) const {
    if (selectedSectionIndex) selectedSectionIndex->SetValue(index);
}

// Null when no index variable is set, the index is out of range or the entry is empty.
MapSection* Map::SelectedSection() const {
    const int index = SelectedIndex();
    if (index < 0 || index >= static_cast<int>(sections.size())) return nullptr;
    return sections[static_cast<std::size_t>(index)].Get();
}

float Map::NextSide() {
    // Right-to-left readers turn the places like the pages of their books: the next
    // place lies to the left.
    return Player::GameState::IsRTLLanguage() ? -1.0f : 1.0f;
}

int Map::IndexToOpen(int lastShown, int activeIndex, int count, const MapProgress& progress) {
    // The place the child looked at last in this run (a child who went back to replay an
    // old place comes back to it); the place reached at first, and where a win is shown.
    const bool known = lastShown >= 0 && lastShown < count;
    const bool winToShow = progress.Walks() || progress.SectionChanged();
    if (activeIndex >= 0 && activeIndex < count && (!known || winToShow)) return activeIndex;
    return known ? lastShown : 0;
}

// The first match wins and empty entries are skipped; -1 means that no section has this id.
int Map::IndexOfSection(int sectionId) const {
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (sections[i] && sections[i]->sectionId == sectionId) return static_cast<int>(i);
    return -1;
}

void Map::OnActivate() {
    subscriptions.Add(swiping.Subscribe([this](bool) { UpdateCanSwipe(); }));
    if (rightButton)
        subscriptions.Add(
            rightButton->OnClickAsObservable().Subscribe([this](const Engine::Unit&) { ShowNext().Forget(); }));
    if (leftButton)
        subscriptions.Add(
            leftButton->OnClickAsObservable().Subscribe([this](const Engine::Unit&) { ShowPrevious().Forget(); }));
    if (swipeArea) {
        // A swipe to the left pulls in the place on the right, like turning a page (the
        // next one, or for right-to-left readers the one before).
        subscriptions.Add(swipeArea->OnSwipeLeft().Subscribe([this](const Engine::Unit&) {
            (NextSide() > 0 ? ShowNext() : ShowPrevious()).Forget();
        }));
        subscriptions.Add(swipeArea->OnSwipeRight().Subscribe([this](const Engine::Unit&) {
            (NextSide() > 0 ? ShowPrevious() : ShowNext()).Forget();
        }));
    }
    if (!started) {
        started = true;
        Begin().Forget();
    }
}

Engine::Task<void> Map::Begin() {
    swiping.SetValue(true);
    try {
        co_await InitializeSections();
    } catch (const Engine::OperationCanceledException&) {
        // The scene was left during the slide or the walk.
    }
    // Swipe clears the flag itself, but an opening with a walk or without motion relies on this
    // line to free the arrows.
    swiping.SetValue(false);
}

Engine::Task<void> Map::InitializeSections() {
    const Engine::Ref<Map> self(this);
    const int activeIndex = IndexOfSection(progress.active.SectionId());
    if (stillIndex >= 0 && stillIndex < static_cast<int>(sections.size())) {
        for (const auto& section : sections)
            if (section) section->GetSceneObject().SetActive(false);
        SetSelectedIndex(stillIndex);
        if (auto* shown = SelectedSection()) shown->GetSceneObject().SetActive(true);
        co_return;
    }
    SetSelectedIndex(IndexToOpen(SelectedIndex(), activeIndex, static_cast<int>(sections.size()), progress));
    const int previousIndex = IndexOfSection(progress.previous.SectionId());
    const bool slides = progress.SectionChanged() && previousIndex >= 0 && activeIndex >= 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (!sections[i]) continue;
        // Every place is set up before one is shown: the hidden ones have no first frame.
        sections[i]->progress = progress;
        sections[i]->Initialize();
        sections[i]->GetSceneObject().SetActive(false);
    }
    auto* active = activeIndex >= 0 ? sections[static_cast<std::size_t>(activeIndex)].Get() : nullptr;
    if (slides) {
        SetSelectedIndex(previousIndex);
        if (auto* shown = SelectedSection()) shown->GetSceneObject().SetActive(true);
        co_await Swipe(previousIndex, activeIndex);
    } else if (auto* shown = SelectedSection()) {
        shown->GetSceneObject().SetActive(true);
        if (active && progress.Walks()) {
            auto* from = active->PointFor(progress.previous.LevelId());
            auto* to = active->PointFor(progress.active.LevelId());
            if (from) active->PlacePointerOn(*from);
            co_await active->MovePointerToActiveMapPoint(from, to);
        }
    }
    if (!self) co_return;
    if (active)
        if (auto* point = active->PointFor(progress.active.LevelId())) active->PlacePointerOn(*point);
    if (onProgressShown) onProgressShown();
}

void Map::UpdateCanSwipe() {
    const int index = SelectedIndex();
    // With 3 sections and index 2, 3 < 3 is false, so there is no next place, while index 1 is
    // there to go back to.
    canSwipeLeft.SetValue(index + 1 < static_cast<int>(sections.size()) && !swiping.Value());
    canSwipeRight.SetValue(index - 1 >= 0 && !swiping.Value());
    // An arrow shows only where there is a place to go to; it takes no tap during a slide.
    if (rightButton) {
        rightButton->GetSceneObject().SetActive(index + 1 < static_cast<int>(sections.size()));
        rightButton->SetInteractable(canSwipeLeft.Value());
    }
    if (leftButton) {
        leftButton->GetSceneObject().SetActive(index > 0);
        leftButton->SetInteractable(canSwipeRight.Value());
    }
}

Engine::Task<void> Map::ShowNext() {
    if (!canSwipeLeft.Value()) co_return;
    co_await Swipe(SelectedIndex(), SelectedIndex() + 1);
}

Engine::Task<void> Map::ShowPrevious() {
    if (!canSwipeRight.Value()) co_return;
    co_await Swipe(SelectedIndex(), SelectedIndex() - 1);
}

Engine::Task<void> Map::Swipe(int currentIndex, int newIndex) {
    const int count = static_cast<int>(sections.size());
    if (currentIndex < 0 || currentIndex >= count || newIndex < 0 || newIndex >= count) co_return;
    const Engine::Ref<Map> self(this);
    const Engine::Ref<MapSection> current = sections[static_cast<std::size_t>(currentIndex)];
    const Engine::Ref<MapSection> next = sections[static_cast<std::size_t>(newIndex)];
    if (!current || !next) co_return;
    swiping.SetValue(true);
    struct EndSwiping {
        Engine::Ref<Map> map;
        ~EndSwiping() {
            if (map) map->swiping.SetValue(false);
        }
    } end{self};
    // The new place comes in from the side it lies on while the shown one leaves.
    const float direction = (newIndex > currentIndex ? 1.0f : -1.0f) * NextSide();
    Place(*next, direction * SlideDistance);
    next->GetSceneObject().SetActive(true);
    auto leaving = Engine::Tweens::MoveLocal(current->GetSceneObject().GetTransform(),
                                             {-direction * SlideDistance, 0, 0}, SlideSeconds);
    auto coming = Engine::Tweens::MoveLocal(next->GetSceneObject().GetTransform(), {0, 0, 0}, SlideSeconds);
    leaving->SetEase(Engine::Ease::InOutQuad);
    coming->SetEase(Engine::Ease::InOutQuad);
    co_await Engine::Tweens::Await(coming);
    if (!self) co_return;
    if (current) {
        current->GetSceneObject().SetActive(false);
        Place(*current, 0);
    }
    SetSelectedIndex(newIndex);
}

} // namespace Hollowpine::Multiplication::App::Map
