// Single-instance guard: an exclusive flock on "<name>.lock" in the user's runtime directory
// ($XDG_RUNTIME_DIR, else /tmp with the user id in the name). The lock lives until released
// or the process ends, so a crashed copy never blocks the next start.
#pragma once

namespace platform {

// Takes the named guard. Returns false when another holder (this or another process) has it:
// "already running".
bool AcquireSingleInstance(const char* name);
// Gives the guard up (no-op when not held).
void ReleaseSingleInstance();
// Folder for the lock file (empty = the default rule above). Tests point it at a temp folder.
void SetSingleInstanceDir(const char* dir);
// The lock-file path the guard uses for name.
const char* SingleInstancePath(const char* name);

} // namespace platform
