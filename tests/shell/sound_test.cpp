/*
 * Tests drive the game's sound shell in headless mode, where a silent mixer records each load,
 * play and MCI open as an event instead of producing audio. SetUp builds a temporary tree of
 * silent wave files and makes it the working directory. It sets a manual clock so playback time
 * passes only through ClockAdvance, resets the shared game and sound state, and opens music. It
 * then clears the event log, so each test sees only the events its own calls produce. Tests call
 * the shell functions and inspect the log through Plays and Loads. TearDown undoes the same steps,
 * restoring the directory and the clock last.
 */
#include "harness/Fixtures.h"
// Music protocol, effect pools, MCI players and round sounds on the silent recording mixer.
#include "state/FighterState.h"
#include "fighter/StatusTimers.h"
#include "flow/ModeThreads.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Headless.h"
#include "platform/Sound.h"
#include "shell/Sound.h"
#include "territory/Round.h"
#include "shell/TextWindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
namespace snd = platform::sound;

namespace {

// A 16-bit mono wave of ms milliseconds at 8000 Hz (silence is enough here).
void WriteWave(const fs::path& p, int ms) {
    // The data size follows from the length, e.g. 1000 ms gives 16000 bytes and 300 ms gives 4800,
    // since every sample is two bytes at 8000 Hz.
    fs::create_directories(p.parent_path());
    const uint32_t rate = 8000, bytesPerSec = rate * 2;
    const uint32_t data = bytesPerSec * static_cast<uint32_t>(ms) / 1000;
    std::string b;
    // Writes v as four little-endian bytes, the byte order the wave header fields use.
    auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](uint16_t v) { b.push_back(static_cast<char>(v & 0xFF)); b.push_back(static_cast<char>(v >> 8)); };
    b += "RIFF";
    // The RIFF size counts everything after its own 8-byte header: 36 bytes of header fields plus
    // the sample data.
    u32(36 + data);
    b += "WAVEfmt ";
    // The format chunk is 16 bytes: PCM (1), one channel, the rate, the byte rate, a block align
    // of 2 and 16 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(bytesPerSec);
    u16(2);
    u16(16);
    b += "data";
    u32(data);
    // The samples are all zeros, so only the file's length matters to the tests.
    b.append(data, '\0');
    std::ofstream(p, std::ios::binary) << b;
}

// A negative channel keeps play events from every channel; otherwise only plays on that channel
// are returned.
std::vector<snd::SoundEvent> Plays(int channel = -1) {
    std::vector<snd::SoundEvent> out;
    for (const auto& e : snd::Events())
        if (e.Op == "play" && (channel < 0 || e.Channel == channel)) out.push_back(e);
    return out;
}

// Counts load events whose path matches exactly, so a reused slot shows up as a single load.
int Loads(const std::string& path) {
    int n = 0;
    for (const auto& e : snd::Events())
        if (e.Op == "load" && e.Path == path) ++n;
    return n;
}

class SoundTest : public ::testing::Test {
protected:
    fs::path oldDir;
    fs::path root;

    void SetUp() override {
        oldDir = fs::current_path();
        root = fs::path(harness::FreshTempDir("sound"));
        // Clears the directory so each test starts with only the files written below.
        fs::remove_all(root);
        fs::path ot = root / "common" / "ot";
        // Twelve one-second music tracks, round_001 to round_012; the restart and rotation tests
        // pick among them by number.
        for (int i = 1; i <= 12; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "round_%03d.ot", i);
            WriteWave(ot / name, 1000);
        }
        for (const char* n : {"Ready.ot", "Go!.ot", "Perfect.ot", "timeout.ot", "ko.ot", "ground.ot", "recover.ot",
                              "decide.ot", "gardcancel.ot", "picon.ot"})
            WriteWave(ot / n, 500);
        for (int i = 1; i <= 11; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, "fv_%03d.ot", i);
            WriteWave(root / "ot" / name, 300);
        }
        // The fighter folder holds only frame 2's voice file.
        WriteWave(root / "3A0" / "punch_002.ot", 200);
        // A file that is not a valid wave, used to make loading fail.
        std::ofstream(root / "common" / "ot" / "broken.ot", std::ios::binary) << "not a wave";
        // The tests pass relative game paths, so they must resolve inside this tree.
        fs::current_path(root);

        // Time starts at 1000 ms and moves only when a test advances it.
        platform::ClockSetManual(true, 1000);
        platform::headless::Enable();
        ResetFighters();
        ResetRound();
        ResetTextWindows();
        BgmSilenceCount = 0;
        GameMode = 0;
        KoState = 0;
        ResetSound();
        ASSERT_EQ(InitDirectMusic(), 1);
        // Discards the events produced by the setup calls above.
        snd::ClearEvents();
        platform::headless::ClearMessageBoxes();
    }
    void TearDown() override {
        // Sound state is reset before music is closed, and the working directory is restored only
        // after all sound is torn down.
        ResetSound();
        CloseDirectMusic();
        ResetFighters();
        platform::headless::Disable();
        platform::ClockSetManual(false);
        fs::current_path(oldDir);
    }
};

TEST_F(SoundTest, SetUpRunsSilentWithTheStartVolumes) {
    EXPECT_FALSE(snd::DeviceOpen());
    EXPECT_EQ(MasterVolume.load(), 10);
    EXPECT_EQ(snd::MasterVolume(), 10);
    EXPECT_EQ(BgmVolume.load(), 9000);
    // Gain follows decibels: -2000 mB is -20 dB, a gain of 0.1, while -10000 mB is full silence
    // (0).
    EXPECT_NEAR(snd::GainFromMb(-2000), 0.1f, 1e-6);
    EXPECT_NEAR(snd::GainFromMb(0), 1.0f, 1e-6);
    EXPECT_EQ(snd::GainFromMb(-10000), 0.0f);
    ASSERT_EQ(LoadSegment1("common\\ot\\round_001.ot"), 1);
    ASSERT_EQ(PlayMusicSegment(3, true, "test"), 1);
    // With BgmVolume 9000 the music channel is at -1000, and 5000 gives -5000, i.e. BgmVolume
    // minus 10000.
    EXPECT_EQ(snd::ChannelVolume(ChMusic), -1000);
    BgmVolume.store(5000);
    ApplyBgmVolume();
    EXPECT_EQ(snd::ChannelVolume(ChMusic), -5000);
}

TEST_F(SoundTest, RoundMusicRestartsOnThe21stSilentPoll) {
    ASSERT_EQ(LoadSegment1("common\\ot\\round_001.ot"), 1);
    // Loaded as one second of audio, which is 1536 in music time.
    EXPECT_EQ(Segment1Length, 1536); // one second of music time
    ASSERT_EQ(PlayMusicSegment(3, true, "test"), 1);
    auto first = Plays(ChMusic);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].Repeats, 3);
    // Three repeats after the first pass give four one-second passes, ending at 4000 ms of clock
    // time.
    EXPECT_EQ(first[0].LoopEndMs, 1000);

    // Polls while the music plays (four passes of one second) count nothing.
    for (int i = 0; i < 39; ++i) {
        platform::ClockAdvance(100);
        LoopSound3();
    }
    EXPECT_EQ(BgmSilenceCount, 0);
    // 39 polls of 100 ms reached 3900 ms; this step reaches 4000 ms.
    platform::ClockAdvance(100); // 4000 ms: the last pass ends
    EXPECT_FALSE(MusicPlaying());

    FrameRandom = 5; // 5 % 8 + 1 = 6
    // Twenty polls without music count up but start nothing new.
    for (int poll = 1; poll <= 20; ++poll) LoopSound3();
    EXPECT_EQ(BgmSilenceCount, 20);
    EXPECT_EQ(Plays(ChMusic).size(), 1u);
    LoopSound3(); // the 21st
    auto plays = Plays(ChMusic);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1].Path, "common\\ot\\round_006.ot");
    EXPECT_EQ(plays[1].Repeats, 3);
    EXPECT_EQ(BgmNumber, 6);
    EXPECT_STREQ(BgmPath, "common\\ot\\round_006.ot");
    EXPECT_EQ(BgmSilenceCount, 0);
    EXPECT_TRUE(MusicPlaying());
}

TEST_F(SoundTest, LoopSound3DoesNothingWithoutMusic) {
    // With no music loaded at all, polls do not count silence.
    for (int i = 0; i < 30; ++i) LoopSound3();
    EXPECT_EQ(BgmSilenceCount, 0);
    EXPECT_TRUE(Plays().empty());
}

TEST_F(SoundTest, MusicElevenLoopsAt49000) {
    // With BgmNumber 111, round_011 loads with a loop length of 49000; with 12, round_012 gets the
    // normal 1536.
    BgmNumber = 111;
    ASSERT_EQ(LoadSegment1("common\\ot\\round_011.ot"), 1);
    EXPECT_EQ(Segment1Length, 49000);
    BgmNumber = 12;
    ASSERT_EQ(LoadSegment1("common\\ot\\round_012.ot"), 1);
    EXPECT_EQ(Segment1Length, 1536);
}

TEST_F(SoundTest, ChangeSoundKeepsTheCurrentMusic) {
    ChangeSound("common\\ot\\round_002.ot");
    auto plays = Plays(ChMusic);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].Repeats, -1); // without end
    // Repeats of -1 loop without end, so the music still plays after 100 seconds.
    platform::ClockAdvance(100000);
    EXPECT_TRUE(MusicPlaying());
    // The same path again starts no new play; only a different path replaces the music.
    ChangeSound("common\\ot\\round_002.ot");
    EXPECT_EQ(Plays(ChMusic).size(), 1u);
    ChangeSound("common\\ot\\round_003.ot");
    EXPECT_EQ(Plays(ChMusic).size(), 2u);
    EXPECT_EQ(Plays(ChMusic)[1].Path, "common\\ot\\round_003.ot");
}

TEST_F(SoundTest, AMissingWaveReportsTheLoadFailure) {
    EXPECT_EQ(LoadSegment1("common\\ot\\nothere.ot"), 0);
    EXPECT_EQ(pSegment1, nullptr);
    PlaySSE("common\\ot\\broken.ot");
    ChangeSound("common\\ot\\nothere2.ot"); // reported too; no music plays
    auto boxes = platform::headless::MessageBoxes();
    // The missing segment, the broken wave and the missing ChangeSound file each raise one message
    // box.
    ASSERT_EQ(boxes.size(), 3u);
    for (const auto& b : boxes) {
        EXPECT_EQ(b.caption, "Unexpected error encountered");
        EXPECT_NE(b.text.find("Waveファイルからのセグメントのロードに失敗"), std::string::npos);
        EXPECT_NE(b.text.find("mainCode"), std::string::npos);
    }
    EXPECT_TRUE(Plays().empty());
}

TEST_F(SoundTest, SseReusesItsSlotOutsideTheRoundThreadOnly) {
    const char* decide = "common\\ot\\decide.ot";
    // Outside the round thread, the second call finds decide already in slot 0 and plays it there
    // without loading again.
    PlaySSE(decide);
    PlaySSE(decide);
    EXPECT_EQ(Loads(decide), 1);
    auto plays = Plays();
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].Channel, ChSse0);
    EXPECT_EQ(plays[1].Channel, ChSse0);
    EXPECT_STREQ(SSENames[0], decide);

    // Inside a round the same sound is loaded into the free slot.
    std::mutex m;
    std::condition_variable cv;
    bool release = false;
    hThread.Start([&]() -> uint32_t {
        std::unique_lock<std::mutex> lk(m);
        cv.wait(lk, [&] { return release; });
        return 0;
    });
    ASSERT_TRUE(ThreadFuncRunning());
    PlaySSE(decide);
    {
        std::lock_guard<std::mutex> lk(m);
        release = true;
    }
    cv.notify_all();
    // The thread is joined and reset before the checks, so TearDown finds no running thread.
    hThread.Wait();
    hThread.Reset();
    EXPECT_EQ(Loads(decide), 2);
    plays = Plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[2].Channel, ChSse1); // slot 0 still plays
    EXPECT_STREQ(SSENames[1], decide);
}

TEST_F(SoundTest, ThirdQuickExtraSoundCutsSlotZero) {
    PlayFop("ot\\fv_001.ot");
    PlayFop("ot\\fv_002.ot");
    // Each sound lasts 300 ms and no time has passed, so both slots are busy and the third call
    // cuts slot 0.
    PlayFop("ot\\fv_003.ot");
    auto plays = Plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].Channel, ChFop0);
    EXPECT_EQ(plays[1].Channel, ChFop1);
    EXPECT_EQ(plays[2].Channel, ChFop0);
    EXPECT_EQ(snd::PathOf(Player1.ExtraSegments[0]), "ot\\fv_003.ot");
    // Once slot 0 has finished it is the free one again.
    platform::ClockAdvance(300);
    PlaySop("ot\\fv_004.ot");
    PlaySop("ot\\fv_005.ot");
    // Slot 1's sound started at the same instant and lasts exactly 300 ms: it is still playing at
    // 299 ms and has stopped at 300 ms.
    platform::ClockAdvance(299);
    EXPECT_TRUE(SegmentPlaying(Player2.ExtraSegments[1]));
    platform::ClockAdvance(1);
    EXPECT_FALSE(SegmentPlaying(Player2.ExtraSegments[1]));
}

TEST_F(SoundTest, PlayerChannelsAlwaysReloadAndIgnoreBadChannels) {
    PlayFirst("common\\ot\\ground.ot", 1);
    PlayFirst("common\\ot\\ground.ot", 1);
    PlaySecond("common\\ot\\ground.ot", 3);
    PlayFirst("common\\ot\\ground.ot", 4);
    PlaySecond("common\\ot\\ground.ot", -1);
    // Channels 1 and 3 load on every call (three loads); channels 4 and -1 are ignored and load
    // nothing.
    EXPECT_EQ(Loads("common\\ot\\ground.ot"), 3);
    auto plays = Plays();
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].Channel, ChFirstVoice + 1);
    EXPECT_EQ(plays[2].Channel, ChSecondVoice + 3);
}

TEST_F(SoundTest, NothingPlaysWithoutThePerformance) {
    // With music closed, every call plays nothing and reports no error.
    CloseDirectMusic();
    PlaySSE("common\\ot\\decide.ot");
    PlayFirst("common\\ot\\ground.ot", 0);
    EXPECT_EQ(LoadSegment1("common\\ot\\round_001.ot"), 0);
    ReleaseSegments();
    EXPECT_TRUE(Plays().empty());
    EXPECT_TRUE(platform::headless::MessageBoxes().empty());
}

TEST_F(SoundTest, AnnouncerPlaysEachCallOnce) {
    ClockStartTime = 1234;
    // Story mode without the announcer: no "Ready", but "Go!".
    GameMode = 0;
    RoundAnnounce = 0;
    RoundSeconds = 1;
    // In story mode with the announcer off, nothing plays at one second.
    FRoundSounds();
    EXPECT_TRUE(Plays().empty());
    RoundSeconds = 2;
    FRoundSounds();
    // The second call at two seconds finds Go! already recorded in SSENames[1] and does not repeat
    // it.
    FRoundSounds();
    auto plays = Plays();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].Path, "common\\ot\\Go!.ot");
    EXPECT_STREQ(SSENames[1], "common\\ot\\Go!.ot");

    // A new game announces "Ready" at one second.
    SSENames[1][0] = 0;
    GameMode = 2;
    RoundSeconds = 1;
    FRoundSounds();
    ASSERT_EQ(Plays().size(), 2u);
    EXPECT_EQ(Plays()[1].Path, "common\\ot\\Ready.ot");

    // Time out with life lost, announcer on.
    RoundAnnounce = 1;
    TimeLimit = 99;
    RoundSeconds = 99;
    // At the time limit, with player 1 below full life and the announcer on, timeout.ot plays.
    Player1.Life = 50;
    Player1.MaxLife = 100;
    FRoundSounds();
    ASSERT_EQ(Plays().size(), 3u);
    EXPECT_EQ(Plays()[2].Path, "common\\ot\\timeout.ot");

    // "picon" marker is cleared when no combo runs.
    std::strcpy(SSENames[1], "common\\ot\\picon.ot");
    RoundSeconds = 50;
    FRoundSounds();
    EXPECT_STREQ(SSENames[1], "");
}

TEST_F(SoundTest, LandingPlaysOnTheBodyChannelEveryTickItHolds) {
    Player1.ActionDone = 1; // no voices in this test
    Player1.Action = 24;
    Player1.FrameCount = 10;
    // Action 24 with the frame and down counters set plays ground.ot on the call below and again
    // on the next.
    Player1.DownFrameCounter = 5;
    FRoundSounds();
    FRoundSounds();
    auto plays = Plays(ChFirstVoice + 1);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].Path, "common\\ot\\ground.ot");
    EXPECT_STREQ(Player1.SoundPath2, "common\\ot\\ground.ot");
    Player1.Action = 0;
    // Any other action clears the recorded body sound.
    FRoundSounds();
    EXPECT_STREQ(Player1.SoundPath2, "");
    Player1.Action = 43;
    Player1.DownFrameCounter = 0;
    // Action 43 with no down frames and cancel phase 3 plays recover.ot.
    Player1.CancelPhase = 3;
    Player1.FrameNo = 5;
    FRoundSounds();
    EXPECT_STREQ(Player1.SoundPath2, "common\\ot\\recover.ot");
    // The score is capped.
    Player1.Score = 1000000005;
    FRoundSounds();
    EXPECT_EQ(Player1.Score, 999999999);
}

TEST_F(SoundTest, FrameVoiceFromTheFighterFolder) {
    std::strcpy(Player1.FighterId, "3A");
    std::strcpy(Player1.ActionName, "punch");
    Player1.Form = 0;
    Player1.FrameNo = 1;
    // The voice path is the fighter id, the form, the action name and a three-digit frame number,
    // e.g. 3A0\punch_001.ot.
    Player1.FrameCounter = 1; // differs from SlowStepCounter / 1000 = 0
    FRoundSounds();
    EXPECT_STREQ(Player1.VoicePath, "3A0\\punch_001.ot");
    EXPECT_STREQ(Player1.LastVoicePath, "");
    EXPECT_TRUE(Plays(ChFirstVoice).empty());
    // Frame 2's file exists, so it plays on player 1's first voice channel and is remembered as
    // the last voice.
    Player1.FrameNo = 2;
    FRoundSounds();
    EXPECT_STREQ(Player1.LastVoicePath, "3A0\\punch_002.ot");
    ASSERT_EQ(Plays(ChFirstVoice).size(), 1u);

    // Fighter 1's move 71 may call a voice from player 2's extra pool.
    Player1.FighterNo = 1;
    Player1.Action = 71;
    // FrameRandom 4 chooses the voice (4 % 3 = 1) and fv_005 (4 % 11 + 1 = 5).
    FrameRandom = 4; // 4 % 3 = 1, fv 4 % 11 + 1 = 5
    FRoundSounds();
    auto sop = Plays(ChSop0);
    ASSERT_EQ(sop.size(), 1u);
    EXPECT_EQ(sop[0].Path, "ot\\fv_005.ot");
    // With FrameRandom 5 the pool plays nothing more; the total over both slots stays at one.
    FrameRandom = 5;
    FRoundSounds();
    EXPECT_EQ(Plays(ChSop0).size() + Plays(ChSop1).size(), 1u);

    // Held frame (slow-step counter matches, no other counter): silent.
    snd::ClearEvents();
    // The slow-step counter equals 1000 times the frame counter, which marks the frame as held.
    Player1.SlowStepCounter = 1000 * Player1.FrameCounter;
    FRoundSounds();
    EXPECT_TRUE(Plays(ChFirstVoice).empty());
}

TEST_F(SoundTest, MciPlayers) {
    const char* decide = "common\\ot\\decide.ot";
    PlayWave4(nullptr, decide);
    // Playing the same path again reuses the open device: one open and two plays.
    PlayWave4(nullptr, decide);
    int opens = 0;
    for (const auto& e : snd::Events()) opens += e.Op == "mci-open";
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(Plays().size(), 2u);
    EXPECT_EQ(snd::mci::GetMode(WaveDevice[3]), snd::mci::Mode::Playing);
    // decide.ot is 500 ms long, so the device reports stopped afterwards.
    platform::ClockAdvance(500);
    EXPECT_EQ(snd::mci::GetMode(WaveDevice[3]), snd::mci::Mode::Stopped);

    // A missing file does nothing, not even close the previous device.
    PlayWave5(nullptr, decide);
    int32_t dev = WaveDevice[4];
    // A missing file leaves WaveDevice[4] as it was.
    PlayWave5(nullptr, "common\\ot\\nothere.ot");
    EXPECT_EQ(WaveDevice[4], dev);

    // PlayWave1 plays what the caller put in SSENames[0].
    std::strcpy(SSENames[0], "common\\ot\\Go!.ot");
    PlayWave1(nullptr);
    EXPECT_EQ(snd::mci::PathOf(WaveDevice[0]), "common\\ot\\Go!.ot");

    // A playing guard-cancel sound is let finish; the devices it leaves behind stay bounded.
    const char* gc = "common\\ot\\gardcancel.ot";
    // Forty quick calls leave the guard-cancel device still playing.
    for (int i = 0; i < 40; ++i) PlayWave6(nullptr, gc);
    EXPECT_EQ(snd::mci::GetMode(WaveDevice[5]), snd::mci::Mode::Playing);
    // Closing all MCI devices zeroes their handles.
    CloseMciDevices();
    EXPECT_EQ(WaveDevice[5], 0);
}

TEST_F(SoundTest, RotateMusicCyclesOneToFour) {
    BgmNumber = 3;
    // RotateMusic plays the current number, then advances it, so track 3 plays and the number
    // becomes 4; after 4 it wraps to 1.
    RotateMusic();
    EXPECT_STREQ(BgmPath, "common\\ot\\round_003.ot");
    EXPECT_EQ(BgmNumber, 4);
    ReplayMusic(); // still playing: nothing
    platform::ClockAdvance(1000);
    // Each track lasts one second, so after 1000 ms it has stopped and ReplayMusic plays it again.
    ReplayMusic(); // stopped: plays again
    EXPECT_EQ(Plays().size(), 2u);
    platform::ClockAdvance(1000);
    RotateMusic();
    EXPECT_STREQ(BgmPath, "common\\ot\\round_004.ot");
    EXPECT_EQ(BgmNumber, 1);
}

TEST_F(SoundTest, ReleaseSegmentsEmptiesEveryPool) {
    ChangeSound("common\\ot\\round_001.ot");
    PlaySSE("common\\ot\\decide.ot");
    PlayFirst("common\\ot\\ground.ot", 0);
    PlaySecond("common\\ot\\ground.ot", 2);
    PlayFop("ot\\fv_001.ot");
    PlaySop("ot\\fv_001.ot");
    ReleaseSegments();
    EXPECT_EQ(pSegment1, nullptr);
    EXPECT_EQ(SSESegments[0], nullptr);
    EXPECT_EQ(Player1.VoiceSegments[0], nullptr);
    EXPECT_EQ(Player2.VoiceSegments[2], nullptr);
    EXPECT_EQ(Player1.ExtraSegments[0], nullptr);
    EXPECT_EQ(Player2.ExtraSegments[0], nullptr);
    // Every mixer channel is silent after the release.
    for (int c = 0; c < snd::kChannels; ++c) EXPECT_FALSE(snd::ChannelPlaying(c)) << c;
}

TEST_F(SoundTest, PoolsThreadManyPlayersAtOnce) {
    std::atomic<bool> go{false};
    auto worker = [&](int seed) {
        while (!go.load()) std::this_thread::yield();
        for (int i = 0; i < 200; ++i) {
            // Seeds 0, 2 and 4 shift each thread's place in the five-call cycle, so different
            // pools are hit at the same moment.
            switch ((i + seed) % 5) {
            case 0: PlaySSE("common\\ot\\decide.ot"); break;
            case 1: PlayFop("ot\\fv_001.ot"); break;
            case 2: PlaySop("ot\\fv_002.ot"); break;
            case 3: PlayFirst("common\\ot\\ground.ot", i % 4); break;
            default: PlaySecond("common\\ot\\ground.ot", i % 4); break;
            }
        }
    };
    // Three threads make 200 calls each, mixing all the effect pools and both player channels.
    std::thread a(worker, 0), b(worker, 2), c(worker, 4);
    // The threads spin until this flag is set, so they start their calls together.
    go.store(true);
    a.join();
    b.join();
    c.join();
    // Concurrent use must raise no error box and still produce plays.
    EXPECT_TRUE(platform::headless::MessageBoxes().empty());
    EXPECT_GE(Plays().size(), 1u);
}

} // namespace
