// WAV encoding: the header fields tools read, and little-endian samples.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/WavFile.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/TempDir.h"

namespace {
std::uint32_t U32(const std::string& s, std::size_t at) {
    // Each char goes through uint8_t first, since a negative char would otherwise fill the higher
    // bits with ones. The top byte is widened to uint32_t before its shift, which keeps it out of
    // an int's sign bit.
    return std::uint8_t(s[at]) | std::uint8_t(s[at + 1]) << 8 | std::uint8_t(s[at + 2]) << 16 |
           std::uint32_t(std::uint8_t(s[at + 3])) << 24;
}
std::uint16_t U16(const std::string& s, std::size_t at) {
    return std::uint16_t(std::uint8_t(s[at]) | std::uint8_t(s[at + 1]) << 8);
}
}  // namespace

TEST(WavFile, HeaderDescribesPcm16MonoAndSamplesAreLittleEndian) {
    // Five samples of 2 bytes make 10 bytes of data. They include negative values, the lowest
    // 16-bit value and 0x1234, whose two bytes differ and so reveal their order.
    engine::AudioClip clip("w", {0, 1, -2, 0x1234, -32768}, 22050);
    const std::string wav = engine::EncodeWav(clip);
    ASSERT_EQ(wav.size(), 44u + 10u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size leaves out the tag and the size field itself: 54 - 8 = 46 bytes.
    EXPECT_EQ(U32(wav, 4), 36u + 10u);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(U32(wav, 16), 16u);
    EXPECT_EQ(U16(wav, 20), 1u);      // PCM
    EXPECT_EQ(U16(wav, 22), 1u);      // mono
    EXPECT_EQ(U32(wav, 24), 22050u);  // rate
    // 22050 samples of 2 bytes on one channel; this is a byte rate and not the sample rate.
    EXPECT_EQ(U32(wav, 28), 44100u);  // bytes per second
    EXPECT_EQ(U16(wav, 32), 2u);      // block align
    EXPECT_EQ(U16(wav, 34), 16u);     // bits
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(U32(wav, 40), 10u);
    // Sample i starts at byte 44 + 2 * i, so the sample with index 3 is at 44 + 6.
    EXPECT_EQ(std::int16_t(U16(wav, 44 + 6)), 0x1234);
    EXPECT_EQ(std::uint8_t(wav[44 + 6]), 0x34);
    EXPECT_EQ(std::int16_t(U16(wav, 44 + 4)), -2);
    EXPECT_EQ(std::int16_t(U16(wav, 44 + 8)), -32768);
}

TEST(WavFile, WritesTheFileOrSaysWhyNot) {
    auto clip = audio_test::ToneClip("t", 0.01);
    hwtest::TempDir dir;
    const auto file = dir / "t.wav";
    std::string error;
    ASSERT_TRUE(engine::WriteWav(*clip, file, &error)) << error;
    // The clip has one channel, so each sample adds 2 bytes after the 44-byte header.
    EXPECT_EQ(std::filesystem::file_size(file), 44 + clip->samples() * 2);
    EXPECT_FALSE(engine::WriteWav(*clip, "/nonexistent-folder/x.wav", &error));
    // The message has to name the path that couldn't be written.
    EXPECT_NE(error.find("/nonexistent-folder/x.wav"), std::string::npos);
}
