#pragma once
// A clip that holds one settings object; building the graph copies the settings
// into the clip's behaviour, so per-playback state (captured start values) lives
// in the copy and the authored settings stay untouched.
#include "Engine/Timeline/TimelineClip.h"

#include <memory>

namespace Hollowpine::Timeline {

template <class TSettings, Engine::ClipCaps Caps>
class SettingsClip : public Engine::ClipAsset {
public:
    TSettings settings;

    [[nodiscard]] std::unique_ptr<Engine::ClipBehaviour> CreateBehaviour(const Engine::IExposedPropertyTable& resolver) override {
        auto behaviour = std::make_unique<TSettings>(settings);
        Resolve(*behaviour, resolver);
        return behaviour;
    }
    [[nodiscard]] Engine::ClipCaps ClipCapabilities() const override { return Caps; }

protected:
    // Clips with exposed references resolve them into the fresh copy here.
    virtual void Resolve(TSettings&, const Engine::IExposedPropertyTable&) {}
};

} // namespace Hollowpine::Timeline
