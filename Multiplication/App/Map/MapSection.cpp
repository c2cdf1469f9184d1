/*
 * Gives the points of one section their states and moves the marker along the road, either at once
 * or as a timed walk. Both ways work in fractions of the road: they go through the road constraint
 * when there is one, and otherwise write the marker's anchored position from the road's point.
 * Without a pointer or a road the marker is not moved.
 */
#include "Multiplication/App/Map/MapSection.h"

#include "Engine/Async/Awaitables.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/RectTransform.h"
#include "Infrastructure/Characters/Movement/SplinePositionConstraint2D.h"
#include "Multiplication/App/Map/MapPoint.h"

namespace Hollowpine::Multiplication::App::Map {

MapPoint* MapSection::PointFor(int levelId) const {
    // Empty entries are skipped, and the first match wins if two points share a level id.
    for (const auto& point : mapPoints)
        if (point && point->levelId == levelId) return point.Get();
    return nullptr;
}

void MapSection::ShowProgress(const MapProgress& progress) {
    for (const auto& point : mapPoints)
        if (point) point->SetState(progress.StateOf({sectionId, point->levelId}));
    // With level 2.3 active, section 2 shows the marker and looks up level 3, while section 1
    // hides its own. If no point has that level, the marker is shown where it already stands.
    const bool here = progress.active.SectionId() == sectionId;
    if (!pointer) return;
    pointer->GetSceneObject().SetActive(here);
    if (auto* active = here ? PointFor(progress.active.LevelId()) : nullptr) PlacePointerOn(*active);
}

void MapSection::PlacePointerOn(const MapPoint& point) const {
    if (!pointer || !road) return;
    if (auto* constraint = roadConstraint.Get()) {
        constraint->SetPercentage(point.roadPosition);
        constraint->Apply();
        return;
    }
    const auto at = road->EvaluatePosition(point.roadPosition);
    pointer->SetAnchoredPosition({at.x, at.y});
}

Engine::Task<void> MapSection::MovePointerToActiveMapPoint(MapPoint* previousActive, MapPoint* currentActive) {
    const Engine::Ref<MapPoint> from(previousActive);
    const Engine::Ref<MapPoint> to(currentActive);
    co_await Engine::NextFrame();
    // Tested after the wait, because a point can be destroyed during that frame.
    if (!from || !to || from.Get() == to.Get() || !pointer || !road) co_return;
    const Engine::Ref<Engine::RectTransform> marker = pointer;
    const auto constraint = roadConstraint;
    // The tween itself, for the fraction of the road it has reached at each step.
    auto self = std::make_shared<std::weak_ptr<Engine::PathTweener>>();
    // The tween owns this callback, so the callback holds the tween only weakly; a shared pointer
    // back would keep both alive for good. The weak pointer is filled once the tween exists.
    auto walk = std::make_shared<Engine::PathTweener>(
        road,
        [marker, constraint, self](const Engine::Vector3& at) {
            const auto tween = self->lock();
            if (auto* onRoad = constraint.Get(); onRoad && tween)
                onRoad->SetPercentage(tween->FractionAt(tween->EasedProgress(tween->Progress())));
            else if (marker)
                marker->SetAnchoredPosition({at.x, at.y});
        },
        from->roadPosition, to->roadPosition, WalkSeconds);
    *self = walk;
    const Engine::Ref<Engine::SceneObject> owner(&pointer->GetSceneObject());
    walk->SetLink([owner] { return static_cast<bool>(owner); }).SetTarget(&pointer->GetSceneObject().GetTransform());
    co_await Engine::Tweens::Await(Engine::Tweens::Runner().Add(walk));
}

} // namespace Hollowpine::Multiplication::App::Map
