/*
 * Checks the shared rules of observable variables: a subscriber hears the present value at once,
 * later only real changes, and Reset is an ordinary write of the initial value. A typed suite runs
 * these rules over six global variable types, taking its values from Samples. Separate tests cover
 * subscriber order, sharing by asset name and use as a stream. Local variables follow the same
 * notification rules, but choose their initial value by whether an application is running.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Asset.h"
#include "Infrastructure/Variables/GlobalBoolVariable.h"
#include "Infrastructure/Variables/GlobalDateTimeVariable.h"
#include "Infrastructure/Variables/GlobalFloatVariable.h"
#include "Infrastructure/Variables/GlobalIntegerVariable.h"
#include "Infrastructure/Variables/GlobalStringVariable.h"
#include "Infrastructure/Variables/GlobalVectorVariable.h"
#include "Infrastructure/Variables/LocalBoolVariable.h"
#include "Infrastructure/Variables/LocalFloatVariable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;
using namespace Hollowpine::Infrastructure;
using namespace Hollowpine::Infrastructure::Variables;

namespace {

// Two distinct values of each variable's type.
template <class V>
struct Samples;
// The general template has no body, so a type added to VariableTypes without its own samples does
// not compile. First and Second must differ, because the tests count a write of Second as a
// change.
template <>
struct Samples<GlobalBoolVariable> {
    static bool First() { return false; }
    static bool Second() { return true; }
};
template <>
struct Samples<GlobalIntegerVariable> {
    static std::int32_t First() { return 3; }
    static std::int32_t Second() { return -7; }
};
template <>
struct Samples<GlobalFloatVariable> {
    static float First() { return 0.25f; }
    static float Second() { return 1.5f; }
};
template <>
struct Samples<GlobalStringVariable> {
    static std::string First() { return "koala"; }
    static std::string Second() { return "wombat"; }
};
template <>
struct Samples<GlobalDateTimeVariable> {
    static DateTime First() { return DateTime(2024, 1, 1); }
    static DateTime Second() { return DateTime(2025, 6, 30, 12, 0, 0); }
};
template <>
struct Samples<GlobalVectorVariable> {
    static Vector3 First() { return {1, 2, 3}; }
    static Vector3 Second() { return {-1, 0, 4}; }
};

// The base class depends on the template parameter, so test bodies have to reach Make through
// this-> and Value through TestFixture.
template <class V>
class GlobalVariableTest : public ::testing::Test {
protected:
    using Value = typename V::ValueType;
    // Sets the initial value before anyone reads or subscribes, so the first value heard is the
    // sample and not the type's default.
    std::shared_ptr<V> Make() {
        auto variable = Assets::Create<V>("Variable");
        variable->InitialValue = Samples<V>::First();
        return variable;
    }
    Application app;
};

using VariableTypes = ::testing::Types<GlobalBoolVariable, GlobalIntegerVariable, GlobalFloatVariable,
                                       GlobalStringVariable, GlobalDateTimeVariable, GlobalVectorVariable>;
TYPED_TEST_SUITE(GlobalVariableTest, VariableTypes);

TYPED_TEST(GlobalVariableTest, FirstSubscriberGetsTheInitialValueAtOnce) {
    auto variable = this->Make();
    std::vector<typename TestFixture::Value> heard;
    // The handler runs inside Subscribe, before the subscription is returned. No write is needed
    // to give the variable a value.
    auto subscription = variable->Subscribe([&](const auto& value) { heard.push_back(value); });
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], Samples<TypeParam>::First());
    EXPECT_TRUE(variable->HasValue());
    subscription.Dispose();
}

TYPED_TEST(GlobalVariableTest, EqualWriteNotifiesNobodyAndDifferentWriteNotifiesBeforeReturning) {
    auto variable = this->Make();
    int notifications = 0;
    auto subscription = variable->Subscribe([&](const auto&) { ++notifications; });
    // The count is already 1 from subscribing. Writing the same value leaves it there, and the
    // following write of Second makes it 2 by the time SetValue returns.
    variable->SetValue(Samples<TypeParam>::First());
    EXPECT_EQ(notifications, 1);
    variable->SetValue(Samples<TypeParam>::Second());
    EXPECT_EQ(notifications, 2);
    EXPECT_EQ(variable->Value(), Samples<TypeParam>::Second());
    subscription.Dispose();
}

TYPED_TEST(GlobalVariableTest, ResetWritesTheInitialValueAndIsSilentWhenAlreadyThere) {
    auto variable = this->Make();
    int notifications = 0;
    auto subscription = variable->Subscribe([&](const auto&) { ++notifications; });
    // The variable already holds its initial value, so this write is silent. Below, Second brings
    // the count to 2 and the second Reset to 3.
    variable->Reset();
    EXPECT_EQ(notifications, 1);
    variable->SetValue(Samples<TypeParam>::Second());
    variable->Reset();
    EXPECT_EQ(notifications, 3);
    EXPECT_EQ(variable->Value(), Samples<TypeParam>::First());
    subscription.Dispose();
}

TEST(GlobalVariableOrderTest, SubscribersAreToldInSubscriptionOrder) {
    Application app;
    auto variable = Assets::Create<GlobalIntegerVariable>("Counter");
    std::vector<std::string> heard;
    auto first = variable->Subscribe([&](int value) { heard.push_back("first " + std::to_string(value)); });
    auto second = variable->Subscribe([&](int value) { heard.push_back("second " + std::to_string(value)); });
    // Drops the values both handlers received while subscribing, so only the order for the write
    // of 4 is compared.
    heard.clear();
    variable->SetValue(4);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 4", "second 4"}));
    first.Dispose();
    second.Dispose();
}

TEST(GlobalVariableOrderTest, ValueIsSharedByEveryHolderOfTheAsset) {
    Application app;
    auto written = Assets::Create<GlobalIntegerVariable>("CurrentSectionIndex");
    written->SetValue(5);
    // Looks the asset up by type and name instead of using the pointer above, so the 5 must come
    // from the shared object.
    EXPECT_EQ(Assets::Get<GlobalIntegerVariable>("CurrentSectionIndex")->Value(), 5);
}

TEST(GlobalVariableOrderTest, VariablePassesAsAnObservable) {
    Application app;
    auto variable = Assets::Create<GlobalIntegerVariable>("Counter");
    // The stream is a separate object but stays connected: writes made to the variable afterwards
    // still reach it.
    Observable<int> stream = *variable;
    std::vector<int> heard;
    // The filter also sees the value delivered on subscribing. That one and the later 1 are not
    // above 1, so only 2 is heard.
    auto subscription = stream.Where([](const int& v) { return v > 1; }).Subscribe([&](int v) { heard.push_back(v); });
    variable->SetValue(1);
    variable->SetValue(2);
    EXPECT_EQ(heard, (std::vector<int>{2}));
    subscription.Dispose();
}

TEST(LocalVariableTest, RunningApplicationStartsFromTheRuntimeInitialValue) {
    Application app;
    auto& variable = CreateObject("Local").AddComponent<LocalFloatVariable>();
    // Both initial values are set before the first read and differ, so the result shows which was
    // chosen. Reset must go back to the same 0.5, not to 0.9.
    variable.runtimeInitialValue = 0.5f;
    variable.editTimeInitialValue = 0.9f;
    EXPECT_FLOAT_EQ(variable.Value(), 0.5f);
    variable.SetValue(0.1f);
    variable.Reset();
    EXPECT_FLOAT_EQ(variable.Value(), 0.5f);
}

TEST(LocalVariableTest, PreviewWithoutApplicationStartsFromTheEditTimeInitialValue) {
    // No application is created in this test, and the variable is made directly instead of on a
    // scene object. That absence selects the edit-time value.
    auto variable = std::make_shared<LocalBoolVariable>();
    variable->runtimeInitialValue = false;
    variable->editTimeInitialValue = true;
    EXPECT_TRUE(variable->Value());
}

TEST(LocalVariableTest, LocalVariableFollowsTheNotificationRules) {
    Application app;
    auto& variable = CreateObject("Local").AddComponent<LocalBoolVariable>();
    std::vector<bool> heard;
    auto subscription = variable.Subscribe([&](bool value) { heard.push_back(value); });
    variable.SetValue(false);
    variable.SetValue(true);
    variable.Reset();
    // The first false comes from subscribing. SetValue(false) adds nothing as the value is equal,
    // then true and the return to false by Reset are each heard.
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
    subscription.Dispose();
}

} // namespace
