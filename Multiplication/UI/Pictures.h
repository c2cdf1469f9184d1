#pragma once
// Where the pictures are: ours under the content folder's Art/, the ones taken from the
// vector set under the build's generated Art/ (made at configure time, never committed).
#include <string>
#include <string_view>

namespace Hollowpine::Multiplication::UI::Pictures {

// "interface/key.svg" -> <content folder>/Art/interface/key.svg
[[nodiscard]] std::string Ours(std::string_view name);
// "friends/river.svg" -> <generated content>/Art/friends/river.svg
[[nodiscard]] std::string FromSet(std::string_view name);

} // namespace Hollowpine::Multiplication::UI::Pictures
