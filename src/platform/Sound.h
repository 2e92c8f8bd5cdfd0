// Sound on SDL2_mixer: loaded waves (SoundSlot), reserved channels that play them, volumes in
// hundredths of a decibel, music with loop points and repeats, and MCI-style wave players.
//
// Every channel is reserved: nothing is ever mixed on a channel the game did not name. A channel
// is "busy" while the mixer plays on it. Without an audio device (CI, tests, no sound card) the
// layer runs silent but keeps every state the game asks about: a played wave counts as playing
// for its length (times its repeats) by the platform clock, and every call is recorded.
//
// All functions may be called from any thread.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A wave loaded from a file (what the game calls a segment). Created by sound::Load, freed by
// sound::Release; the game holds it by pointer.
class SoundSlot;

namespace sound {

constexpr int kChannels = 32;
// Channels 16..31 belong to the MCI-style players; the game's own slots use 0..15.
constexpr int kFirstMciChannel = 16;

// Opens the mixer. useDevice false (or a device that cannot be opened) selects the silent,
// recording backend; the result tells which one runs. SDL_AUDIODRIVER=dummy also gives silence.
bool Open(bool useDevice);
void Close();
bool DeviceOpen();

// Loads a wave file by game path; nullptr when it is missing or not a RIFF wave.
SoundSlot* Load(const char* gamePath);
// Stops it wherever it plays and frees it. nullptr is ignored.
void Release(SoundSlot* s);
// Length in milliseconds; path as loaded.
int LengthMs(const SoundSlot* s);
std::string PathOf(const SoundSlot* s);

// Plays s on a channel, cutting what the channel played. repeats: extra passes of the loop
// region [loopStartMs, loopEndMs) (-1 = without end); after the last pass the wave plays on to
// its end. loopEndMs <= loopStartMs means the whole wave.
bool Play(int channel, SoundSlot* s, int repeats = 0, int loopStartMs = 0, int loopEndMs = 0);
void Stop(int channel);
// Stops s on every channel that plays it.
void StopSlot(const SoundSlot* s);
void StopAll();
bool ChannelPlaying(int channel);
// True while s plays on some channel.
bool SlotPlaying(const SoundSlot* s);
// The wave a channel last played (nullptr when none or released).
const SoundSlot* ChannelSlot(int channel);

// Volumes in hundredths of a decibel (0 = full, -10000 = silent): gain 10^(mB/2000).
float GainFromMb(int mB);
void SetChannelVolume(int channel, int mB);
int ChannelVolume(int channel);
void SetMasterVolume(int mB);
int MasterVolume();

// Recording of every call (both backends), for tests: on in headless runs and after
// ResetForTests, off in the game as the player runs it (it would only grow). Bounded: the
// oldest entries drop out.
struct SoundEvent {
    uint32_t TimeMs = 0;   // platform clock
    std::string Op;        // "load", "play", "stop", "release", "volume", "master", "mci-open" ...
    int Channel = -1;
    std::string Path;      // the wave's game path
    int Repeats = 0;
    int LoopStartMs = 0, LoopEndMs = 0;
    int VolumeMb = 0;
};
std::vector<SoundEvent> Events();
void ClearEvents();
// Turns the recording on or off (off also empties it).
void SetEventRecording(bool on);
// Tests: stops and frees everything, clears the record and volumes (keeps the backend).
void ResetForTests();

// ---------------------------------------------------------------- MCI-style players
namespace mci {
enum class Mode { NotOpen, Stopped, Playing };
// Opens a wave file as a player; returns its device id (> 0) or 0 when the file cannot be
// loaded or every player channel is taken.
int Open(const char* gamePath);
bool Seek(int id);   // back to the start
bool Play(int id);   // plays from the current position (the start after Seek), no waiting
Mode GetMode(int id);
void Close(int id);
std::string PathOf(int id);
} // namespace mci

} // namespace sound
} // namespace platform
