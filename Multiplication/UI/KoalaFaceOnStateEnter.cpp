/*
 * Passes the part's name to KoalaFigure::Show; without a koala, entering the state changes
 * nothing.
 */
#include "Multiplication/UI/KoalaFaceOnStateEnter.h"

#include "Multiplication/UI/KoalaFigure.h"

namespace Hollowpine::Multiplication::UI {

void KoalaFaceOnStateEnter::OnEnterState() {
    if (auto* figure = koala.Get()) figure->Show(part);
}

} // namespace Hollowpine::Multiplication::UI
