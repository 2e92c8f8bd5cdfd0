#include "flow/Save.h"

#include <cstdio>
#include <cstring>

#include "state/FighterState.h"
#include "flow/Config.h"
#include "flow/FighterTable.h"
#include "flow/ModeThreads.h"
#include "flow/SceneFolder.h"
#include "state/GameFlags.h"
#include "flow/TextIo.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/Text.h"
#include "shell/Device.h"
#include "shell/Screen.h"
#include "state/RoundState.h"

using flowtext::ScanResult;
using flowtext::Scanner;

namespace {

void ShowBox(const char* text, const char* caption) { platform::MessageBox(text, caption, platform::MbOk); }

// Copies a name token into a record, cut to 19 bytes without splitting a Shift-JIS character.
void SetName(char (&dst)[20], const std::string& token) {
    size_t n = 0;
    while (n < token.size()) {
        const size_t len = platform::SjisCharLen(token.data(), n, token.size());
        if (n + len > sizeof dst - 1) break;
        n += len;
    }
    std::memcpy(dst, token.data(), n);
    dst[n] = 0;
}

// The nine numbers of a record, in file order.
int32_t* RecordValue(SaveRecord& r, int i) {
    switch (i) {
        case 0: return &r.Status;
        case 1: return &r.Skills;
        case 2: return &r.Score;
        case 3: return &r.ItemBits;
        case 4: case 5: case 6: case 7: return &r.ItemCounts[i - 4];
        default: return &r.StageFlags;
    }
}

std::string FormatNumber(int32_t v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%09d\n", static_cast<int>(v));
    return buf;
}

// A name that would leave a blank line (and shift every later value) is written as the
// fighter's display name instead.
std::string NameLine(const char* name, int32_t fighterNo) {
    if (name[0]) return std::string(name) + "\n";
    const char* shown = FighterDisplayName(fighterNo);
    return std::string(shown[0] ? shown : "noname") + "\n";
}

bool IsComputerOrDummy(const FighterState& f) { return f.ControlDigits % 10 != 0 || f.DummyMode != 0; }

const char* kTempPaths[2] = {"common\\save\\Ftemporary.sav", "common\\save\\Stemporary.sav"};
const char* kLoadCaptions[2] = {"can't write in Fload()", "can't write in Sload()"};
const char* kSaveCaptions[2] = {"Fsave", "Ssave"};
const char* kSaveFailCaptions[2] = {"can't write Fsave", "can't write Ssave"};

int SideIndex(int side) { return side == 2 ? 1 : 0; }

// Where each side's progress goes back to. Loads and saves run on the one mode thread that runs
// at a time.
// - g_copySource: the save that this game's working copy was made from, set only by the load
//   that wrote the copy. A copy on the disk that no load of this game wrote (a crash's leftover,
//   the copy of the last game's save when this game's copy could not be written) is not this
//   game's and never goes into a save.
// - g_loadedSave: the save the side's last load read its record from (a human side), whether or
//   not its copy could be written.
// Every load sets both afresh; a finished save clears both.
std::string g_copySource[2];
std::string g_loadedSave[2];

// The highest fighter number of the fighter table.
constexpr int32_t kLastFighterNo = 25;

}  // namespace

StatusValues UnpackStatus(int32_t status) {
    StatusValues v;
    v.Level = status / 10000000;
    v.MaxLife = (status % 10000000) / 100000 * 100;
    if (v.MaxLife == 0) v.MaxLife = 1;
    v.MaxStamina = (status % 100000) / 10000 * 100 + v.Level * v.Level / 5;
    v.Attack = (status % 10000) / 100;
    v.Defence = status % 100;
    return v;
}

int32_t PackStatus(const StatusValues& v) {
    const int64_t level = v.Level;
    // The life digits are whole hundreds of MaxLife: the life of 1 that loading gives a record
    // with life digits 0 goes back as 0, never as a carry into the attack digits.
    const int64_t lifeDigits = v.MaxLife / 100;
    const int64_t status = level * 10000000 + lifeDigits * 100000 +
                           (static_cast<int64_t>(v.MaxStamina) - level * level / 5) * 100 +
                           static_cast<int64_t>(v.Attack) * 100 + v.Defence;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(status)));
}

std::vector<SaveRecord> ParseSaveRecords(const std::string& text) {
    std::vector<SaveRecord> out;
    Scanner in(text);
    for (;;) {
        SaveRecord r;
        std::string token;
        if (in.ReadToken(token, text.size() + 1) != ScanResult::Ok) break;
        SetName(r.Name, token);
        bool complete = true;
        for (int i = 0; i < 9; ++i) {
            if (in.ReadInt(*RecordValue(r, i)) != ScanResult::Ok) {
                complete = false;
                break;
            }
        }
        if (!complete) break;
        out.push_back(r);
    }
    return out;
}

std::string FormatSaveRecord(const SaveRecord& r) {
    std::string out = NameLine(r.Name, 0);
    SaveRecord copy = r;
    for (int i = 0; i < 9; ++i) out += FormatNumber(*RecordValue(copy, i));
    return out;
}

const char* TemporaryCopyPath(int side) { return kTempPaths[SideIndex(side)]; }

bool IsScratchCopyName(const char* name) {
    if (!name) return false;
    for (const char* path : kTempPaths) {
        const char* file = std::strrchr(path, '\\') + 1;
        if (platform::SameFileName(name, file)) return true;
    }
    return false;
}

void ForgetSaveCopies() {
    for (int i = 0; i < 2; ++i) {
        g_copySource[i].clear();
        g_loadedSave[i].clear();
    }
}

// ------------------------------------------------------------------------------------ loading

void GenerateComRecord(int side) {
    FighterState& f = Fighter(side);
    const FighterState& other = OtherFighter(side);
    SaveRecord& r = f.SaveData;
    const int32_t mode = GameMode;

    auto formula = [&](int32_t c, bool lifeException) -> int32_t {
        int32_t life = c / 2;
        if (lifeException) {
            const int32_t no = f.FighterNo;
            if (no == 11 || no == 17 || no == 20 || no == 21) life = c < 5 ? 1 : c / 5;
        }
        int32_t stamina = 5;
        if (c >= 20) stamina = c >= 40 ? 9 : c / 4;
        const int64_t s = static_cast<int64_t>(c) * 10000000 + static_cast<int64_t>(life) * 100000 +
                          static_cast<int64_t>(stamina) * 10000 + static_cast<int64_t>(c) * 100 + c;
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(s)));
    };

    if (mode == 1) {
        int32_t x = other.Level + 5;
        if (x > 99) x = 99;
        const int64_t st = static_cast<int64_t>(x) * 10000000 + static_cast<int64_t>(x / 2) * 100000 + 70000 +
                           static_cast<int64_t>(x) * 100 + x;
        r.Status = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(st)));
    } else if (mode == 0 || mode == 3) {
        if (mode == 3 && RoundCount % 5 == 1) {
            const int32_t humanLevel = HumanSide > 1 ? Player2.Level : Player1.Level;
            if (ComLevel < humanLevel) ComLevel = RoundCount / 5 + humanLevel;
        }
        r.Status = formula(ComLevel, true);
    } else {
        r.Status = formula(f.Level, false);
    }

    GetFighterName(side);
    const int32_t skills = (UnlockBits & 1) ? 0x7FFFFFF : 0x7FFFF;
    r.Skills = skills;
    f.Skills = skills;
    r.Score = 0;
    f.Score = 0;
    r.ItemBits = 24;
    const int32_t l = mode == 0 ? ComLevel : static_cast<int32_t>(f.Level);
    r.ItemCounts[0] = (l / 10) * 11000;
    if (r.ItemCounts[0] == 0) r.ItemCounts[0] = 11000;
    r.ItemCounts[1] = r.ItemCounts[2] = r.ItemCounts[3] = 0;
    r.StageFlags = 0;

    const int32_t level = r.Status / 10000000;
    f.Level = level;
    const int32_t v = level >= 20 ? (r.Status % 100000) / 10000 : 5;
    f.MaxStamina = v * 100 + level * level / 5;
}

void LoadSide(int side, const char* name) {
    FighterState& f = Fighter(side);
    const FighterState& other = OtherFighter(side);
    SaveRecord& r = f.SaveData;
    const int idx = SideIndex(side);

    // 1. Base of the absolute paths.
    RefreshBaseDir();
    // Whatever an earlier load left, this load decides where the side's progress goes back to.
    g_copySource[idx].clear();
    g_loadedSave[idx].clear();

    // 2. Source path.
    const bool com = IsComputerOrDummy(f);
    char path[400] = "";
    bool nameOk = true;
    if (com && GameMode == 1) {
        std::snprintf(path, sizeof path, "common\\config\\com_%03d.sav", static_cast<int>(other.Level + 5));
    } else {
        nameOk = IsValidSaveName(name);
        if (nameOk) std::snprintf(path, sizeof path, com ? "common\\config\\%s" : "common\\save\\%s", name);
    }
    // A player's save that is missing is made from the starting save (never over a file that is
    // there), as a new game's save is: the side then plays on its fighter's starting record, not
    // on a record an earlier load left in memory, which may be another save's.
    if (nameOk && !com) CreateSaveFromTemplate(name);

    // 3. Read the side's record and refresh the temporary copy.
    std::string text;
    if (nameOk && flowtext::ReadTextFile(path, text)) {
        if (!com) g_loadedSave[idx] = name;
        Scanner in(text);
        // Reads past the end change nothing, so the walk can stop there (a huge fighter
        // number then costs nothing).
        for (int32_t rec = 1; rec <= f.FighterNo && !in.AtEnd(); ++rec) {
            std::string token;
            if (in.ReadToken(token, text.size() + 1) == ScanResult::Ok) SetName(r.Name, token);
            for (int i = 0; i < 9; ++i) {
                int32_t v = 0;
                if (in.ReadInt(v) != ScanResult::Ok) continue;
                *RecordValue(r, i) = v;
                if (i == 1) f.Skills = v;
                if (i == 2) f.Score = v;
            }
        }

        // The copy, record by record: a value is written only when its read did not hit the
        // end of the file.
        std::string copy;
        in.Rewind();
        SaveRecord scratch;
        while (!in.AtEnd()) {
            std::string token;
            if (in.ReadToken(token, text.size() + 1) == ScanResult::Ok) {
                SetName(scratch.Name, token);
                copy += std::string(scratch.Name) + "\n";
            }
            for (int i = 0; i < 9; ++i) {
                int32_t v = 0;
                const ScanResult got = in.ReadInt(v);
                if (got == ScanResult::End) continue;
                if (got == ScanResult::Ok) *RecordValue(scratch, i) = v;
                copy += FormatNumber(*RecordValue(scratch, i));
            }
            if (token.empty() && in.AtEnd()) break;
            if (token.empty()) {
                // Nothing consumable as a name: step over the offending text so the copy ends.
                std::string skip;
                in.ReadToken(skip, text.size() + 1);
            }
        }
        char tempPath[400];
        // The copy is the game's own working file (deleted at the save or at shut-down): it is
        // not waited onto the disk, which would hold up every load on the loading screen.
        if (BaseDirPath(tempPath, sizeof tempPath, kTempPaths[idx]) && flowtext::WriteScratchTextFile(tempPath, copy)) {
            if (!com) g_copySource[idx] = name;
        } else {
            ShowBox(tempPath[0] ? tempPath : kTempPaths[idx], kLoadCaptions[idx]);
        }

        if (GameMode == -1 && HumanSide == 0) r.Status = 283921404;
        const int32_t level = r.Status / 10000000;
        f.Level = level;
        f.MaxStamina = (r.Status % 100000) / 10000 * 100 + level * level / 5;
    } else if (com) {
        // 4. A computer or dummy side without a record file gets a generated record.
        GenerateComRecord(side);
    }
    // 5. A human side without a file (not even the starting save to make one from) keeps the
    // record in memory; nothing is saved for it.

    // 6. Give the status screen a frame.
    platform::SleepMs(FrameWaitMs);

    // 7. The rest of the status.
    const StatusValues v = UnpackStatus(r.Status);
    f.MaxLife = v.MaxLife;
    f.Attack = v.Attack;
    f.Defence = v.Defence;
}

void Fload(const char* name) { LoadSide(1, name); }
void Sload(const char* name) { LoadSide(2, name); }

// ------------------------------------------------------------------------------------- saving

void SaveSide(int side, const char* name) {
    FighterState& f = Fighter(side);
    SaveRecord& r = f.SaveData;
    const int idx = SideIndex(side);

    // 1. Speed file.
    RefreshBaseDir();
    WriteSpeedFile(kSaveCaptions[idx]);

    // 2. The save the side's progress goes back to: the one its load read, even when another save
    // was chosen meanwhile (that one is used from the next game). The caller's name is the current
    // save, which may be that other one. No load of this game read a save for the side (or its
    // save point has already written it back): there is nothing to save into.
    const bool ownCopy = !g_copySource[idx].empty();
    const std::string target = ownCopy ? g_copySource[idx] : g_loadedSave[idx];
    if (target.empty()) {
        ShowBox(kTempPaths[idx], kSaveFailCaptions[idx]);
        return;
    }
    const std::string rel = "common\\save\\" + target;
    char savePath[400];
    if (!IsValidSaveName(target.c_str()) || !BaseDirPath(savePath, sizeof savePath, rel.c_str())) {
        ShowBox(rel.c_str(), kSaveFailCaptions[idx]);
        return;
    }

    // What the save is built from: this game's own working copy of that save; without one (its
    // load could not write it), that save as it lies on the disk, or the starting save when it is
    // gone. A copy on the disk that this game did not write never goes into a save.
    std::string base;
    const bool fromCopy = ownCopy && flowtext::ReadTextFile(kTempPaths[idx], base);
    if (!fromCopy && !flowtext::ReadTextFile(rel.c_str(), base) &&
        !flowtext::ReadTextFile("common\\config\\initial.sav", base)) {
        ShowBox(savePath, kSaveFailCaptions[idx]);
        return;
    }

    // 3. Pack the status and take the working values into the record.
    StatusValues sv;
    sv.Level = f.Level;
    sv.MaxLife = f.MaxLife;
    sv.MaxStamina = f.MaxStamina;
    sv.Attack = f.Attack;
    sv.Defence = f.Defence;
    r.Status = PackStatus(sv);
    r.Skills = f.Skills;
    r.Score = f.Score;

    // 5. Copy it record by record, the side's record replaced.
    std::string out;
    Scanner in(base);
    int32_t recNo = 0;
    int32_t completeRecords = 0;
    bool cleanEnd = true;
    SaveRecord scratch;
    const int32_t fighterNo = f.FighterNo;
    while (!in.AtEnd()) {
        ++recNo;
        const bool mine = recNo == fighterNo;
        std::string token;
        const ScanResult gotName = in.ReadToken(token, base.size() + 1);
        if (gotName == ScanResult::Ok) {
            SetName(scratch.Name, token);
            out += mine ? NameLine(r.Name, fighterNo) : std::string(scratch.Name) + "\n";
        }
        int written = 0;
        for (int i = 0; i < 9; ++i) {
            int32_t v = 0;
            const ScanResult got = in.ReadInt(v);
            if (got == ScanResult::End) continue;
            if (got == ScanResult::Ok) *RecordValue(scratch, i) = v;
            out += FormatNumber(mine ? *RecordValue(r, i) : *RecordValue(scratch, i));
            ++written;
        }
        if (gotName == ScanResult::Ok && written == 9) {
            ++completeRecords;
        } else {
            if (gotName == ScanResult::Ok || written > 0) cleanEnd = false;
            if (gotName != ScanResult::Ok && !in.AtEnd()) {
                std::string skip;
                in.ReadToken(skip, base.size() + 1);
            }
        }
    }

    // A fighter beyond the last record is appended (records in between come from the template),
    // so its progress is not dropped.
    // Only fighter numbers of the game's table are appended: a stray number far beyond it would
    // otherwise fill the file with millions of filler records.
    if (cleanEnd && fighterNo > completeRecords && fighterNo <= kLastFighterNo) {
        std::string tmpl;
        std::vector<SaveRecord> templ;
        if (flowtext::ReadTextFile("common\\config\\initial.sav", tmpl)) templ = ParseSaveRecords(tmpl);
        for (int32_t n = completeRecords + 1; n < fighterNo; ++n) {
            SaveRecord filler;
            if (static_cast<size_t>(n) <= templ.size()) {
                filler = templ[static_cast<size_t>(n - 1)];
            } else {
                std::snprintf(filler.Name, sizeof filler.Name, "%s", FighterDisplayName(n));
            }
            out += NameLine(filler.Name, n);
            for (int i = 0; i < 9; ++i) out += FormatNumber(*RecordValue(filler, i));
        }
        out += NameLine(r.Name, fighterNo);
        for (int i = 0; i < 9; ++i) out += FormatNumber(*RecordValue(r, i));
    }

    // 4. Write the save (through a temporary file renamed over it).
    if (!flowtext::WriteTextFile(savePath, out)) {
        // The copy stays, so the progress can still be saved by a later attempt.
        ShowBox(savePath, kSaveFailCaptions[idx]);
        return;
    }

    // 6. The copy has served (a copy this game did not write is left alone).
    char tempPath[400];
    if (fromCopy && BaseDirPath(tempPath, sizeof tempPath, kTempPaths[idx])) platform::RemoveFile(tempPath);
    g_copySource[idx].clear();
    g_loadedSave[idx].clear();
}

void Fsave(const char* name) { SaveSide(1, name); }
void Ssave(const char* name) { SaveSide(2, name); }

void GrantAllSkills(int side) { Fighter(side).Skills |= 0x7FFFF; }
void FGrantAllSkills() { GrantAllSkills(1); }
void SGrantAllSkills() { GrantAllSkills(2); }

bool CreateSaveFromTemplate(const char* name) {
    if (!IsValidSaveName(name)) return false;
    char rel[400];
    std::snprintf(rel, sizeof rel, "common\\save\\%s", name);
    if (platform::FileExists(rel)) return true;
    std::string tmpl;
    if (!flowtext::ReadTextFile("common\\config\\initial.sav", tmpl)) return false;
    std::string out;
    for (const SaveRecord& r : ParseSaveRecords(tmpl)) out += FormatSaveRecord(r);
    RefreshBaseDir();
    char path[400];
    return BaseDirPath(path, sizeof path, rel) && flowtext::WriteTextFile(path, out);
}
