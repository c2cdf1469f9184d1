/*
 * Tests a world point against the enabled colliders and orders the hits by sprite sorting order;
 * the single-hit query takes the front of that list.
 */
#include "Engine/Physics2D/Physics2D.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Physics2D/Collider2D.h"
#include "Engine/Render/SpriteRenderer.h"

#include <algorithm>

namespace Engine {
namespace {
// The nearest sprite counts, from the collider's own object up through its parents; with none the
// order is 0.
int SortingOrderOf(const Collider2D& collider) {
    int order = 0;
    bool found = false;
    for (const SceneObject* node = &collider.GetSceneObject(); node && !found; node = node->Parent())
        if (auto* sprite = node->GetComponent<SpriteRenderer>()) {
            order = sprite->sortingOrder;
            found = true;
        }
    return order;
}
} // namespace

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 worldPoint) {
    std::vector<std::pair<int, Collider2D*>> hits;
    const auto& enabled = Collider2D::Enabled();
    // Walked backwards so that the stable sort leaves later enabled ones first among equals: A(0),
    // B(5), C(0) are gathered as C, B, A and sorted to B, C, A.
    for (auto it = enabled.rbegin(); it != enabled.rend(); ++it)
        if ((*it)->IsActiveAndEnabled() && (*it)->OverlapPoint(worldPoint)) hits.emplace_back(SortingOrderOf(**it), *it);
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Collider2D*> result;
    for (const auto& hit : hits) result.push_back(hit.second);
    return result;
}

Collider2D* Physics2D::OverlapPoint(Vector2 worldPoint) {
    const auto all = OverlapPointAll(worldPoint);
    return all.empty() ? nullptr : all.front();
}

} // namespace Engine
