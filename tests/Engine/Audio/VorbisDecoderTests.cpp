#include "Engine/Audio/VorbisDecoder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AudioTestSupport.h"

namespace Engine {
namespace {

// The music is decoded in the device's format whatever the file's: a 0.2 s mono tone at
// 22050 Hz comes out as 0.2 s of stereo at 44100 Hz, both sides alike.
TEST(VorbisDecoder, DecodesIntoTheDevicesRateAndChannels) {
    const auto path = AudioTests::MakeOggTone("hollowpine-vorbis-decoder-test.ogg");
    if (path.empty()) GTEST_SKIP() << "sox cannot write OGG here";
    DecodedPcm pcm;
    std::string error;
    ASSERT_TRUE(DecodeVorbis(path, 44100, 2, pcm, error)) << error;
    std::filesystem::remove(path);
    EXPECT_EQ(pcm.channels, 2);
    EXPECT_EQ(pcm.frequency, 44100);
    EXPECT_NEAR(static_cast<double>(pcm.Frames()), 0.2 * 44100, 64.0);
    bool sounds = false;
    for (std::size_t frame = 0; frame < pcm.Frames(); ++frame) {
        ASSERT_EQ(pcm.samples[frame * 2], pcm.samples[frame * 2 + 1]) << "at frame " << frame;
        sounds = sounds || pcm.samples[frame * 2] != 0;
    }
    EXPECT_TRUE(sounds) << "the tone came out as silence";
}

TEST(VorbisDecoder, AFileThatIsNotVorbisIsAnErrorNamingIt) {
    const auto path = (std::filesystem::temp_directory_path() / "hollowpine-vorbis-broken.ogg").string();
    std::ofstream(path) << "OggS but not really";
    DecodedPcm pcm;
    std::string error;
    EXPECT_FALSE(DecodeVorbis(path, 44100, 2, pcm, error));
    std::filesystem::remove(path);
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_TRUE(pcm.samples.empty());
}

} // namespace
} // namespace Engine
