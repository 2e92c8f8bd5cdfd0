// Sound on SDL2_mixer, with a silent recording backend when there is no audio device.
#include "platform/Sound.h"

#include "platform/Clock.h"
#include "platform/Files.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

namespace platform {

// Holds one loaded wave. Path and length work on both backends, while the chunks exist only when
// the device was open at load time; a silent load leaves them null. It is freed only through
// FreeSlotLocked.
class SoundSlot {
public:
    std::string Path;
    int LengthMs = 0;
    Mix_Chunk* Chunk = nullptr;     // real backend only
    Mix_Chunk* LoopChunk = nullptr; // the loop region of Chunk (shares its samples)
    // Stays -1 until LoopChunkFor first cuts a view; after that it is the loopEndMs that view was
    // cut for, so a repeat with the same end reuses it.
    int LoopEndMs = -1;             // region LoopChunk covers
};

namespace sound {
namespace {

// Cap on recorded events. Record drops the oldest quarter (1024 entries) in one go when the log
// reaches the cap, so the erase is paid rarely instead of on every call.
constexpr size_t kEventLimit = 4096;

// Per-channel state kept on both backends. StartMs and TotalMs only drive ChannelPlayingLocked on
// the silent backend. VolumeMb is kept so Open can reapply it when the device comes up.
struct Channel {
    SoundSlot* Slot = nullptr;
    bool Active = false;        // silent backend: started and not stopped
    uint32_t StartMs = 0;
    int64_t TotalMs = 0;        // -1 = without end
    int VolumeMb = 0;
};

// Entry i of the player table drives channel kFirstMciChannel + i.
struct MciDevice {
    int Id = 0;                 // 0 = free
    SoundSlot* Slot = nullptr;
};

// All shared sound state, guarded by Mutex. Every public function takes the lock first, and the
// ...Locked helpers expect it already held.
struct Mixer {
    std::mutex Mutex;
    bool Device = false;
    // Bytes per sample frame of the opened device (channels times sample bytes), e.g. 2 channels
    // of 16-bit give 4. LoopChunkFor combines it with DeviceRate to turn milliseconds into bytes.
    int DeviceFrameBytes = 4;
    int DeviceRate = 44100;
    Channel Channels[kChannels];
    int MasterMb = 0;
    MciDevice Mci[kChannels - kFirstMciChannel];
    // Next player id to hand out; kept positive so 0 can mean a free entry.
    int NextMciId = 1;
    std::vector<SoundEvent> Log;
    bool Recording = false;
};

Mixer& M() {
    static Mixer m;
    return m;
}

// Appends one SoundEvent when recording is on and does nothing otherwise, so callers need not
// check. Ops without a loop or volume leave those values at 0.
void Record(Mixer& m, const char* op, int channel, const SoundSlot* s, int repeats = 0, int ls = 0,
            int le = 0, int mb = 0) {
    if (!m.Recording) return;
    if (m.Log.size() >= kEventLimit) m.Log.erase(m.Log.begin(), m.Log.begin() + kEventLimit / 4);
    SoundEvent e;
    e.TimeMs = TimeMs();
    e.Op = op;
    e.Channel = channel;
    if (s) e.Path = s->Path;
    e.Repeats = repeats;
    e.LoopStartMs = ls;
    e.LoopEndMs = le;
    e.VolumeMb = mb;
    m.Log.push_back(std::move(e));
}

// Reads a little-endian 32-bit value byte by byte, so host byte order and alignment do not matter.
// The top byte is widened first so its shift cannot reach the sign bit of int.
uint32_t Le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

// Length of a RIFF wave in milliseconds; -1 when the bytes are not a usable wave.
int WaveLengthMs(const std::string& bytes) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t n = bytes.size();
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return -1;
    uint32_t byteRate = 0;
    int64_t dataBytes = -1;
    size_t pos = 12;
    // Walks the RIFF chunks after the 12-byte header; each has an 8-byte id-and-size header and
    // then its body. The fmt chunk's byte rate sits 8 bytes into its body.
    while (pos + 8 <= n) {
        uint32_t size = Le32(p + pos + 4);
        const unsigned char* body = p + pos + 8;
        size_t avail = n - (pos + 8);
        if (std::memcmp(p + pos, "fmt ", 4) == 0 && size >= 16 && avail >= 16) {
            byteRate = Le32(body + 8);
        } else if (std::memcmp(p + pos, "data", 4) == 0) {
            dataBytes = std::min<int64_t>(size, static_cast<int64_t>(avail)); // a cut file plays what it has
            break;
        }
        // Bodies are padded to even length: a 7-byte chunk at pos 12 puts the next header at 12 +
        // 8 + 7 + 1 = 28. This is computed in 64 bits so a huge declared size cannot wrap, and a
        // chunk running past the end stops the walk.
        uint64_t next = static_cast<uint64_t>(pos) + 8 + size + (size & 1);
        if (next > n) break;
        pos = static_cast<size_t>(next);
    }
    // The fmt chunk must come before data. Example: a byte rate of 176400 (44100 Hz, 2 channels,
    // 16-bit) and 352800 data bytes give 352800 * 1000 / 176400 = 2000 ms.
    if (byteRate == 0 || dataBytes < 0) return -1;
    return static_cast<int>(dataBytes * 1000 / byteRate);
}

bool ValidChannel(int c) { return c >= 0 && c < kChannels; }

// With a device the mixer answers. On the silent backend a wave counts as playing until TotalMs
// has passed since StartMs. The unsigned subtraction stays right across a wrap of the 32-bit
// clock, and an expired channel is marked inactive.
bool ChannelPlayingLocked(Mixer& m, int c) {
    Channel& ch = m.Channels[c];
    if (!ch.Slot) return false;
    if (m.Device) return Mix_Playing(c) != 0;
    if (!ch.Active) return false;
    if (ch.TotalMs < 0) return true;
    uint32_t elapsed = TimeMs() - ch.StartMs;
    if (static_cast<int64_t>(elapsed) < ch.TotalMs) return true;
    ch.Active = false;
    return false;
}

// Clears Active but keeps Slot, so ChannelSlot still names the last wave after a stop.
void StopLocked(Mixer& m, int c) {
    if (m.Device) Mix_HaltChannel(c);
    m.Channels[c].Active = false;
}

// Maps hundredths of a decibel onto SDL_mixer's 0..MIX_MAX_VOLUME scale: -600 gives a gain of
// about 0.501, and 0.501 * 128 rounds to 64.
int MixVolume(const Mixer& m, int mB) {
    double g = GainFromMb(mB) * static_cast<double>(MIX_MAX_VOLUME);
    return std::clamp(static_cast<int>(std::lround(g)), 0, MIX_MAX_VOLUME);
}

// Stops and unbinds every channel still pointing at s before freeing it, so no channel keeps a
// dangling pointer. LoopChunk is freed before Chunk because it views Chunk's samples.
void FreeSlotLocked(Mixer& m, SoundSlot* s) {
    for (int c = 0; c < kChannels; ++c) {
        if (m.Channels[c].Slot == s) {
            StopLocked(m, c);
            m.Channels[c].Slot = nullptr;
        }
    }
    if (s->LoopChunk) Mix_FreeChunk(s->LoopChunk);
    if (s->Chunk) Mix_FreeChunk(s->Chunk);
    delete s;
}

// The real mixer's chunk for a pass over [0, loopEndMs): the whole chunk or a shorter view of it.
Mix_Chunk* LoopChunkFor(Mixer& m, SoundSlot* s, int loopEndMs) {
    // The silent backend has no chunk. A loop end of 0, or one at or past the wave's length, needs
    // no cut, and a view already cut at the same end is reused.
    if (!s->Chunk) return nullptr;
    if (loopEndMs <= 0 || loopEndMs >= s->LengthMs) return s->Chunk;
    if (s->LoopChunk && s->LoopEndMs == loopEndMs) return s->LoopChunk;
    if (s->LoopChunk) Mix_FreeChunk(s->LoopChunk);
    // Dividing by 1000 before multiplying by the frame size keeps the count on whole frames. For
    // example, 1000 ms at 44100 Hz gives 44100 frames, which at 4 bytes each is 176400 bytes; the
    // result is capped at the chunk's length.
    uint64_t bytes = static_cast<uint64_t>(loopEndMs) * static_cast<uint64_t>(m.DeviceRate) / 1000 *
                     static_cast<uint64_t>(m.DeviceFrameBytes);
    bytes = std::min<uint64_t>(bytes, s->Chunk->alen);
    s->LoopChunk = Mix_QuickLoad_RAW(s->Chunk->abuf, static_cast<Uint32>(bytes));
    s->LoopEndMs = loopEndMs;
    // If the view could not be made, the whole chunk plays instead.
    return s->LoopChunk ? s->LoopChunk : s->Chunk;
}

// Frees every player's wave and marks each entry free.
void CloseAllMciLocked(Mixer& m) {
    for (auto& d : m.Mci) {
        if (d.Slot) FreeSlotLocked(m, d.Slot);
        d = MciDevice{};
    }
}

} // namespace

// Called again while the device is open, it returns true and records nothing. A failed device open
// leaves the silent backend in place.
bool Open(bool useDevice) {
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    if (m.Device) return true;
    if (useDevice) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) {
                int freq = 44100, chans = 2;
                Uint16 fmt = AUDIO_S16SYS;
                // The device may grant another rate or format than the one asked for; the granted
                // values feed LoopChunkFor's byte math.
                Mix_QuerySpec(&freq, &fmt, &chans);
                m.DeviceRate = freq;
                m.DeviceFrameBytes = chans * static_cast<int>(SDL_AUDIO_BITSIZE(fmt) / 8);
                // Allocates exactly kChannels and reserves all of them, so the mixer never picks
                // one for a play that names no channel. Volumes stored while silent are then
                // applied to the device.
                Mix_AllocateChannels(kChannels);
                Mix_ReserveChannels(kChannels);
                for (int c = 0; c < kChannels; ++c) Mix_Volume(c, MixVolume(m, m.Channels[c].VolumeMb));
                Mix_MasterVolume(MixVolume(m, m.MasterMb));
                m.Device = true;
            } else {
                SDL_QuitSubSystem(SDL_INIT_AUDIO);
            }
        }
    }
    Record(m, m.Device ? "open-device" : "open-silent", -1, nullptr);
    return m.Device;
}

// Frees the players' waves but not the game's own slots, which only lose their channel binding.
// Afterwards the silent backend runs until Open is called again.
void Close() {
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    CloseAllMciLocked(m);
    for (int c = 0; c < kChannels; ++c) {
        StopLocked(m, c);
        m.Channels[c].Slot = nullptr;
    }
    if (m.Device) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m.Device = false;
    }
}

bool DeviceOpen() {
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    return m.Device;
}

// The file is read and checked outside the lock; only decoding and slot creation run under it.
// Bytes the mixer cannot decode fail only while a device is open.
SoundSlot* Load(const char* gamePath) {
    if (!gamePath) return nullptr;
    std::string bytes;
    if (!ReadWholeFile(gamePath, bytes)) return nullptr;
    int len = WaveLengthMs(bytes);
    if (len < 0) return nullptr;
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    Mix_Chunk* chunk = nullptr;
    if (m.Device) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // With freesrc set to 1, Mix_LoadWAV_RW closes rw itself.
        chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) return nullptr;
    }
    auto* s = new SoundSlot;
    s->Path = gamePath;
    s->LengthMs = len;
    s->Chunk = chunk;
    Record(m, "load", -1, s);
    return s;
}

void Release(SoundSlot* s) {
    if (!s) return;
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    Record(m, "release", -1, s);
    // Player entries holding s are cleared first, so their ids stop resolving to the freed slot.
    for (auto& d : m.Mci)
        if (d.Slot == s) d = MciDevice{};
    FreeSlotLocked(m, s);
}

int LengthMs(const SoundSlot* s) { return s ? s->LengthMs : 0; }
std::string PathOf(const SoundSlot* s) { return s ? s->Path : std::string(); }

bool Play(int channel, SoundSlot* s, int repeats, int loopStartMs, int loopEndMs) {
    if (!ValidChannel(channel) || !s) return false;
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    Channel& ch = m.Channels[channel];
    StopLocked(m, channel);
    // An empty, reversed or too-long loop region falls back to the whole wave.
    if (loopEndMs <= loopStartMs || loopEndMs > s->LengthMs) {
        loopStartMs = 0;
        loopEndMs = s->LengthMs;
    }
    ch.Slot = s;
    ch.StartMs = TimeMs();
    // Silent length of the play. For a 3000 ms wave with repeats 2 and a loop of [0, 1000), it is
    // 3000 + 2 * 1000 = 5000 ms. Negative repeats never end by time.
    ch.TotalMs = repeats < 0 ? -1
                             : static_cast<int64_t>(s->LengthMs) +
                                   static_cast<int64_t>(repeats) * (loopEndMs - loopStartMs);
    ch.Active = true;
    Record(m, "play", channel, s, repeats, loopStartMs, loopEndMs, ch.VolumeMb);
    if (m.Device) {
        // The mixer repeats whole chunks: a loop region shorter than the wave plays as its own
        // chunk (from the start: the game's loops all start at 0), and the tail after the last
        // pass is left out.
        Mix_Chunk* c = (repeats != 0) ? LoopChunkFor(m, s, loopEndMs) : s->Chunk;
        // On failure Active is cleared, but the slot stays bound to the channel.
        if (!c || Mix_PlayChannel(channel, c, repeats) < 0) {
            ch.Active = false;
            return false;
        }
    }
    return true;
}

void Stop(int channel) {
    if (!ValidChannel(channel)) return;
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    // The stop is recorded even when nothing plays on the channel.
    Record(m, "stop", channel, m.Channels[channel].Slot);
    StopLocked(m, channel);
}

void StopSlot(const SoundSlot* s) {
    if (!s) return;
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    for (int c = 0; c < kChannels; ++c)
        if (m.Channels[c].Slot == s) {
            Record(m, "stop", c, s);
            StopLocked(m, c);
        }
}

void StopAll() {
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    Record(m, "stop-all", -1, nullptr);
    for (int c = 0; c < kChannels; ++c) StopLocked(m, c);
}

bool ChannelPlaying(int channel) {
    if (!ValidChannel(channel)) return false;
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    return ChannelPlayingLocked(m, channel);
}

bool SlotPlaying(const SoundSlot* s) {
    if (!s) return false;
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    for (int c = 0; c < kChannels; ++c)
        if (m.Channels[c].Slot == s && ChannelPlayingLocked(m, c)) return true;
    return false;
}

const SoundSlot* ChannelSlot(int channel) {
    if (!ValidChannel(channel)) return nullptr;
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    return m.Channels[channel].Slot;
}

// -2000 gives 0.1. At or below -10000 the gain is exactly 0, not 10^-5.
float GainFromMb(int mB) {
    if (mB <= -10000) return 0.0f;
    return static_cast<float>(std::pow(10.0, static_cast<double>(mB) / 2000.0));
}

void SetChannelVolume(int channel, int mB) {
    if (!ValidChannel(channel)) return;
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    // Stored on both backends, so a later Open applies it to the device.
    m.Channels[channel].VolumeMb = mB;
    Record(m, "volume", channel, nullptr, 0, 0, 0, mB);
    if (m.Device) Mix_Volume(channel, MixVolume(m, mB));
}

int ChannelVolume(int channel) {
    if (!ValidChannel(channel)) return 0;
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    return m.Channels[channel].VolumeMb;
}

void SetMasterVolume(int mB) {
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    m.MasterMb = mB;
    Record(m, "master", -1, nullptr, 0, 0, 0, mB);
    if (m.Device) Mix_MasterVolume(MixVolume(m, mB));
}

int MasterVolume() {
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    return m.MasterMb;
}

std::vector<SoundEvent> Events() {
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    return m.Log;
}

void ClearEvents() {
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    m.Log.clear();
}

void SetEventRecording(bool on) {
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    m.Recording = on;
    // Swapping with an empty vector also frees the log's storage, which clear alone would keep.
    if (!on) std::vector<SoundEvent>().swap(m.Log);
}

void ResetForTests() {
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    CloseAllMciLocked(m);
    for (int c = 0; c < kChannels; ++c) {
        StopLocked(m, c);
        // Channel{} sets each volume back to 0 mB, which is full volume and matches MIX_MAX_VOLUME
        // on the device.
        m.Channels[c] = Channel{};
        if (m.Device) Mix_Volume(c, MIX_MAX_VOLUME);
    }
    m.MasterMb = 0;
    m.Log.clear();
    m.Recording = true;
}

// ---------------------------------------------------------------- MCI-style players
namespace mci {
namespace {
// Linear scan of the player table. Ids of 0 or below never match, because 0 marks a free entry.
int FindLocked(Mixer& m, int id) {
    if (id <= 0) return -1;
    for (int i = 0; i < kChannels - kFirstMciChannel; ++i)
        if (m.Mci[i].Id == id) return i;
    return -1;
}
} // namespace

int Open(const char* gamePath) {
    // Load takes the mixer lock itself and the mutex is not recursive, so loading must come before
    // locking here.
    SoundSlot* s = Load(gamePath);
    if (!s) return 0;
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    for (int i = 0; i < kChannels - kFirstMciChannel; ++i) {
        if (m.Mci[i].Id == 0) {
            m.Mci[i].Id = m.NextMciId++;
            // Wraps back to 1 so ids stay positive.
            if (m.NextMciId <= 0) m.NextMciId = 1;
            m.Mci[i].Slot = s;
            Record(m, "mci-open", kFirstMciChannel + i, s);
            return m.Mci[i].Id;
        }
    }
    // When every player entry is taken, the wave just loaded is freed and 0 is returned.
    FreeSlotLocked(m, s);
    return 0;
}

bool Seek(int id) {
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    int i = FindLocked(m, id);
    if (i < 0) return false;
    // Seeking stops the player; the next Play starts from the beginning.
    StopLocked(m, kFirstMciChannel + i);
    return true;
}

// Looks up the slot and channel under the lock, then releases it before sound::Play, which takes
// the same lock. The wave plays once from its start, with no repeats.
bool Play(int id) {
    SoundSlot* s = nullptr;
    int channel = -1;
    {
        Mixer& m = M();
        std::lock_guard<std::mutex> lock(m.Mutex);
        int i = FindLocked(m, id);
        if (i < 0) return false;
        s = m.Mci[i].Slot;
        channel = kFirstMciChannel + i;
    }
    return sound::Play(channel, s, 0);
}

Mode GetMode(int id) {
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    int i = FindLocked(m, id);
    if (i < 0) return Mode::NotOpen;
    int channel = kFirstMciChannel + i;
    // Reports Playing only while the player's channel still holds this player's wave and plays it.
    // Anything else on an open player reads as Stopped.
    return (m.Channels[channel].Slot == m.Mci[i].Slot && ChannelPlayingLocked(m, channel)) ? Mode::Playing
                                                                                          : Mode::Stopped;
}

void Close(int id) {
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    int i = FindLocked(m, id);
    if (i < 0) return;
    Record(m, "mci-close", kFirstMciChannel + i, m.Mci[i].Slot);
    SoundSlot* s = m.Mci[i].Slot;
    // The entry is cleared before the wave is freed, so the id is unknown from then on. Unknown
    // ids are ignored.
    m.Mci[i] = MciDevice{};
    if (s) FreeSlotLocked(m, s);
}

std::string PathOf(int id) {
    Mixer& m = M();
    std::lock_guard<std::mutex> lock(m.Mutex);
    int i = FindLocked(m, id);
    return (i >= 0 && m.Mci[i].Slot) ? m.Mci[i].Slot->Path : std::string();
}
} // namespace mci

} // namespace sound
} // namespace platform
