/*
 * Checks the mixer's tree of volume groups and the named parameters that drive it. Each group
 * stores its own level in decibels, and its effective gain is the product of the linear gains from
 * itself up to Master. A parameter is another name for one group's level, so SetFloat and GetFloat
 * write and read that group directly. Most tests start from the tree built by MakeMixer, with
 * every level at 0 dB.
 */
#include "Engine/Audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/Audio/Decibels.h"
#include "Engine/Core/Exceptions.h"

namespace Engine {
namespace {

// Master > Music, Sounds > Sounds/UI: a small tree like the game's.
std::shared_ptr<AudioMixer> MakeMixer() {
    auto mixer = std::make_shared<AudioMixer>("GameMixer");
    mixer->AddGroup("Music");
    mixer->AddGroup("Sounds");
    // The parent has to be there already: an unknown parent name throws, so Sounds is added first.
    mixer->AddGroup("UI", "Sounds");
    mixer->ExposeVolume("Music.Volume", "Music");
    mixer->ExposeVolume("Sfx.Volume", "Sounds");
    mixer->ExposeVolume("UI.Volume", "UI");
    mixer->ExposeVolume("Master.Volume", "Master");
    return mixer;
}

TEST(AudioMixer, StartsWithMasterAtTheGivenLevel) {
    AudioMixer mixer("Mixer", -3.0f);
    EXPECT_EQ(mixer.Name(), "Mixer");
    ASSERT_EQ(mixer.Groups().size(), 1u);
    EXPECT_EQ(mixer.Master()->Name(), "Master");
    EXPECT_EQ(mixer.Master()->Parent(), nullptr);
    EXPECT_FLOAT_EQ(mixer.Master()->VolumeDecibels(), -3.0f);
}

TEST(AudioMixer, GroupsFormATreeUnderMaster) {
    const auto mixer = MakeMixer();
    const auto ui = mixer->FindGroup("UI");
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->Parent(), mixer->FindGroup("Sounds"));
    EXPECT_EQ(ui->Parent()->Parent(), mixer->Master());
    // Direct children only, in the order they were added; UI sits one level deeper and is not
    // among them.
    const auto children = mixer->Children(*mixer->Master());
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0]->Name(), "Music");
    EXPECT_EQ(children[1]->Name(), "Sounds");
    EXPECT_TRUE(mixer->Children(*ui).empty());
    EXPECT_EQ(mixer->FindGroup("Footsteps"), nullptr);
}

TEST(AudioMixer, AddGroupRefusesDuplicateEmptyAndOrphanGroups) {
    auto mixer = MakeMixer();
    EXPECT_THROW(mixer->AddGroup("Music"), ArgumentException);
    EXPECT_THROW(mixer->AddGroup("Master"), ArgumentException);
    EXPECT_THROW(mixer->AddGroup(""), ArgumentException);
    EXPECT_THROW(mixer->AddGroup("Steps", "Nowhere"), KeyNotFoundException);
    // Master and the three groups of MakeMixer: the refused calls left nothing behind.
    EXPECT_EQ(mixer->Groups().size(), 4u);
}

TEST(AudioMixer, ExposeVolumeRefusesUnknownGroupsAndTakenNames) {
    auto mixer = MakeMixer();
    EXPECT_THROW(mixer->ExposeVolume("Steps.Volume", "Steps"), KeyNotFoundException);
    // A taken name is refused even when it is meant for another group, so it is not pointed
    // elsewhere.
    EXPECT_THROW(mixer->ExposeVolume("Music.Volume", "Sounds"), ArgumentException);
    EXPECT_THROW(mixer->ExposeVolume("", "Sounds"), ArgumentException);
    EXPECT_FALSE(mixer->HasParameter("Steps.Volume"));
}

// Levels are in decibels, the expected gain is linear.
struct ChainCase {
    const char* name;
    float master, sounds, ui;
    float expectedUiGain;
};

class GroupChainGain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(GroupChainGain, IsTheProductOfTheChainsGains) {
    const auto& c = GetParam();
    const auto mixer = MakeMixer();
    mixer->Master()->SetVolumeDecibels(c.master);
    mixer->FindGroup("Sounds")->SetVolumeDecibels(c.sounds);
    mixer->FindGroup("UI")->SetVolumeDecibels(c.ui);
    EXPECT_NEAR(mixer->FindGroup("UI")->EffectiveGain(), c.expectedUiGain, 1e-5f);
    // A sibling branch is not touched by the Sounds chain.
    EXPECT_NEAR(mixer->FindGroup("Music")->EffectiveGain(), Decibels::ToLinear(c.master), 1e-6f);
}

// Gain is 10^(dB/20), so -6.0206 dB halves and -12.0412 dB quarters: 0.5 * 0.5 * 0.25 = 0.0625. By
// that formula -80 dB would give 0.0001, which the 1e-5 tolerance tells from the expected 0, so
// -80 has to mean real silence. A boost works as well: 2 * 0.25 = 0.5.
INSTANTIATE_TEST_SUITE_P(
    Chains, GroupChainGain,
    ::testing::Values(ChainCase{"AllAtZero", 0.0f, 0.0f, 0.0f, 1.0f},
                      ChainCase{"LevelsAddUpInDecibels", -6.0206f, -6.0206f, -12.0412f, 0.5f * 0.5f * 0.25f},
                      ChainCase{"TwentyDecibelsTwice", -20.0f, 0.0f, -20.0f, 0.01f},
                      ChainCase{"SilentParentSilencesChild", 0.0f, -80.0f, 0.0f, 0.0f},
                      ChainCase{"SilentMasterSilencesAll", -80.0f, 0.0f, 0.0f, 0.0f},
                      ChainCase{"SilentLeaf", 0.0f, 0.0f, -80.0f, 0.0f},
                      ChainCase{"BoostAndCut", 6.0206f, -12.0412f, 0.0f, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioMixer, SetFloatChangesTheExposedGroupsLevel) {
    auto mixer = MakeMixer();
    EXPECT_TRUE(mixer->SetFloat("Sfx.Volume", -12.5f));
    EXPECT_FLOAT_EQ(mixer->FindGroup("Sounds")->VolumeDecibels(), -12.5f);
    float value = 99.0f;
    EXPECT_TRUE(mixer->GetFloat("Sfx.Volume", value));
    EXPECT_FLOAT_EQ(value, -12.5f);
    // Only that group moved.
    EXPECT_FLOAT_EQ(mixer->FindGroup("UI")->VolumeDecibels(), 0.0f);
    EXPECT_FLOAT_EQ(mixer->FindGroup("Music")->VolumeDecibels(), 0.0f);
}

TEST(AudioMixer, GetFloatReadsTheAuthoredLevel) {
    AudioMixer mixer;
    mixer.AddGroup("Music", "Master", -4.5f);
    mixer.ExposeVolume("Music.Volume", "Music");
    float value = 0.0f;
    // Nothing was set through the parameter before, so it has to read the level given to AddGroup.
    ASSERT_TRUE(mixer.GetFloat("Music.Volume", value));
    EXPECT_FLOAT_EQ(value, -4.5f);
}

TEST(AudioMixer, ParameterAtMinusEightySilencesItsGroup) {
    auto mixer = MakeMixer();
    ASSERT_TRUE(mixer->SetFloat("Music.Volume", -80.0f));
    // Exactly zero, not merely small; -60 dB below still follows the formula and gives 0.001.
    EXPECT_EQ(mixer->FindGroup("Music")->EffectiveGain(), 0.0f);
    ASSERT_TRUE(mixer->SetFloat("Music.Volume", -60.0f));
    EXPECT_NEAR(mixer->FindGroup("Music")->EffectiveGain(), 0.001f, 1e-7f);
}

TEST(AudioMixer, UnknownParameterIsRefusedAndLeavesValueAndGroupsAlone) {
    auto mixer = MakeMixer();
    // An unknown name, one that differs only in case, a group's name in place of a parameter's,
    // and an empty one.
    for (const char* name : {"Footsteps.Volume", "music.volume", "Music", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(mixer->SetFloat(name, -30.0f));
        float value = 7.0f;
        EXPECT_FALSE(mixer->GetFloat(name, value));
        // The output argument keeps its old value when the name is refused.
        EXPECT_EQ(value, 7.0f);
    }
    for (const auto& group : mixer->Groups()) EXPECT_FLOAT_EQ(group->VolumeDecibels(), 0.0f) << group->Name();
}

TEST(AudioMixer, TwoParametersMayDriveOneGroup) {
    auto mixer = MakeMixer();
    mixer->ExposeVolume("Interface.Volume", "UI");
    ASSERT_TRUE(mixer->SetFloat("Interface.Volume", -10.0f));
    float value = 0.0f;
    // The level is stored in the group, not per parameter, so what one name wrote the other reads.
    ASSERT_TRUE(mixer->GetFloat("UI.Volume", value));
    EXPECT_FLOAT_EQ(value, -10.0f);
}

} // namespace
} // namespace Engine
