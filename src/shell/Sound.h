// Sound: the background music (one primary segment on its own audio path with the music volume),
// the effect pools (SSE for the announcer and menus, each player's four channels and two extra
// slots), the MCI-style wave players, the round music rotation and the per-tick round sounds.
//
// Every sound is a wave file ".ot" loaded by its game path. The effect players may be called
// from any thread (mode threads, and the window thread for stage-layer and event-actor cues); one
// lock guards every pool from the slot choice to the play call.
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/Window.h"

namespace platform {
class SoundSlot;
}

// ---------------------------------------------------------------- the sound system
// "Created" flags of the performance, its loader and the two audio paths. While the performance
// or the loader is missing every player, loader and release routine does nothing.
extern std::atomic<bool> pPerformance;
extern std::atomic<bool> pLoader;
extern std::atomic<bool> pDefaultAudioPath;
extern std::atomic<bool> pAudioPath;

// Music (the "セグメント１" of the messages). Guarded by MusicLock.
extern platform::SoundSlot* pSegment1;
extern bool pSegmentState1;            // a play state of the music is held
extern int32_t Segment1Length;         // music time (1536 per second), the end of its loop
extern std::recursive_mutex MusicLock;

// Effect pools. Guarded by SoundPoolLock (the players' own pools live in FighterState).
extern platform::SoundSlot* SSESegments[2];
extern char SSENames[2][52];           // what each SSE slot holds; also announcer markers
extern std::recursive_mutex SoundPoolLock;

// Music state.
extern char BgmPath[260];              // music last requested
extern int32_t BgmNumber;              // n of "common\ot\round_%03d.ot"
extern int32_t BgmSilenceCount;        // LoopSound3 polls that found the music stopped
extern std::atomic<int32_t> BgmVolume; // 0..10000 (9000): path volume = value - 10000 mB
extern std::atomic<int32_t> MasterVolume; // master volume in hundredths of a dB (10)

// MCI players: device ids (0 = closed).
extern int32_t WaveDevice[8];          // PlayWave1 .. PlayWave8
extern int32_t MusicMci;               // the music device (RotateMusic)

// Music time units per second (the default tempo's clock: 768 per quarter note at 120 bpm).
constexpr int32_t kMusicTimePerSecond = 1536;
int32_t MusicTimeFromMs(int32_t ms);
int32_t MsFromMusicTime(int32_t t);

// Channels of the platform mixer that each slot plays on.
enum SoundChannel : int {
    ChSse0 = 0, ChSse1 = 1,
    ChFirstVoice = 2,   // player 1's channels 0..3 on 2..5
    ChFop0 = 6, ChFop1 = 7,
    ChSecondVoice = 8,  // player 2's channels 0..3 on 8..11
    ChSop0 = 12, ChSop1 = 13,
    ChMusic = 14,
};

// ---------------------------------------------------------------- set-up and tear-down
int InitDirectMusic();
void ReleaseSegments();
void CloseDirectMusic();
void ReleaseFSSegment();

// Sets the music path's volume from BgmVolume and the master volume from MasterVolume (the
// speed and volume dialog changes them).
bool ApplyBgmVolume();
bool ApplyMasterVolume();

// ---------------------------------------------------------------- music
int LoadSegment1(const char* path);
// Plays pSegment1 as the primary segment from 0 to Segment1Length with `repeats` extra passes
// (-1 without end), on the music path (onAudioPath) or on the default path; releases a held
// state first. Failures are reported with the caller's caption. Returns 1 on success.
int PlayMusicSegment(int repeats, bool onAudioPath, const char* caption);
void StopMusic();
bool MusicPlaying();
void LoopSound3();
void ChangeSound(const char* path);
void RotateMusic();
void ReplayMusic();

// ---------------------------------------------------------------- effects
void PlaySSE(const char* path);
void PlayFirst(const char* path, int channel);
void PlaySecond(const char* path, int channel);
void PlayFop(const char* path);
void PlaySop(const char* path);
// True while a slot's sound plays (an empty slot is silent).
bool SegmentPlaying(const platform::SoundSlot* s);

// MCI wave players.
void PlayWave1(platform::WindowHandle window);
void PlayWave2(platform::WindowHandle window);
void PlayWave3(platform::WindowHandle window);
void PlayWave4(platform::WindowHandle window, const char* path);
void PlayWave5(platform::WindowHandle window, const char* path);
void PlayWave6(platform::WindowHandle window, const char* path);
void PlayWave7(platform::WindowHandle window, const char* path);
void PlayWave8(platform::WindowHandle window, const char* path);
// Closes every MCI player and the music device (EndGame).
void CloseMciDevices();

// ---------------------------------------------------------------- round sounds
void FRoundSounds();
void SRoundSounds();

// Tests: releases every sound, puts the globals back to their start values.
void ResetSound();
