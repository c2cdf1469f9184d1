#include "Infrastructure/Characters/LipSync/LipSyncTrack.h"

namespace Hollowpine::Infrastructure::Characters::LipSync {

void LipSyncTrack::Evaluate(float seconds) {
    const bool over = seconds >= timeline_.Duration();
    if (!over && mouth_ && mouth_->PlayLine(timeline_, seconds)) {
        // The mouth holds whatever the line shows; resting it must tell it again.
        shown_.reset();
        return;
    }
    Show(over ? MouthShape::X : timeline_.ShapeAt(seconds));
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
