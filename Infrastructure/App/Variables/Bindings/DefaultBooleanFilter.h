#pragma once
// Passes both directions of a bool binding unchanged.
#include "Infrastructure/App/Variables/Bindings/IBindingFilter.h"

#include <memory>

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

class DefaultBooleanFilter final : public IBindingFilter<bool> {
  public:
    // Filters hold no state, so every caller gets its own.
    [[nodiscard]] static std::shared_ptr<DefaultBooleanFilter> Instance() {
        return std::make_shared<DefaultBooleanFilter>();
    }
    [[nodiscard]] Engine::Observable<bool> InputFilter(Engine::Observable<bool> source) const override {
        return source;
    }
    [[nodiscard]] Engine::Observable<bool> OutputFilter(Engine::Observable<bool> source) const override {
        return source;
    }
};

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
