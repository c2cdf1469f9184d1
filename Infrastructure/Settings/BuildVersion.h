#pragma once
// The version of a build: major.minor.patch from the bundle version, plus the build number.
#include <cstdint>
#include <string>
#include <string_view>

namespace Hollowpine::Infrastructure::Settings {

class BuildVersion {
public:
    BuildVersion(std::int32_t major, std::int32_t minor, std::int32_t patch, std::int32_t buildNumber)
        : Major(major), Minor(minor), Patch(patch), BuildNumber(buildNumber) {}

    // The first three dot-separated parts of the bundle version and the build number;
    // parts after the third are ignored. Fewer parts, or a part that is not an
    // integer, throw FormatException.
    [[nodiscard]] static BuildVersion Parse(std::string_view bundleVersion, std::string_view buildNumber);

    // "Major.Minor.Patch.BuildNumber", such as 2.1.1.9.
    [[nodiscard]] std::string ToString() const;
    // Major * 1000000 + Minor * 10000 + Patch * 100 + BuildNumber, such as 2010109.
    [[nodiscard]] std::int32_t VersionCode() const;
    [[nodiscard]] bool Equals(const BuildVersion& other) const { return *this == other; }
    // All four numbers equal. Versions have no order.
    friend bool operator==(const BuildVersion&, const BuildVersion&) = default;

    std::int32_t Major;
    std::int32_t Minor;
    std::int32_t Patch;
    std::int32_t BuildNumber;
};

} // namespace Hollowpine::Infrastructure::Settings
