/*
 * Checks how the identity of a build is turned into a store. The first tests compare the settings
 * with the HP_ macros compiled into this binary, so their answers depend on how the build was
 * configured. The table-driven cases and the two failure tests pass made-up identifiers straight
 * to DetermineStore and don't depend on that configuration. The last tests pin the store groups
 * and the numbers behind the enumerations, which the loop over cast integers relies on.
 */
#include "Engine/Core/Exceptions.h"
#include "Infrastructure/Settings/AppBuildSettings.h"
#include "Infrastructure/Settings/StoreExtensions.h"
#include "Infrastructure/Settings/StoreGroups.h"

#include <gtest/gtest.h>

#include <string>

using namespace Hollowpine::Infrastructure::Settings;

namespace {

// The expected values go through the same parsers as the settings, so this shows that the macros
// reach the settings, not that the parsing itself is right.
TEST(AppBuildSettingsTest, FactsComeFromTheBuildSettings) {
    EXPECT_EQ(AppBuildSettings::ApplicationIdentifier(), HP_APP_IDENTIFIER);
    EXPECT_EQ(AppBuildSettings::DistributionType(), AppBuildSettings::ParseDistributionType(HP_DISTRIBUTION));
    EXPECT_EQ(AppBuildSettings::Version(), BuildVersion::Parse(HP_BUNDLE_VERSION, HP_BUILD_NUMBER));
}

// The literals below fit only the default configuration. With another identifier or distribution
// the test is skipped rather than failed.
TEST(AppBuildSettingsTest, DefaultBuildIsTheDesktopBuild) {
    if (std::string(HP_APP_IDENTIFIER) != "com.hollowpine.tables" || std::string(HP_DISTRIBUTION) != "Desktop")
        GTEST_SKIP() << "configured for a store";
    EXPECT_EQ(AppBuildSettings::DistributionType(), StoreDistributionType::Desktop);
    // The guard above doesn't look at the version, so this literal has to change together with the
    // version macros.
    EXPECT_EQ(AppBuildSettings::Version().ToString(), "2.1.1.9");
    EXPECT_EQ(AppBuildSettings::Store(), Store::Desktop);
    // Asks a second time, because the first call may have computed the answer and this one has to
    // repeat it.
    EXPECT_EQ(AppBuildSettings::Store(), Store::Desktop) << "the cached value";
    EXPECT_TRUE(AppBuildSettings::IsDesktop());
    EXPECT_FALSE(AppBuildSettings::IsHuawai());
    EXPECT_FALSE(AppBuildSettings::IsAppleAppStore());
    EXPECT_FALSE(AppBuildSettings::IsGooglePlayStore());
    EXPECT_FALSE(AppBuildSettings::IsAmazonAppStore());
    EXPECT_FALSE(AppBuildSettings::IsSamsungApps());
    EXPECT_FALSE(AppBuildSettings::IsOneStore());
    EXPECT_FALSE(AppBuildSettings::IsBuildForChina());
    EXPECT_FALSE(AppBuildSettings::IsBuildForArabic());
    EXPECT_FALSE(AppBuildSettings::IsBuildForSchool());
    EXPECT_FALSE(AppBuildSettings::IsDevelopmentMode());
}

// One build and the store it must yield. The name becomes the suffix of the test name, so it has
// to be unique and made of letters, digits or underscores.
struct StoreCase {
    const char* name;
    const char* identifier;
    StoreDistributionType distribution;
    // Left empty in the rows where the build identifier or the distribution type already settles
    // the store.
    const char* runtimeIdentifier;
    Store expected;
};

class DetermineStoreTest : public ::testing::TestWithParam<StoreCase> {};

TEST_P(DetermineStoreTest, PicksTheStoreOfTheBuild) {
    const auto& param = GetParam();
    EXPECT_EQ(AppBuildSettings::DetermineStore(param.identifier, param.distribution, param.runtimeIdentifier),
              param.expected);
}

// The first three rows pair a special identifier with a distribution that points elsewhere, and
// the identifier wins: ".ch" with GooglePlay still gives AppleAppStoreChina. The last two rows
// share identifier and distribution and differ only in the runtime identifier, where ".huawei"
// gives Huawai and ".onestore" gives OneStore.
INSTANTIATE_TEST_SUITE_P(
    Builds, DetermineStoreTest,
    ::testing::Values(
        StoreCase{"ChinaWinsOverDistribution", "com.hollowpine.tables.ch", StoreDistributionType::GooglePlay, "",
                  Store::AppleAppStoreChina},
        StoreCase{"Arabic", "com.hollowpine.tables.ar", StoreDistributionType::Huawei, "", Store::AppleAppStoreArabic},
        StoreCase{"School", "com.hollowpine.tablesschool", StoreDistributionType::AppleAppStore, "",
                  Store::AppleAppStoreSchool},
        StoreCase{"GooglePlay", "com.hollowpine.tables", StoreDistributionType::GooglePlay, "", Store::GooglePlay},
        StoreCase{"AppleAppStore", "com.hollowpine.tables", StoreDistributionType::AppleAppStore, "",
                  Store::AppleAppStore},
        StoreCase{"Amazon", "com.hollowpine.tables", StoreDistributionType::AmazonAppStore, "", Store::Amazon},
        StoreCase{"Samsung", "com.hollowpine.tables", StoreDistributionType::SamsungApps, "", Store::Samsung},
        StoreCase{"Desktop", "com.hollowpine.tables", StoreDistributionType::Desktop, "", Store::Desktop},
        StoreCase{"Huawei", "com.hollowpine.tables.huawei", StoreDistributionType::Huawei,
                  "com.hollowpine.tables.huawei", Store::Huawai},
        StoreCase{"OneStoreByRuntimeIdentifier", "com.hollowpine.tables.huawei", StoreDistributionType::Huawei,
                  "com.hollowpine.tables.onestore", Store::OneStore}),
    [](const auto& info) { return std::string(info.param.name); });

// The runtime identifier ends in neither ".huawei" nor ".onestore", so the Huawei distribution
// leaves no store to choose and the call must throw.
TEST(AppBuildSettingsTest, PhoneMakerBuildWithAnUnknownIdentifierIsNotSupported) {
    try {
        (void)AppBuildSettings::DetermineStore("com.hollowpine.tables", StoreDistributionType::Huawei,
                                               "com.hollowpine.tables.web");
        FAIL() << "expected NotSupportedException";
    } catch (const Engine::NotSupportedException& error) {
        // The message has to name the runtime identifier. Searching for the full text with ".web"
        // keeps the shorter build identifier from satisfying the check.
        EXPECT_NE(std::string(error.what()).find("com.hollowpine.tables.web"), std::string::npos) << error.what();
    }
}

// 9 matches no distribution type, so the message can only show the number.
TEST(AppBuildSettingsTest, UnknownDistributionTypeIsNotSupported) {
    try {
        (void)AppBuildSettings::DetermineStore("com.hollowpine.tables", static_cast<StoreDistributionType>(9), "");
        FAIL() << "expected NotSupportedException";
    } catch (const Engine::NotSupportedException& error) {
        EXPECT_STREQ(error.what(), "Can't determine App Build Type for '9' app store type.");
    }
}

TEST(StoreGroupsTest, AllStoresHoldsEverythingButTheSchoolStore) {
    EXPECT_EQ(StoreGroups::AllStores.size(), 8u);
    EXPECT_FALSE(StoreGroups::AllStores.contains(Store::AppleAppStoreSchool));
}

TEST(StoreGroupsTest, AppstoreGroupIsTheThreeAppleStores) {
    // The upper bound is AppleAppStoreSchool, which is 8. That store is expected outside the
    // group, and a store numbered after it would need a higher bound to be covered here.
    for (int value = 0; value <= 8; ++value) {
        const auto store = static_cast<Store>(value);
        const bool apple = store == Store::AppleAppStore || store == Store::AppleAppStoreChina ||
                           store == Store::AppleAppStoreArabic;
        EXPECT_EQ(StoreExtensions::IsAppstoreGroup(store), apple) << ToString(store);
    }
}

// Compares with plain numbers, so inserting or reordering enumerators fails here even where code
// that uses the names would still compile.
TEST(StoreGroupsTest, EnumerationValuesAreFixed) {
    EXPECT_EQ(static_cast<int>(Store::Huawai), 3);
    EXPECT_EQ(static_cast<int>(Store::AppleAppStoreSchool), 8);
    EXPECT_EQ(static_cast<int>(StoreDistributionType::Huawei), 2);
    EXPECT_EQ(static_cast<int>(StoreDistributionType::SamsungApps), 4);
}

} // namespace
