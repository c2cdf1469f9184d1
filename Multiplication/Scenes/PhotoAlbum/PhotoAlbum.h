#pragma once
// The album of the photos earned for completed sections. On activation it puts one
// photo per completed section under its content, ticks those sections in the list of
// friends, and opens on the second page once when its hint is due.
#include "Engine/Core/Object.h"
#include "Engine/UI/Image.h"
#include "Infrastructure/ReactiveBaseComponent.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {
class SceneObject;
class ScrollList;
} // namespace Engine

namespace Hollowpine::Multiplication::App::Help {
class SettingsHelpActionStatusVariable;
}

namespace Hollowpine::Multiplication::App::Problems::Configuration {
class ISectionConfiguration;
}

namespace Hollowpine::Multiplication::Scenes::PhotoAlbum {

class PhotoAlbum : public Infrastructure::ReactiveBaseComponent {
  public:
    // Builds one photo under the given parent and returns it; the photo holds an image.
    using PhotoTemplate = std::function<Engine::SceneObject&(Engine::SceneObject& parent)>;

    // The colour of a completed section's name in the list of friends.
    static constexpr const char* CompletedSectionTextColor = "#5B6587";

    // Editor fields.
    std::vector<Engine::UiSprite> photos; // one per section, in section order
    PhotoTemplate photoTemplate;
    Engine::Ref<Engine::SceneObject> content;      // the photos are created under it
    Engine::Ref<Engine::SceneObject> monstersList; // child n stands for section n
    Engine::Ref<Engine::ScrollList> scrollList;
    std::shared_ptr<App::Help::SettingsHelpActionStatusVariable> state;

    // How many sections are completed with the given level active: every section before
    // the active one, and the last section too once its last level is the active one.
    // Never more than the configuration has.
    [[nodiscard]] static int
    CompletedSections(int activeSectionId, int activeLevelId,
                      const App::Problems::Configuration::ISectionConfiguration* configuration);

    // The photos this album has created and that still exist, in section order.
    [[nodiscard]] std::vector<Engine::SceneObject*> CreatedPhotos() const;

  protected:
    void OnActivate() override;

  private:
    void ShowPhotos(int completedSections);
    void TickSections(int completedSections) const;
    void OpenOnSecondPageOnce() const;

    // Kept across activations, so that opening the album again adds no second copy.
    std::vector<Engine::Ref<Engine::SceneObject>> createdPhotos_;
};

} // namespace Hollowpine::Multiplication::Scenes::PhotoAlbum
