#pragma once
// The screens of the answer history, built under a scene's canvas as views that stay
// hidden until opened: the child's progress grid (from the photo album) and the
// parents' statistics (from the parents' section): the grid with its tabs, the heat map,
// the facts to practise and the latest facts. Each view closes with its back button.
#include <string>

namespace Engine {
class Button;
class SceneObject;
} // namespace Engine

namespace Hollowpine::Multiplication::App::Statistics {

// The names the views are found by (automation scripts, tests).
inline constexpr const char* ProgressViewName = "ProgressView";
inline constexpr const char* StatisticsViewName = "StatisticsView";

// A hidden full-screen view with the child's 12 × 12 grid: a root canvas of the scene of
// `canvas`, drawn over it.
Engine::SceneObject& BuildProgressView(Engine::SceneObject& canvas);
// A hidden full-screen view with the parents' statistics, the same way.
Engine::SceneObject& BuildStatisticsView(Engine::SceneObject& canvas);
// Makes a click of the button open the view.
void OpenOnClick(Engine::Button& button, Engine::SceneObject& view);

} // namespace Hollowpine::Multiplication::App::Statistics
