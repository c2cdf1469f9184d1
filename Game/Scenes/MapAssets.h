#pragma once
// The data assets of the map during one run: the place the child looked at last, and
// the content of every place, read from the content folder once per run.
#include "Infrastructure/ReactiveAsset.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"
#include "Multiplication/App/Map/MapSectionContent.h"

#include <map>
#include <memory>
#include <optional>

namespace Hollowpine::Game {

// The places' files, each read and parsed on first use and kept for the run, so that
// coming back to the map does not read them again.
class MapPlaces : public Infrastructure::ReactiveAsset {
  public:
    using ReactiveAsset::ReactiveAsset;

    // The content of a section (counted from 1); none when its file is missing or broken.
    [[nodiscard]] const std::optional<Multiplication::App::Map::MapSectionContent>& Section(int sectionId);
    // How many files have been read in this run.
    [[nodiscard]] int FilesRead() const { return filesRead; }

  protected:
    void Initialize() override;

  private:
    std::unique_ptr<std::map<int, std::optional<Multiplication::App::Map::MapSectionContent>>> places;
    int filesRead = 0;
};

struct MapAssets {
    // Negative until the map has shown a place.
    std::shared_ptr<Infrastructure::Variables::GlobalIntegerVariable> selectedSectionIndex;
    std::shared_ptr<MapPlaces> places;

    [[nodiscard]] static MapAssets Get();
};

} // namespace Hollowpine::Game
