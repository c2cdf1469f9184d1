#pragma once
// A level named by section id and level id, both counted from 1, written "2.3".
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Hollowpine::Multiplication::App::Problems::Configuration {

class LevelDescriptor {
public:
    LevelDescriptor(int sectionId, int levelId) : sectionId(sectionId), levelId(levelId) {}

    [[nodiscard]] int SectionId() const { return sectionId; }
    [[nodiscard]] int LevelId() const { return levelId; }

    // The first "<digits><any one character><digits>" in the text, so 2.3, 2-3 and
    // 2/3 all read as (2, 3). A text without it fails with a format error quoting it.
    [[nodiscard]] static LevelDescriptor Parse(std::string_view value);

    // "2.3".
    [[nodiscard]] std::string ToString() const;
    // SectionId × 100 + LevelId: 2.3 gives 203.
    [[nodiscard]] int AsSingleDigitNumber() const { return sectionId * 100 + levelId; }

    friend bool operator==(const LevelDescriptor&, const LevelDescriptor&) = default;

private:
    int sectionId;
    int levelId;
};

} // namespace Hollowpine::Multiplication::App::Problems::Configuration

template <>
struct std::hash<Hollowpine::Multiplication::App::Problems::Configuration::LevelDescriptor> {
    std::size_t operator()(const Hollowpine::Multiplication::App::Problems::Configuration::LevelDescriptor& d) const {
        return std::hash<long long>()((static_cast<long long>(d.SectionId()) << 32) ^
                                      static_cast<unsigned int>(d.LevelId()));
    }
};
