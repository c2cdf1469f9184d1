#pragma once
// Reads skeleton data from our JSON format (docs/skeleton-format.md). A file that does
// not parse, names a bone, slot, skin, event, animation or picture that does not exist,
// or whose bones form a cycle gives no data and one message naming the file and the
// element at fault.
#include "Engine/Skeleton/SkeletonData.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine::Skeletal {

struct SkeletonReadResult {
    std::shared_ptr<SkeletonData> data;  // null on failure
    std::string error;
};

class SkeletonJson {
public:
    // `name` names the file in messages; pictures are looked for under `folder` (the
    // file's own folder) joined with the skeleton's "images" path.
    [[nodiscard]] static SkeletonReadResult Read(std::string_view text, const std::string& name,
                                                 const std::string& folder);
    [[nodiscard]] static SkeletonReadResult ReadFile(const std::string& path);
    // Whether pictures must exist on disk (tests of the format switch it off).
    static inline bool checkPictures = true;
};

} // namespace Engine::Skeletal
