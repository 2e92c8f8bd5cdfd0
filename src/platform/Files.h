// The file layer: the only place where a game path meets the disk.
// Game paths are Shift-JIS strings with backslashes ("common\\ot\\cutmove.ot"), relative to
// the current directory or absolute (built from BaseDir). They are mapped here: CP932 -> UTF-8,
// '\\' -> '/', and where the exact name is missing a case-insensitive match per component.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

// Disk path (UTF-8, '/') for a game path. Existing components are matched case-insensitively
// when the exact name is missing; missing components are kept as written.
std::string MapPath(const char* gamePath);
// True when the disk layer takes the two names for one file: equal but for the case of ASCII
// letters (the data was made on a case-insensitive system).
bool SameFileName(const std::string& a, const std::string& b);
// fopen on a game path ("rb", "wb", ...).
FILE* OpenFile(const char* gamePath, const char* mode);
bool FileExists(const char* gamePath);

// Opens several files of one folder by name (a pack's data and index files), with the same
// matching as MapPath on "<folder>\\<name>" (the exact name tried first): the folder is looked up
// once for all of them, and listed at most once (only when a name is not there exactly).
class FolderFiles {
public:
    explicit FolderFiles(const char* gameFolder);
    // open() for reading of a plain name (no separators) in the folder: the descriptor (close it
    // with ::close), or -1 when it is not there.
    int Open(const char* name);

private:
    std::string game_;          // the folder as a game path
    std::string direct_;        // its disk path as written, with a trailing '/'
    std::string mapped_;        // its disk path after case matching ("" until needed)
    bool listed_ = false;
    std::vector<std::string> entries_; // the folder's names, in the order the system lists them
};

bool RemoveFile(const char* gamePath);
// Renames over an existing target (atomic on one file system).
bool RenameFile(const char* fromGamePath, const char* toGamePath);
bool MakeDir(const char* gamePath);
// Current directory as a Shift-JIS game path (no trailing separator) that names this very
// folder: its absolute path when the game's text can spell it exactly, else "." (the same
// folder, relative), so a path built on it always lands here and never in a look-alike folder.
std::string CurrentDirectory();
bool SetCurrentDirectory(const char* gamePath);

// Lists the names (Shift-JIS, without folder) in a folder matching a pattern with '*' and '?',
// case-insensitively, sorted by name. The pattern is a game path such as "pic\\*.jpg".
std::vector<std::string> ListFiles(const char* gamePattern);

// Reads a whole file; false when it cannot be opened.
bool ReadWholeFile(const char* gamePath, std::string& out);
// Writes a whole file through a temporary file that is then renamed over the target, so a
// failure halfway never loses the previous contents. The temporary file is the writer's own: a
// new name beside the target, created exclusively and never through a link, so no stray entry
// beside the target can redirect or block the write, and two writers of one file leave one
// writer's whole text. A link in the target's place is replaced by the file (the file it
// pointed to is left alone); a rewrite keeps the file's permissions. False when the file could
// not be written; nothing is then left behind. A durable write (a save, the
// configuration) waits until the bytes are on the disk before the rename, so a crash of the
// machine never loses them either. A scratch file the game only keeps for itself while it runs
// (the working copy of a loaded save) is not worth that wait: the first such wait of a run
// takes a tenth of a second or more, longer while other programs keep the disk busy.
bool WriteFileAtomic(const char* gamePath, const std::string& data, bool durable = true);

// Case-insensitive wildcard match ('*', '?'), ASCII case folding only.
bool WildcardMatch(const char* pattern, const char* name);

} // namespace platform
