// Fuzzes the sound readers: the input is a wave file on disk, loaded as an effect slot and as an
// MCI-style player through the platform's sound layer (its own RIFF walk for the length, then
// the mixer's decoder, with the dummy audio driver), played with a loop region and released.
// Any bytes give a sound or a failed load, never a crash.
#include "FuzzReaders.h"

#include "platform/Sound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    fuzzread::EnterScratch({"common/ot"});
    platform::sound::Open(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace snd = platform::sound;
    fuzzread::WriteGameFile("common\\ot\\fz.ot", data, size);
    platform::SoundSlot* s = snd::Load("common\\ot\\fz.ot");
    if (s) {
        if (snd::LengthMs(s) < 0) std::abort();
        snd::Play(0, s, 1, 0, snd::LengthMs(s) / 2);
        snd::Release(s);
    }
    if (const int id = snd::mci::Open("common\\ot\\fz.ot")) {
        snd::mci::Seek(id);
        snd::mci::Play(id);
        snd::mci::Close(id);
    }
    snd::ResetForTests();
    return 0;
}
