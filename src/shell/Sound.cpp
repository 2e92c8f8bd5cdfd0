// Sound: music, effect pools, MCI-style players and the round's per-tick sounds.
#include "shell/Sound.h"

#include "state/FighterState.h"
#include "platform/Files.h"
#include "platform/Headless.h"
#include "platform/MessageBox.h"
#include "platform/Sound.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "state/RoundState.h"


#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace snd = platform::sound;
namespace mci = platform::sound::mci;
using platform::SoundSlot;

// Flags for the mixer's parts: InitDirectMusic sets them and CloseDirectMusic clears them. Ready()
// needs both the performance and the loader flags.
std::atomic<bool> pPerformance{false};
std::atomic<bool> pLoader{false};
std::atomic<bool> pDefaultAudioPath{false};
std::atomic<bool> pAudioPath{false};

// The one music slot, loaded by LoadSegment1 and guarded by MusicLock. pSegmentState1 is true only
// after a successful play on the music path. Segment1Length is the play length in music time.
SoundSlot* pSegment1 = nullptr;
bool pSegmentState1 = false;
int32_t Segment1Length = 0;
std::recursive_mutex MusicLock;

// Two shared effect slots and the paths they last played, under SoundPoolLock. The announcer also
// writes its marker into SSENames[1], and KnockOutSound writes its own into SSENames[0].
SoundSlot* SSESegments[2] = {};
char SSENames[2][52] = {};
std::recursive_mutex SoundPoolLock;

// BgmPath is the music file last chosen. BgmSilenceCount counts LoopSound3 calls made while no
// music plays. RotateMusic reads the track from BgmNumber % 100.
char BgmPath[260] = {};
int32_t BgmNumber = 0;
int32_t BgmSilenceCount = 0;
// Applied as BgmVolume - 10000, so the default 9000 sets the music channel to -1000.
std::atomic<int32_t> BgmVolume{9000};
std::atomic<int32_t> MasterVolume{0};

// MCI device ids, where 0 means none. WaveDevice[n] belongs to PlayWave(n+1).
int32_t WaveDevice[8] = {};
int32_t MusicMci = 0;

namespace {

// The music plays on the music path (its volume is BgmVolume - 10000) or on the default path.
bool MusicOnAudioPath = true;

// PlayWave4 remembers the path it opened last.
char Wave4Path[260] = {};
// PlayWave6 / PlayWave8 may leave a "gardcancel" device playing while they open the next one;
// such devices wait here and are closed once they have stopped (at most four per player).
constexpr int kLingerLimit = 4;
// Row 0 holds devices left over by PlayWave6, row 1 those left over by PlayWave8.
int32_t Lingering[2][kLingerLimit] = {};

const char kGround[] = "common\\ot\\ground.ot";
const char kRecover[] = "common\\ot\\recover.ot";
const char kReady[] = "common\\ot\\Ready.ot";
const char kGo[] = "common\\ot\\Go!.ot";
const char kPerfect[] = "common\\ot\\Perfect.ot";
const char kSunrise[] = "common\\ot\\sunrise.ot";
const char kTimeout[] = "common\\ot\\timeout.ot";
const char kPicon[] = "common\\ot\\picon.ot";
const char kKo[] = "common\\ot\\ko.ot";
const char kGardCancel[] = "common\\ot\\gardcancel.ot";
const char kLoadFailed[] = "Waveファイルからのセグメントのロードに失敗";

// Copies a text into a fixed buffer, cut to the buffer's size minus one.
template <size_t N>
void CopyText(char (&dst)[N], const char* src) {
    // A null source gives an empty text.
    size_t n = src ? std::strlen(src) : 0;
    if (n > N - 1) n = N - 1;
    // memmove lets the source overlap the destination.
    if (n) std::memmove(dst, src, n);
    dst[n] = 0;
}

// A null text compares as an empty one.
bool Same(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : "") == 0; }

// Failure boxes are shown only after the sound locks are released: a box from a mode thread
// waits for the window thread, which may itself be about to play a sound or set a volume.
struct PendingBox {
    std::string Text;
    std::string Caption;
    uint32_t Flags;
};
// Per thread, so each thread's queued boxes and nesting depth are its own.
thread_local std::vector<PendingBox> tPending;
thread_local int tReportDepth = 0;

void ShowOrQueue(const char* text, const char* caption, uint32_t flags) {
    // Copies the texts, because callers pass buffers that may be gone by the time the box is
    // shown.
    if (tReportDepth > 0) tPending.push_back(PendingBox{text, caption ? caption : "", flags});
    else platform::MessageBox(text, caption, flags);
}

// Declared before a routine's lock guard, so the boxes it queued show once the lock is free.
struct ReportScope {
    // C++ destroys locals in reverse order, so a scope declared before a lock guard runs its
    // destructor after the guard has unlocked.
    ReportScope() { ++tReportDepth; }
    ~ReportScope() {
        // Only the outermost scope shows the boxes. The queue is swapped out first, so the loop
        // works on a list nothing appends to.
        if (--tReportDepth > 0) return;
        std::vector<PendingBox> boxes;
        boxes.swap(tPending);
        for (const PendingBox& b : boxes) platform::MessageBox(b.Text.c_str(), b.Caption.c_str(), b.Flags);
    }
    ReportScope(const ReportScope&) = delete;
    ReportScope& operator=(const ReportScope&) = delete;
};

// The DirectX-style trace: the source name, the line, the error and the message. With a box
// (the default) it is shown to the player; without one it only goes to the log.
void Trace(int line, const char* message, bool box = true) {
    char text[512];
    // The message is cut to fit the 512-byte buffer.
    std::snprintf(text, sizeof text, "mainCode(%d): E_FAIL\n%s", line, message);
    if (box) ShowOrQueue(text, "Unexpected error encountered", platform::MbOk | platform::MbIconError);
    else std::fprintf(stderr, "mainCode(%d): E_FAIL\n", line);
}

bool Ready() { return pPerformance.load() && pLoader.load(); }

struct PoolInfo {
    const char* unload;
    const char* download;
    const char* play;
};
// Trace texts for each pool. PlayInSlot reports the play text of the pool it is given.
const PoolInfo kSse = {"SSEセグメントの音色データのアンロードに失敗", "SSEセグメントのバンドのダウンロードに失敗",
                       "SSEセグメントの再生に失敗"};
const PoolInfo kFirst = {"Firstセグメントの音色データのアンロードに失敗",
                         "Firstセグメントのバンドのダウンロードに失敗", "Firstセグメントの再生に失敗"};
const PoolInfo kSecond = {"Secondセグメントの音色データのアンロードに失敗",
                          "Secondセグメントのバンドのダウンロードに失敗", "Secondセグメントの再生に失敗"};
const PoolInfo kFop = {"Fopセグメントの音色データのアンロードに失敗", "Fopセグメントのバンドのダウンロードに失敗",
                       "Fopセグメントの再生に失敗"};
const PoolInfo kSop = {"Sopセグメントの音色データのアンロードに失敗", "Sopセグメントのバンドのダウンロードに失敗",
                       "Sopセグメントの再生に失敗"};

// Stops a slot's sound and frees it. Unloading from the mixer cannot fail here.
void DropSlot(SoundSlot*& slot) {
    if (!slot) return;
    snd::StopSlot(slot);
    snd::Release(slot);
    // Nulling the pointer makes later drops of the same slot do nothing.
    slot = nullptr;
}

// Drops every effect slot: the shared ones, then each fighter's extra and voice slots
// (SoundPoolLock held by the caller).
void DropPoolSlotsLocked() {
    // Takes no lock itself: the caller already holds SoundPoolLock.
    for (auto& s : SSESegments) DropSlot(s);
    for (int side = 1; side <= 2; ++side) {
        FighterState& f = Fighter(side);
        for (auto& s : f.ExtraSegments) DropSlot(s);
        for (auto& s : f.VoiceSegments) DropSlot(s);
    }
}

// The shared sequence of the effect players on one slot (SoundPoolLock held by the caller).
bool PlayInSlot(SoundSlot*& slot, int channel, const char* path, const PoolInfo& pool, bool reload) {
    // Loads when asked to reload or when the slot is empty. DropSlot has already nulled the slot,
    // so a failed load leaves it empty.
    if (reload || !slot) {
        DropSlot(slot);
        slot = snd::Load(path);
        if (!slot) {
            Trace(__LINE__, kLoadFailed);
            return false;
        }
    }
    // Stops the slot first, so a reused slot starts again from the beginning.
    snd::StopSlot(slot);
    if (!snd::Play(channel, slot, 0)) {
        Trace(__LINE__, pool.play);
        return false;
    }
    return true;
}

// Slot 0 unless it plays, then slot 1 unless it plays, else slot 0 (an empty slot is free).
int FreeSlotOfTwo(SoundSlot* const slots[2]) {
    // Example: with both slots playing the result is 0, and slot 0's sound is cut off.
    if (!SegmentPlaying(slots[0])) return 0;
    if (!SegmentPlaying(slots[1])) return 1;
    return 0;
}

void PlayChannel(int side, const char* path, int channel) {
    if (!Ready() || !path) return;
    // Any other channel is ignored.
    if (channel < 0 || channel > 3) return; // the four channels are 0..3
    ReportScope reports;
    std::lock_guard<std::recursive_mutex> lock(SoundPoolLock);
    FighterState& f = Fighter(side);
    // The channel is the side's voice base plus the index, and the file is always loaded anew.
    PlayInSlot(f.VoiceSegments[channel], (side == 2 ? ChSecondVoice : ChFirstVoice) + channel, path,
               side == 2 ? kSecond : kFirst, true);
}

void PlayExtra(int side, const char* path) {
    if (!Ready() || !path) return;
    ReportScope reports;
    std::lock_guard<std::recursive_mutex> lock(SoundPoolLock);
    FighterState& f = Fighter(side);
    // Example: if ExtraSegments[0] plays and [1] is free, slot 1 plays on ChFop0 + 1 (ChSop0 + 1
    // for side 2).
    int slot = FreeSlotOfTwo(f.ExtraSegments);
    int channel = (side == 2 ? ChSop0 : ChFop0) + slot;
    PlayInSlot(f.ExtraSegments[slot], channel, path, side == 2 ? kSop : kFop, true);
}

// ---------------------------------------------------------------- MCI players
void CloseDevice(int32_t& id) {
    // Closing id 0 does nothing, and the id always ends as 0.
    if (id != 0) mci::Close(id);
    id = 0;
}

void OpenSeekPlay(int32_t& id, const char* path) {
    // A failed open leaves id 0 and nothing plays.
    id = mci::Open(path);
    if (id == 0) return;
    mci::Seek(id);
    mci::Play(id);
}

// The plain players: existence test, close the previous device, open, seek, play.
void PlainWave(int n, const char* path) {
    // A missing file returns before anything is closed, so the previous device keeps playing.
    if (!path || !platform::FileExists(path)) return;
    std::lock_guard<std::recursive_mutex> lock(SoundPoolLock);
    CloseDevice(WaveDevice[n]);
    OpenSeekPlay(WaveDevice[n], path);
}

void GuardCancelWave(int n, int linger, const char* path) {
    if (!path || !platform::FileExists(path)) return;
    std::lock_guard<std::recursive_mutex> lock(SoundPoolLock);
    // Devices left playing earlier are closed once they have stopped.
    for (int32_t& id : Lingering[linger])
        if (id != 0 && mci::GetMode(id) != mci::Mode::Playing) CloseDevice(id);
    int32_t& dev = WaveDevice[n];
    if (dev != 0) {
        // The old device is kept only when it still plays and the new path is the guard-cancel
        // file; in every other case it is closed.
        if (mci::GetMode(dev) != mci::Mode::Playing || !Same(path, kGardCancel)) {
            CloseDevice(dev);
        } else {
            // A guard-cancel sound still playing is let finish: it goes on in the background.
            int32_t* spot = nullptr;
            // Takes the last free place in the row. With all four taken, the first place's device
            // is closed and that place is reused.
            for (int32_t& id : Lingering[linger])
                if (id == 0) spot = &id;
            if (!spot) {
                spot = &Lingering[linger][0];
                CloseDevice(*spot);
            }
            *spot = dev;
            dev = 0;
        }
    }
    // dev is 0 here on every path, so a fresh device opens.
    OpenSeekPlay(dev, path);
}

} // namespace

int32_t MusicTimeFromMs(int32_t ms) {
    // Computes in 64 bits so large millisecond counts do not overflow. Division truncates, so a
    // round trip through MsFromMusicTime can lose a fraction.
    return static_cast<int32_t>(static_cast<int64_t>(ms) * kMusicTimePerSecond / 1000);
}
int32_t MsFromMusicTime(int32_t t) {
    return static_cast<int32_t>(static_cast<int64_t>(t) * 1000 / kMusicTimePerSecond);
}

// A null slot counts as not playing.
bool SegmentPlaying(const SoundSlot* s) { return s != nullptr && snd::SlotPlaying(s); }

// ---------------------------------------------------------------- set-up and tear-down
int InitDirectMusic() {
    // The performance: the mixer, on the audio device unless this is a headless run (then, or
    // without a device, it runs silent and keeps its state).
    snd::Open(!platform::headless::Enabled());
    pPerformance.store(true);
    // Its audio, the default path and the music path are the mixer's reserved channels.
    pDefaultAudioPath.store(true);
    pAudioPath.store(true);
    // A failure here shows its box but does not stop the set-up.
    MasterVolume.store(10);
    if (!ApplyMasterVolume())
        platform::MessageBox("マスター・ボリュームの設定に失敗", "MyDlgProc3");
    pLoader.store(true);
    // The loader searches the current directory; every path is taken relative to it.
    std::string dir = platform::CurrentDirectory();
    // Fails on an empty directory or one of 260 or more characters, logging only. The flags are
    // already set by then, so Ready() stays true.
    if (dir.empty() || dir.size() >= 260) {
        Trace(__LINE__, "カレント・ディレクトリの取得に失敗", false);
        return 0;
    }
    // The volume is applied last; a failure here shows a box and returns 0.
    if (!ApplyBgmVolume()) {
        Trace(__LINE__, "ボリューム変更に失敗");
        return 0;
    }
    return 1;
}

bool ApplyBgmVolume() {
    // Returns false before set-up. When the music plays on the default path, the volume is left
    // alone but the result is still true.
    if (!pAudioPath.load()) return false;
    std::lock_guard<std::recursive_mutex> lock(MusicLock);
    if (MusicOnAudioPath) snd::SetChannelVolume(ChMusic, BgmVolume.load() - 10000);
    return true;
}

bool ApplyMasterVolume() {
    if (!pPerformance.load()) return false;
    snd::SetMasterVolume(MasterVolume.load());
    return true;
}

void ReleaseSegments() {
    if (!Ready()) return;
    // Stops every channel first. MusicLock and SoundPoolLock are then taken one after the other,
    // never together.
    snd::StopAll();
    {
        std::lock_guard<std::recursive_mutex> lock(MusicLock);
        pSegmentState1 = false;
        DropSlot(pSegment1);
    }
    std::lock_guard<std::recursive_mutex> lock(SoundPoolLock);
    DropPoolSlotsLocked();
}

// Drops every effect slot but leaves the music loaded.
void ReleaseFSSegment() {
    if (!Ready()) return;
    std::lock_guard<std::recursive_mutex> lock(SoundPoolLock);
    for (auto& s : Player1.VoiceSegments) DropSlot(s);
    for (auto& s : Player2.VoiceSegments) DropSlot(s);
    for (auto& s : SSESegments) DropSlot(s);
    for (auto& s : Player1.ExtraSegments) DropSlot(s);
    for (auto& s : Player2.ExtraSegments) DropSlot(s);
}

void CloseDirectMusic() {
    pLoader.store(false);
    pDefaultAudioPath.store(false);
    pAudioPath.store(false);
    // The exchange makes the teardown run only once. The MCI devices are closed before the mixer.
    if (pPerformance.exchange(false)) {
        CloseMciDevices();
        snd::Close();
    }
}

// ---------------------------------------------------------------- music
int LoadSegment1(const char* path) {
    if (!Ready() || !path) return 0;
    ReportScope reports;
    std::lock_guard<std::recursive_mutex> lock(MusicLock);
    // The old music is dropped first, so a failed load leaves no music and pSegment1 null.
    DropSlot(pSegment1);
    pSegment1 = snd::Load(path);
    if (!pSegment1) {
        Trace(__LINE__, kLoadFailed);
        return 0;
    }
    // The file's length in milliseconds becomes music time. Track number 11 (of any hundred) gets
    // a fixed length of 49000 instead.
    Segment1Length = MusicTimeFromMs(snd::LengthMs(pSegment1));
    if (BgmNumber % 100 == 11) Segment1Length = 49000;
    return 1;
}

int PlayMusicSegment(int repeats, bool onAudioPath, const char* caption) {
    ReportScope reports;
    std::lock_guard<std::recursive_mutex> lock(MusicLock);
    // Checked under the lock, so the slot cannot be dropped between the test and the play.
    if (!Ready() || !pSegment1) return 0;
    // Cleared before the play, so a failed play leaves it false.
    pSegmentState1 = false;
    MusicOnAudioPath = onAudioPath;
    // On the music path the volume is BgmVolume - 10000; on the default path it is 0.
    snd::SetChannelVolume(ChMusic, onAudioPath ? BgmVolume.load() - 10000 : 0);
    // LoopSound3 passes 3 repeats and ChangeSound passes -1. The length goes back to milliseconds
    // as the play length.
    if (!snd::Play(ChMusic, pSegment1, repeats, 0, MsFromMusicTime(Segment1Length))) {
        // The failure box waits in the queue until MusicLock is released.
        ShowOrQueue("再生に失敗", caption, platform::MbOk);
        return 0;
    }
    if (onAudioPath) pSegmentState1 = true;
    return 1;
}

void StopMusic() {
    std::lock_guard<std::recursive_mutex> lock(MusicLock);
    if (pSegment1) snd::StopSlot(pSegment1);
}

bool MusicPlaying() {
    std::lock_guard<std::recursive_mutex> lock(MusicLock);
    return SegmentPlaying(pSegment1);
}

void LoopSound3() {
    ReportScope reports;
    std::lock_guard<std::recursive_mutex> lock(MusicLock);
    // Acts only when music is loaded but silent.
    if (!pSegment1 || SegmentPlaying(pSegment1)) return;
    // The count runs 0..20 over twenty calls, so the twenty-first silent call picks a new track
    // and resets the count.
    if (BgmSilenceCount <= 19) {
        ++BgmSilenceCount;
        return;
    }
    BgmSilenceCount = 0;
    // For a non-negative FrameRandom this gives 1..8, which opens round_001 to round_008.
    BgmNumber = FrameRandom % 8 + 1;
    std::snprintf(BgmPath, sizeof BgmPath, "common\\ot\\round_%03d.ot", static_cast<int>(BgmNumber));
    LoadSegment1(BgmPath);
    if (!pSegment1) return;
    PlayMusicSegment(3, true, "LoopSound3");
}

void ChangeSound(const char* path) {
    if (!path) return;
    ReportScope reports;
    std::lock_guard<std::recursive_mutex> lock(MusicLock);
    // Passing the path already chosen does nothing, so the current music plays on.
    if (Same(path, BgmPath)) return;
    CopyText(BgmPath, path);
    LoadSegment1(BgmPath);
    if (!pSegment1) return;
    PlayMusicSegment(-1, true, "ChangeSound");
}

void RotateMusic() {
    std::lock_guard<std::recursive_mutex> lock(SoundPoolLock);
    // Does nothing while the MCI music is still playing.
    if (MusicMci != 0 && mci::GetMode(MusicMci) == mci::Mode::Playing) return;
    CloseDevice(MusicMci);
    // The path uses the number before the step. Example: BgmNumber 104 plays round_004, steps to
    // 105, and 5 > 4 wraps it to 101. From 0 it plays round_000 and becomes 1.
    std::snprintf(BgmPath, sizeof BgmPath, "common\\ot\\round_%03d.ot", static_cast<int>(BgmNumber % 100));
    BgmNumber += 1;
    if (BgmNumber % 100 > 4) BgmNumber = BgmNumber / 100 * 100 + 1;
    OpenSeekPlay(MusicMci, BgmPath);
}

void ReplayMusic() {
    std::lock_guard<std::recursive_mutex> lock(SoundPoolLock);
    // Restarts only a device reporting Stopped; any other mode is left as it is.
    if (MusicMci == 0 || mci::GetMode(MusicMci) != mci::Mode::Stopped) return;
    mci::Seek(MusicMci);
    mci::Play(MusicMci);
}

// ---------------------------------------------------------------- effects
void PlaySSE(const char* path) {
    if (!Ready() || !path) return;
    ReportScope reports;
    std::lock_guard<std::recursive_mutex> lock(SoundPoolLock);
    // While the round runs, a slot is never reused and the file is always loaded again.
    const bool roundRuns = ThreadFuncRunning();
    int slot = -1;
    bool reuse = false;
    for (int i = 0; i < 2 && slot < 0; ++i) {
        // The segment must really hold that sound: the announcer writes its marker into
        // SSENames[1] before it plays, and that name alone must not replay slot 1's old sound.
        if (Same(SSENames[i], path) && SSESegments[i] && !roundRuns && snd::PathOf(SSESegments[i]) == path) {
            slot = i;
            reuse = true;
        }
    }
    if (slot < 0) slot = FreeSlotOfTwo(SSESegments);
    // The name is copied first: the caller may pass one of the SSENames buffers itself.
    char name[52];
    CopyText(name, path);
    // Loads anew unless reusing, and records the name only after a successful play.
    if (PlayInSlot(SSESegments[slot], slot == 0 ? ChSse0 : ChSse1, name, kSse, !reuse))
        CopyText(SSENames[slot], name);
}

void PlayFirst(const char* path, int channel) { PlayChannel(1, path, channel); }
void PlaySecond(const char* path, int channel) { PlayChannel(2, path, channel); }
void PlayFop(const char* path) { PlayExtra(1, path); }
void PlaySop(const char* path) { PlayExtra(2, path); }

void PlayWave1(platform::WindowHandle) {
    char path[52];
    {
        std::lock_guard<std::recursive_mutex> lock(SoundPoolLock);
        // Copied under the lock, then played through PlainWave, which takes the lock again (it is
        // recursive).
        CopyText(path, SSENames[0]);
    }
    PlainWave(0, path);
}
void PlayWave2(platform::WindowHandle) {
    char path[52];
    CopyText(path, Player1.ProjectileSoundName);
    PlainWave(1, path);
}
void PlayWave3(platform::WindowHandle) {
    char path[52];
    CopyText(path, Player2.ProjectileSoundName);
    PlainWave(2, path);
}

void PlayWave4(platform::WindowHandle, const char* path) {
    if (!path) return;
    std::lock_guard<std::recursive_mutex> lock(SoundPoolLock);
    // The same path with an open device only seeks and replays, without checking that the file
    // exists.
    if (WaveDevice[3] != 0 && Same(path, Wave4Path)) {
        mci::Seek(WaveDevice[3]);
        mci::Play(WaveDevice[3]);
        return;
    }
    // A missing file leaves the previous device and Wave4Path as they were.
    if (!platform::FileExists(path)) return;
    CloseDevice(WaveDevice[3]);
    OpenSeekPlay(WaveDevice[3], path);
    CopyText(Wave4Path, path);
}

void PlayWave5(platform::WindowHandle, const char* path) { PlainWave(4, path); }
void PlayWave6(platform::WindowHandle, const char* path) { GuardCancelWave(5, 0, path); }
void PlayWave7(platform::WindowHandle, const char* path) { PlainWave(6, path); }
void PlayWave8(platform::WindowHandle, const char* path) { GuardCancelWave(7, 1, path); }

void CloseMciDevices() {
    std::lock_guard<std::recursive_mutex> lock(SoundPoolLock);
    for (auto& id : WaveDevice) CloseDevice(id);
    for (auto& row : Lingering)
        for (auto& id : row) CloseDevice(id);
    CloseDevice(MusicMci);
    // Clearing the path makes the next PlayWave4 open its file anew.
    Wave4Path[0] = 0;
}

// ---------------------------------------------------------------- round sounds
namespace {

bool InWinPose(const FighterState& f) {
    const int32_t a = f.Action;
    // Holds for a single tick: the listed actions at full life, on the frame two past
    // PoseFrameCounter.
    return (a == 32 || (a >= 48 && a <= 50)) && f.Life >= f.MaxLife && f.FrameCount == f.PoseFrameCounter + 2;
}

// Marks the announcement in SSENames[1] and plays it.
void Announce(const char* path) {
    {
        std::lock_guard<std::recursive_mutex> lock(SoundPoolLock);
        // The marker is written before the play. PlaySSE's path check stops this name alone from
        // replaying slot 1's old sound.
        CopyText(SSENames[1], path);
    }
    PlaySSE(path);
}

void Announcer() {
    char marker[52];
    {
        std::lock_guard<std::recursive_mutex> lock(SoundPoolLock);
        CopyText(marker, SSENames[1]);
    }
    const int32_t mode = GameMode;
    const int32_t seconds = RoundSeconds;
    const int32_t start = ClockStartTime;
    const int32_t announce = RoundAnnounce;
    const FighterState& p1 = Player1;
    const FighterState& p2 = Player2;
    // The chain is else-if, so at most one announcement plays per tick. Each branch checks the
    // marker, so a condition that lasts does not replay it. Ready needs second 1 and a started
    // clock outside modes -2 and 1; in mode 0 it also needs RoundAnnounce == 1.
    if (mode != -2 && mode != 1 && !Same(marker, kReady) && (mode != 0 || announce == 1) && seconds == 1 &&
        start != 0) {
        Announce(kReady);
    } else if (mode != -2 && mode != 1 && !Same(marker, kGo) && seconds == 2 && start != 0) {
        Announce(kGo);
    } else if ((InWinPose(p1) || InWinPose(p2)) && (p1.Life < 1 || p2.Life < 1) && TimeLimit - seconds > 0 &&
               !Same(marker, kPerfect) && mode != 1) {
        Announce(kPerfect);
    } else if (KoState == 32 && ((p2.Life < 1 && p1.EffectKind != 0) || (p1.Life < 1 && p2.EffectKind != 0)) &&
               !Same(marker, kSunrise)) {
        Announce(kSunrise);
    } else if (mode >= -1 && mode != 1 && TimeLimit == seconds && !Same(marker, kTimeout) &&
               (p1.Life != p1.MaxLife || p2.Life != p2.MaxLife) && announce == 1) {
        Announce(kTimeout);
    } else if (p1.ComboDamage == 0 && p2.ComboDamage == 0 && Same(marker, kPicon)) {
        std::lock_guard<std::recursive_mutex> lock(SoundPoolLock);
        // Cleared once both combo damages are back to zero.
        SSENames[1][0] = 0; // the hit code may play it again
    }
}

void KnockOutSound() {
    if (KoState != 32) return;
    auto down = [](const FighterState& f) { return f.Life < 1 && f.FrameCount == f.PoseFrameCounter + 2; };
    // Only on the tick a fighter at zero life reaches two frames past PoseFrameCounter.
    if (!down(Player1) && !down(Player2)) return;
    {
        std::lock_guard<std::recursive_mutex> lock(SoundPoolLock);
        // The marker blocks a repeat until PlaySSE puts another name into SSENames[0].
        if (Same(SSENames[0], kKo)) return;
        CopyText(SSENames[0], kKo);
    }
    PlaySSE(kKo);
}

void LandingSound(int side) {
    FighterState& f = Fighter(side);
    const int32_t a = f.Action;
    const int32_t frameCount = f.FrameCount;
    const int32_t down = f.DownFrameCounter;
    const int32_t blow = f.SideBlowCounter;
    const char* play = nullptr;
    // Landing checks run in order. Fighter 3's action 6 tests DownFrameCounter == 5 instead of the
    // frame offset.
    if ((a == 24 || a == 43 || a == 82) && frameCount == down + 5) {
        play = kGround;
    } else if ((a == 6 && ((f.FighterNo == 3 && down == 5) || (f.FighterNo != 3 && frameCount == down + 5))) ||
               (a == 44 && (blow == 3 || blow == -3))) {
        play = kGround;
    } else if (a != 43) {
        play = nullptr;
    } else if (f.CancelPhase == 3 && frameCount == f.FrameNo + 5) {
        play = kRecover;
    }
    if (!play) {
        // No sound this tick clears SoundPath2.
        f.SoundPath2[0] = 0;
        return;
    }
    CopyText(f.SoundPath2, play);
    // Landing sounds use voice channel 1 and always reload.
    PlayChannel(side, f.SoundPath2, 1);
}

bool ExtraVoiceMove(int32_t fighter, int32_t action) {
    return (fighter == 11 && action == 71) || (fighter == 21 && (action == 71 || action == 72)) ||
           (fighter == 1 && (action == 56 || action == 71 || action == 73));
}

void FrameVoice(int side) {
    FighterState& f = Fighter(side);
    // Skipped when the action is done. Also skipped when SlowStepCounter / 1000 equals
    // FrameCounter and the motion, thrown and pose counters are all zero.
    if (f.ActionDone) return;
    if (f.SlowStepCounter / 1000 == f.FrameCounter && f.MotionFrameCounter == 0 && f.ThrownFrameCounter == 0 &&
        f.PoseFrameCounter == 0)
        return;
    char voice[256];
    // Example: Form 2 and FrameNo 7 give "<FighterId>2\<ActionName>_007.ot". The id is cut to 20
    // characters and the action name to 52.
    std::snprintf(voice, sizeof voice, "%.20s%d\\%.52s_%03d.ot", f.FighterId, static_cast<int>(f.Form),
                  f.ActionName, static_cast<int>(f.FrameNo));
    CopyText(f.VoicePath, voice);
    // With no such file, LastVoicePath is cleared and nothing plays.
    if (!platform::FileExists(f.VoicePath)) {
        f.LastVoicePath[0] = 0;
        return;
    }
    CopyText(f.LastVoicePath, f.VoicePath);
    PlayChannel(side, f.VoicePath, 0);
    if (!ExtraVoiceMove(f.FighterNo, f.Action)) return;
    FighterState& other = OtherFighter(side);
    bool bodyBusy;
    {
        std::lock_guard<std::recursive_mutex> lock(SoundPoolLock);
        // Checks the other fighter's channel-1 slot, the one its landing sounds use.
        bodyBusy = SegmentPlaying(other.VoiceSegments[1]);
    }
    const int32_t r = FrameRandom;
    // Plays only one tick in three (r % 3 == 1), choosing fv_001..fv_011 from r % 11 + 1 on the
    // other side's extra pool.
    if (bodyBusy || r % 3 != 1) return;
    char path[52];
    std::snprintf(path, sizeof path, "ot\\fv_%03d.ot", static_cast<int>(r % 11 + 1));
    if (side == 1) PlaySop(path);
    else PlayFop(path);
}

void RoundSounds(int side) {
    if (side == 1) {
        // Runs only for side 1, so the shared announcements are checked once per tick.
        Announcer();
        KnockOutSound();
    }
    FighterState& f = Fighter(side);
    // The score is capped at nine nines.
    if (f.Score > 999999999) f.Score = 999999999;
    LandingSound(side);
    FrameVoice(side);
}

} // namespace

void FRoundSounds() { RoundSounds(1); }
void SRoundSounds() { RoundSounds(2); }

void ResetSound() {
    // The MCI devices close first, then the music and the pools, each under its own lock.
    CloseMciDevices();
    {
        std::lock_guard<std::recursive_mutex> lock(MusicLock);
        DropSlot(pSegment1);
        pSegmentState1 = false;
        Segment1Length = 0;
        MusicOnAudioPath = true;
    }
    {
        std::lock_guard<std::recursive_mutex> lock(SoundPoolLock);
        DropPoolSlotsLocked();
        SSENames[0][0] = SSENames[1][0] = 0;
    }
    BgmPath[0] = 0;
    BgmNumber = 0;
    BgmSilenceCount = 0;
    BgmVolume.store(9000);
    MasterVolume.store(0);
    // Reset last, after every slot has been dropped.
    snd::ResetForTests();
}
