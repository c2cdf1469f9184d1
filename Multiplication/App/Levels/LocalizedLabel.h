#pragma once
// Keeps a text field on one entry of the string tables, in the selected locale, until it
// is told another entry: a label that changes its words mid-scene (Skip, then Continue)
// has one owner of its text, so a change of language never brings the old words back.
#include "Engine/Core/Component.h"
#include "Engine/Localization/LocalizedString.h"
#include "Engine/Reactive/Disposable.h"

namespace Engine {
class Text;
}

namespace Hollowpine::Multiplication::App::Levels {

class LocalizedLabel : public Engine::Component {
  public:
    // Shows the entry now and after every change of locale.
    void SetEntry(const Engine::LocalizedString& entry);
    [[nodiscard]] const Engine::LocalizedString& Entry() const { return entry; }

    // The label of the text, added when missing.
    static LocalizedLabel& On(Engine::Text& text);

  protected:
    void OnDestroy() override { subscription.Dispose(); }

  private:
    Engine::LocalizedString entry;
    Engine::Disposable subscription;
};

} // namespace Hollowpine::Multiplication::App::Levels
