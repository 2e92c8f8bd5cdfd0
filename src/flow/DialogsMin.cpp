/*
 * Keeps a mutex-guarded log of dialog requests. DialogBoxParam counts each call and stores its
 * resource name, and the four dialog procedures answer 0 to every message. The count and the last
 * name can be read or cleared from any thread.
 */
#include "flow/DialogsMin.h"

#include <mutex>
#include <string>

namespace {
std::mutex g_mutex;
int g_count = 0;
std::string g_last;
}

intptr_t MyDlgProc(platform::WindowHandle, uint32_t, uintptr_t, intptr_t) { return 0; }
intptr_t MyDlgProc2(platform::WindowHandle, uint32_t, uintptr_t, intptr_t) { return 0; }
intptr_t MyDlgProc3(platform::WindowHandle, uint32_t, uintptr_t, intptr_t) { return 0; }
intptr_t MyDlgProc4(platform::WindowHandle, uint32_t, uintptr_t, intptr_t) { return 0; }

intptr_t DialogBoxParam(const char* resourceName, platform::WindowHandle, DialogProcFn, intptr_t) {
    std::lock_guard<std::mutex> lk(g_mutex);
    ++g_count;
    // A null name is stored as empty but still counts as a request.
    g_last = resourceName ? resourceName : "";
    return 0;
}

int DialogRequestCount() {
    std::lock_guard<std::mutex> lk(g_mutex);
    return g_count;
}

std::string LastDialogRequested() {
    std::lock_guard<std::mutex> lk(g_mutex);
    return g_last;
}

void ResetDialogsMin() {
    std::lock_guard<std::mutex> lk(g_mutex);
    g_count = 0;
    g_last.clear();
}
