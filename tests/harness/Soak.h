// The soak driver: the whole program, headless, with its real mode threads, on the sample data
// tree, played by a script for a given time. One cycle starts a new game from the title, plays
// a round (cutting with the stick and the cut button, then losing and continuing, losing and
// giving up, and clearing), goes back to the title, opens and closes every dialog, the about box
// and the popup menu. After every cycle, back on the title, it measures the heap in use, the
// textures alive and the threads of the process: from the first cycle on they must come back
// to their level (the first cycle fills what stays loaded).
//
//   harness::SoakOptions o;  o.seconds = 5;
//   harness::SoakReport r = harness::RunSoak(o);   // r.failure empty when it ran through
//
// Runs on the calling thread (which becomes the window thread); the current directory is a
// fresh sample data tree for the run and is restored afterwards.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace harness {

struct SoakOptions {
    double seconds = 5;     // real time to keep cycling (at least one cycle always runs)
    int maxCycles = 0;      // when above 0: this many cycles, whatever the time
    bool log = false;       // print one line per cycle on stdout
};

struct SoakSample {
    size_t heapBytes = 0;   // bytes in use by malloc (mallinfo2, or the sanitizer's count)
    size_t textures = 0;    // live textures, the fonts' cached lines aside
    size_t textLines = 0;   // textures of the fonts' cached lines (a bounded cache)
    int threads = 0;        // threads of the process
    int modeLoops = 0;      // mode loops running (1: the title)
    int round = 0;          // the round the cycle's game reached
};

struct SoakReport {
    std::vector<SoakSample> cycles;  // one per finished cycle, taken on the title
    int roundsPlayed = 0, losses = 0, continues = 0, clears = 0, dialogsOpened = 0;
    bool endedCleanly = false;       // Esc on the title ended the program, no mode thread left
    int threadsAfterEnd = 0;         // threads of the process after the end
    int threadsBeforeStart = 0;
    std::string failure;             // empty when every step went as scripted
};

// The size of the heap in use now.
size_t HeapInUse();
// The number of threads of this process now.
int ThreadCount();

SoakReport RunSoak(const SoakOptions& options);

} // namespace harness
