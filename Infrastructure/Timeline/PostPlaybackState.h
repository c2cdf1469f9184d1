#pragma once
// What a track leaves behind when its timeline stops.
namespace Hollowpine::Timeline {

enum class PostPlaybackState { Revert = 0, LeaveAsIs = 1 };

} // namespace Hollowpine::Timeline
