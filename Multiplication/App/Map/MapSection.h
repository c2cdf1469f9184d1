#pragma once
// One place of the map: its road, its points in road order and the koala's marker. The
// section of the active level shows the marker on the active point (after walking it
// there along the road from the point finished last); the other sections hide it.
#include "Engine/Async/Task.h"
#include "Engine/Core/Object.h"
#include "Engine/Spline/SplinePath.h"
#include "Infrastructure/InitializableBehaviour.h"
#include "Multiplication/App/Map/MapProgress.h"

#include <memory>
#include <vector>

namespace Engine {
class RectTransform;
}
namespace Hollowpine::Infrastructure::Characters::Movement {
class SplinePositionConstraint2D;
}

namespace Hollowpine::Multiplication::App::Map {

class MapPoint;

// Set up once with the progress to show: on its first frame, or earlier by the map,
// which sets up every place before it shows one (a hidden place has no first frame).
class MapSection : public Infrastructure::InitializableBehaviour {
  public:
    // Long enough for a few steps of the koala's walk.
    static constexpr float WalkSeconds = 1.2f;

    // Editor fields. The road's points are in the section's own canvas units, where the
    // points and the marker are placed too.
    int sectionId = 1;
    std::shared_ptr<const Engine::SplinePath> road;
    std::vector<Engine::Ref<MapPoint>> mapPoints;
    Engine::Ref<Engine::RectTransform> pointer;
    // The progress the section shows once it is set up.
    MapProgress progress;
    // When set, the marker is kept on the road by this constraint, and placing or walking
    // it moves the constraint's fraction of the road.
    Engine::Ref<Infrastructure::Characters::Movement::SplinePositionConstraint2D> roadConstraint;

    // The point of a level of this section; null when the section has none.
    [[nodiscard]] MapPoint* PointFor(int levelId) const;

    // Gives every point its state for the progress and shows the marker only in the
    // active level's section, on the active point.
    void ShowProgress(const MapProgress& progress);

    // Waits a frame, then moves the marker along the road from the previous point to the
    // current one in WalkSeconds; completes at once when they are the same point.
    Engine::Task<void> MovePointerToActiveMapPoint(MapPoint* previousActive, MapPoint* currentActive);
    // Puts the marker exactly on the point.
    void PlacePointerOn(const MapPoint& point) const;

  protected:
    void OnInitialize() override { ShowProgress(progress); }
};

} // namespace Hollowpine::Multiplication::App::Map
