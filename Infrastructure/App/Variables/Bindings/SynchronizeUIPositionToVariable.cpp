/*
 * Fixes a world point for an interface element once, then keeps it level with the camera. Start
 * converts the element's pivot from canvas to window pixels and on to the world, and remembers
 * where the camera stood at that moment. Each later camera position is turned into an offset from
 * that start and added to the point, so movement of the element itself is not followed.
 */
#include "Infrastructure/App/Variables/Bindings/SynchronizeUIPositionToVariable.h"

#include "Engine/Input/Input.h"
#include "Engine/Reactive/Observables.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/RectTransform.h"
#include "Infrastructure/App/Variables/Bindings/UpdatePhaseScheduler.h"

#include <optional>

namespace Hollowpine::Infrastructure::App::Variables::Bindings {
namespace {

Engine::Size ScreenSize() {
    const Engine::Vector2 screen = Engine::Input::ScreenSize();
    return {static_cast<int>(screen.x), static_cast<int>(screen.y)};
}

// Where the element's pivot sits on the screen, in window pixels.
Engine::Vector2 ScreenPositionOf(const Engine::SceneObject& element) {
    Engine::Vector2 canvasPoint = element.GetTransform().Position().XY();
    // The local origin of a rect is its pivot, so mapping the zero vector gives the pivot on the
    // canvas. Without a rect the plain position is used as the canvas point.
    if (const auto* rect = element.GetComponent<Engine::RectTransform>())
        canvasPoint = rect->LocalToCanvas().Apply(Engine::Vector3{}).XY();
    return Engine::Input::Mapping().CanvasToWindow(canvasPoint);
}

} // namespace

void SynchronizeUIPositionToVariable::Start() {
    Engine::Camera* camera = Engine::Camera::Main();
    if (!camera || !variable) return;
    if (!target) target = &GetSceneObject();
    initialCameraPosition = camera->GetTransform().Position();
    // Must be taken with the camera position above, as the offsets are measured from it. With a
    // start of (0, 0, -10) and a point of (3, 2, 0), a camera at (5, 0, -10) gives (8, 2, 0).
    objectPosition = camera->ScreenToWorldPoint(ScreenPositionOf(*target), ScreenSize());

    std::weak_ptr<Infrastructure::Variables::GlobalVectorVariable> weak = variable;
    Engine::Observables::ObserveEveryValueChanged(
        [watched = Engine::Ref<Engine::Camera>(camera)]() -> std::optional<Engine::Vector3> {
            if (auto* observed = watched.Get()) return observed->GetTransform().Position();
            return std::nullopt;
        },
        UpdatePhaseScheduler::Instance())
        .Subscribe([weak, start = initialCameraPosition,
                    point = objectPosition](const std::optional<Engine::Vector3>& cameraPosition) {
            if (!cameraPosition) return;
            auto written = weak.lock();
            if (!written) return;
            // With no main camera left the reading itself is all there is to go by.
            if (!Engine::Camera::Main())
                written->SetValue(*cameraPosition);
            else
                written->SetValue(point + (*cameraPosition - start));
        })
        .AddTo(GetSceneObject());
}

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
