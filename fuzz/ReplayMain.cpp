// A plain driver for a fuzz target's entry point: runs every file named on the command line once,
// in the order given, with no mutation and no coverage feedback. Built with the sanitizer build's
// compiler and game library (<name>_replay), it is what the CI's fixed replay runs, so that run
// needs no second, instrumented build of the game.
//
//   <name>_replay [-timeout=SECONDS] FILE...
//
// A file that takes longer than the time-out is reported as a hang; a sanitizer report ends the
// run by itself. Prints "Running: FILE" before each input and "Executed FILE" after it, like
// libFuzzer's own replay, so the last "Running:" line of a failed run names the input.
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

const char* g_current = "";

void OnAlarm(int) {
    // Only async-signal-safe calls here.
    const char head[] = "==replay== time-out on ";
    (void)!::write(2, head, sizeof head - 1);
    (void)!::write(2, g_current, std::strlen(g_current));
    (void)!::write(2, "\n", 1);
    ::_exit(70);
}

bool ReadWhole(const char* path, std::vector<uint8_t>& out) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    out.clear();
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    const bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    unsigned timeout = 120;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-timeout=", 9) == 0)
            timeout = static_cast<unsigned>(std::strtoul(argv[i] + 9, nullptr, 10));
        else if (argv[i][0] == '-')
            continue; // libFuzzer's other flags mean nothing here
        else
            files.emplace_back(argv[i]);
    }
    // Paths are read before the target's set-up, which may change the current folder.
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    std::signal(SIGALRM, OnAlarm);

    std::vector<uint8_t> bytes;
    for (const std::string& path : files) {
        if (!ReadWhole(path.c_str(), bytes)) {
            std::fprintf(stderr, "==replay== cannot read %s\n", path.c_str());
            return 2;
        }
        // A buffer of exactly the input's size, so the address sanitizer sees a read past its end.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size() ? bytes.size() : 1]);
        if (!bytes.empty()) std::memcpy(exact.get(), bytes.data(), bytes.size());
        g_current = path.c_str();
        std::fprintf(stderr, "Running: %s\n", path.c_str());
        ::alarm(timeout);
        LLVMFuzzerTestOneInput(exact.get(), bytes.size());
        ::alarm(0);
        std::fprintf(stderr, "Executed %s\n", path.c_str());
    }
    return 0;
}
