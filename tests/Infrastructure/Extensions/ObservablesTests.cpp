/*
 * Pins down how the boolean combiners hold back output until both sources have a value and then
 * recompute on each push made here, plus two small helpers: wrapping a plain value in a reactive
 * property and swapping a colour's alpha. The combiner tests push values through subjects by hand
 * and compare the whole recorded sequence, so an extra or missing emission fails as well as a
 * wrong one.
 */
#include "Infrastructure/Extensions/ColorExtensions.h"
#include "Infrastructure/Extensions/Observables.h"

#include <gtest/gtest.h>

namespace Hollowpine::Tests {
namespace {

using Infrastructure::Observables;


TEST(Observables, AreAllTrueWaitsForEverySourceThenFollowsChanges) {
    Engine::Subject<bool> a;
    Engine::Subject<bool> b;
    std::vector<bool> seen;
    const auto subscription =
        Observables::AreAllTrue({a.AsObservable(), b.AsObservable()}).Subscribe([&](bool v) { seen.push_back(v); });
    a.OnNext(true);
    EXPECT_TRUE(seen.empty()) << "b has produced nothing yet";
    // Both sources now have a value, so the first result is true and false, giving false.
    b.OnNext(false);
    b.OnNext(true);
    a.OnNext(false);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
    subscription.Dispose();
}

TEST(Observables, CombineLatestValuesAreAllFalseIsTrueOnlyWhenNoneIsTrue) {
    Engine::Subject<bool> a;
    Engine::Subject<bool> b;
    std::vector<bool> seen;
    const auto subscription = Observables::CombineLatestValuesAreAllFalse({a.AsObservable(), b.AsObservable()})
                                  .Subscribe([&](bool v) { seen.push_back(v); });
    a.OnNext(false);
    b.OnNext(false);
    a.OnNext(true);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    subscription.Dispose();
}

TEST(ReactivePropertyExtensions, ToReactivePropertyHoldsTheValue) {
    const auto property = Infrastructure::ReactivePropertyExtensions::ToReactiveProperty(5);
    EXPECT_EQ(property.Value(), 5);
}

TEST(ColorExtensions, WithAlphaReplacesOnlyAlpha) {
    EXPECT_EQ(Infrastructure::ColorExtensions::WithAlpha(Engine::Color(0.1f, 0.2f, 0.3f, 1), 0.5f),
              Engine::Color(0.1f, 0.2f, 0.3f, 0.5f));
}

} // namespace
} // namespace Hollowpine::Tests
