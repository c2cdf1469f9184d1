#pragma once
// Negates every value of a bool binding, in both directions, so a target shows the
// opposite of its variable and writes the opposite back.
#include "Infrastructure/App/Variables/Bindings/IBindingFilter.h"

#include <memory>

namespace Hollowpine::Infrastructure::App::Variables::Bindings {

class InvertedBooleanFilter final : public IBindingFilter<bool> {
  public:
    // Filters hold no state, so every caller gets its own.
    [[nodiscard]] static std::shared_ptr<InvertedBooleanFilter> Instance() {
        return std::make_shared<InvertedBooleanFilter>();
    }
    [[nodiscard]] Engine::Observable<bool> InputFilter(Engine::Observable<bool> source) const override {
        return source.Select([](bool value) { return !value; });
    }
    [[nodiscard]] Engine::Observable<bool> OutputFilter(Engine::Observable<bool> source) const override {
        return source.Select([](bool value) { return !value; });
    }
};

} // namespace Hollowpine::Infrastructure::App::Variables::Bindings
