#include "harness/Fixtures.h"
// The silent recording mixer: lengths, busy time by the clock, loops, release and MCI modes.
#include "platform/Clock.h"
#include "platform/Sound.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
namespace snd = platform::sound;

namespace {

std::string Wave(uint32_t rate, uint16_t channels, uint32_t dataBytes, bool cutShort = false) {
    std::string b;
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](uint16_t v) { b.push_back(static_cast<char>(v & 0xFF)); b.push_back(static_cast<char>(v >> 8)); };
    b += "RIFF";
    u32(36 + dataBytes);
    b += "WAVE";
    b += "LIST"; // an extra chunk before fmt is skipped
    u32(4);
    b += "INFO";
    b += "fmt ";
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    u32(rate * channels * 2);
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    b += "data";
    u32(dataBytes);
    b.append(cutShort ? dataBytes / 2 : dataBytes, '\0');
    return b;
}

class PlatformSound : public ::testing::Test {
protected:
    fs::path dir;
    std::string Put(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return (dir / name).string();
    }
    void SetUp() override {
        dir = fs::path(harness::FreshTempDir("platform_sound"));
        fs::remove_all(dir);
        fs::create_directories(dir);
        platform::ClockSetManual(true, 5000);
        snd::Open(false);
        snd::ResetForTests();
    }
    void TearDown() override {
        snd::ResetForTests();
        snd::Close();
        platform::ClockSetManual(false);
    }
};

TEST_F(PlatformSound, WaveLengthsAndBadFiles) {
    std::string a = Put("a.wav", Wave(8000, 1, 16000));       // 1000 ms
    std::string b = Put("b.wav", Wave(22050, 2, 88200 / 4));  // 250 ms
    std::string c = Put("c.wav", Wave(8000, 1, 16000, true)); // cut: plays what it has
    std::string d = Put("d.wav", "RIFF\x10\0\0\0WAVEjunk");
    platform::SoundSlot* sa = snd::Load(a.c_str());
    platform::SoundSlot* sb = snd::Load(b.c_str());
    platform::SoundSlot* sc = snd::Load(c.c_str());
    EXPECT_EQ(snd::LengthMs(sa), 1000);
    EXPECT_EQ(snd::LengthMs(sb), 250);
    EXPECT_EQ(snd::LengthMs(sc), 500);
    EXPECT_EQ(snd::Load(d.c_str()), nullptr);
    EXPECT_EQ(snd::Load((dir / "none.wav").string().c_str()), nullptr);
    snd::Release(sa);
    snd::Release(sb);
    snd::Release(sc);
}

TEST_F(PlatformSound, BusyForTheWavesLengthTimesItsPasses) {
    platform::SoundSlot* s = snd::Load(Put("a.wav", Wave(8000, 1, 16000)).c_str());
    ASSERT_TRUE(snd::Play(3, s, 2, 0, 400)); // 1000 + 2 x 400
    platform::ClockAdvance(1799);
    EXPECT_TRUE(snd::ChannelPlaying(3));
    EXPECT_TRUE(snd::SlotPlaying(s));
    platform::ClockAdvance(1);
    EXPECT_FALSE(snd::ChannelPlaying(3));
    ASSERT_TRUE(snd::Play(3, s, -1));
    platform::ClockAdvance(1000000);
    EXPECT_TRUE(snd::ChannelPlaying(3));
    snd::Stop(3);
    EXPECT_FALSE(snd::SlotPlaying(s));
    // Released while playing: the channel falls silent and forgets it.
    snd::Play(4, s, 0);
    snd::Release(s);
    EXPECT_FALSE(snd::ChannelPlaying(4));
    EXPECT_EQ(snd::ChannelSlot(4), nullptr);
    EXPECT_FALSE(snd::Play(99, nullptr));
}

TEST_F(PlatformSound, MciModesFollowThePlayback) {
    std::string a = Put("a.wav", Wave(8000, 1, 1600)); // 100 ms
    int id = snd::mci::Open(a.c_str());
    ASSERT_GT(id, 0);
    EXPECT_EQ(snd::mci::GetMode(id), snd::mci::Mode::Stopped);
    snd::mci::Seek(id);
    snd::mci::Play(id);
    EXPECT_EQ(snd::mci::GetMode(id), snd::mci::Mode::Playing);
    platform::ClockAdvance(100);
    EXPECT_EQ(snd::mci::GetMode(id), snd::mci::Mode::Stopped);
    snd::mci::Close(id);
    EXPECT_EQ(snd::mci::GetMode(id), snd::mci::Mode::NotOpen);
    EXPECT_EQ(snd::mci::Open((dir / "none.wav").string().c_str()), 0);
    // Sixteen players at most; the seventeenth is refused, a closed one frees its place.
    int ids[16];
    for (int& i : ids) ASSERT_GT(i = snd::mci::Open(a.c_str()), 0);
    EXPECT_EQ(snd::mci::Open(a.c_str()), 0);
    snd::mci::Close(ids[3]);
    EXPECT_GT(snd::mci::Open(a.c_str()), 0);
}

TEST_F(PlatformSound, VolumesAreRecorded) {
    snd::SetChannelVolume(14, -1000);
    snd::SetMasterVolume(10);
    EXPECT_EQ(snd::ChannelVolume(14), -1000);
    EXPECT_EQ(snd::MasterVolume(), 10);
    EXPECT_NEAR(snd::GainFromMb(-1000), 0.316228f, 1e-5);
    bool sawVolume = false;
    for (const auto& e : snd::Events()) sawVolume |= e.Op == "volume" && e.Channel == 14 && e.VolumeMb == -1000;
    EXPECT_TRUE(sawVolume);
}

} // namespace

namespace {

// The real mixer path on SDL's dummy audio driver: loading, loop regions, playing and freeing
// chunks while they play must hold up (skipped where even the dummy device cannot open).
TEST(PlatformSoundDevice, DummyDriverPlaysAndFreesChunks) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::path dir = fs::path(harness::FreshTempDir("platform_sound_dev"));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "a.wav", std::ios::binary) << Wave(8000, 1, 16000); // 1 s
    snd::Close();
    if (!snd::Open(true)) GTEST_SKIP() << "no dummy audio device";
    platform::SoundSlot* s = snd::Load((dir / "a.wav").string().c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(snd::LengthMs(s), 1000);
    snd::SetChannelVolume(2, -600);
    snd::SetMasterVolume(10);
    EXPECT_TRUE(snd::Play(2, s, 3, 0, 400)); // a loop region shorter than the wave
    EXPECT_TRUE(snd::ChannelPlaying(2));
    EXPECT_TRUE(snd::Play(3, s, -1));
    EXPECT_TRUE(snd::SlotPlaying(s));
    snd::Release(s); // while it plays on two channels
    EXPECT_FALSE(snd::ChannelPlaying(2));
    EXPECT_FALSE(snd::ChannelPlaying(3));
    int id = snd::mci::Open((dir / "a.wav").string().c_str());
    ASSERT_GT(id, 0);
    EXPECT_TRUE(snd::mci::Play(id));
    EXPECT_EQ(snd::mci::GetMode(id), snd::mci::Mode::Playing);
    snd::ResetForTests();
    snd::Close();
    EXPECT_FALSE(snd::DeviceOpen());
}

// A wave whose data chunk claims four gigabytes while the file holds a second of samples (found
// by the sound fuzz target: the mixer allocated what the chunk claimed) loads what it holds.
TEST(PlatformSoundDevice, ADataChunkLongerThanTheFileLoadsWhatItHolds) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::path dir = fs::path(harness::FreshTempDir("platform_sound_cut"));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string bytes = Wave(8000, 1, 16000);
    const size_t data = bytes.find("data");
    ASSERT_NE(data, std::string::npos);
    for (size_t i : {size_t{4}, data + 4}) bytes.replace(i, 4, "\xf0\xff\xff\xff", 4);
    std::ofstream(dir / "cut.wav", std::ios::binary) << bytes;
    snd::Close();
    if (!snd::Open(true)) GTEST_SKIP() << "no dummy audio device";
    platform::SoundSlot* s = snd::Load((dir / "cut.wav").string().c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(snd::LengthMs(s), 1000);
    EXPECT_TRUE(snd::Play(2, s));
    snd::Release(s);
    snd::ResetForTests();
    snd::Close();
}

} // namespace
