#include "Infrastructure/Characters/LipSync/LipSyncTrack.h"

namespace Hollowpine::Infrastructure::Characters::LipSync {

void LipSyncTrack::Evaluate(float seconds) {
    Show(seconds >= timeline_.Duration() ? MouthShape::X : timeline_.ShapeAt(seconds));
}

void LipSyncTrack::Stop() {
    Show(MouthShape::X);
    shown_.reset();
}

void LipSyncTrack::Show(MouthShape shape) {
    if (shown_ == shape) return;
    shown_ = shape;
    if (mouth_) mouth_->SetMouthShape(shape);
}

} // namespace Hollowpine::Infrastructure::Characters::LipSync
