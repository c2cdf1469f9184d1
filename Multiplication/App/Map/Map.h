#pragma once
// The map: one place at a time, with arrow buttons and swipes to the places before and
// after it. It opens on the place looked at last in this run (the place of the active
// level at first, and after a win); when a section has just been
// finished it first slides from that section's place to the new one, otherwise the
// koala walks from the point finished last to the active one. Either is shown once:
// the progress then forgets the level it came from.
#include "Engine/Async/Task.h"
#include "Engine/Core/Object.h"
#include "Engine/Reactive/ReactiveProperty.h"
#include "Infrastructure/ReactiveBaseComponent.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"
#include "Multiplication/App/Map/MapProgress.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class Button;
}
namespace Hollowpine::Infrastructure::Mobile {
class SwipeGesture;
}

namespace Hollowpine::Multiplication::App::Map {

class MapSection;

class Map : public Infrastructure::ReactiveBaseComponent {
  public:
    static constexpr float SlideSeconds = 0.6f;
    // How far a place moves in a slide: one canvas width.
    static constexpr float SlideDistance = 1920.0f;

    // Editor fields.
    std::vector<Engine::Ref<MapSection>> sections; // in display order
    Engine::Ref<Engine::Button> rightButton;
    Engine::Ref<Engine::Button> leftButton;
    Engine::Ref<Infrastructure::Mobile::SwipeGesture> swipeArea;
    // The index of the place shown; negative while none has been chosen.
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> selectedSectionIndex;
    // The progress to show (the builder clamps it to the running configuration).
    MapProgress progress;
    // When set (from 0), the map shows this place at once, without a walk or a slide.
    int stillIndex = -1;
    // Called once the walk or the slide of this visit has been shown.
    std::function<void()> onProgressShown;

    // A slide is running (and the start, until the first place is shown).
    [[nodiscard]] const Engine::IReadOnlyReactiveProperty<bool>& Swiping() const { return swiping; }
    [[nodiscard]] const Engine::IReadOnlyReactiveProperty<bool>& CanSwipeLeft() const { return canSwipeLeft; }
    [[nodiscard]] const Engine::IReadOnlyReactiveProperty<bool>& CanSwipeRight() const { return canSwipeRight; }
    [[nodiscard]] int SelectedIndex() const;
    // The place shown now; null before the start.
    [[nodiscard]] MapSection* SelectedSection() const;

    // The index of the place a map of `count` places opens on (and ends its start on),
    // given the index looked at last (negative for none) and the active place's index.
    [[nodiscard]] static int IndexToOpen(int lastShown, int activeIndex, int count, const MapProgress& progress);

    // The side the next place lies on: 1 for the right, -1 (right-to-left readers) for the left.
    [[nodiscard]] static float NextSide();

    // The slides to the place after and before the one shown; nothing while a slide runs
    // or at the last or first place.
    Engine::Task<void> ShowNext();
    Engine::Task<void> ShowPrevious();

  protected:
    void OnActivate() override;

  private:
    Engine::Task<void> Begin();
    Engine::Task<void> InitializeSections();
    Engine::Task<void> Swipe(int currentIndex, int newIndex);
    void UpdateCanSwipe();
    [[nodiscard]] int IndexOfSection(int sectionId) const;
    void SetSelectedIndex(int index) const;

    Engine::ReactiveProperty<bool> swiping{true};
    Engine::ReactiveProperty<bool> canSwipeLeft{false};
    Engine::ReactiveProperty<bool> canSwipeRight{false};
    bool started = false;
};

} // namespace Hollowpine::Multiplication::App::Map
