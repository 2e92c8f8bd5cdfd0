/*
 * Maps fighter numbers to built-in rows and turns a side's row into its scale, walk speed and
 * ground line, scaled by the screen factors and the current zoom. InitialLoad resets the stage and
 * object tables, reads the speed and palette files, and preloads every fighter's packs by cycling
 * player 1 through numbers 1..23 before restoring it. LoadFighterSet is then called once per side
 * folder. At form 0 it steps a two-flag status-screen sequence (FStatusScreen, then SStatusScreen)
 * that loads player 1's record first and player 2's second, ending in SelectStage. PaletteTable is
 * shared state: files fill it, ResetFighterTable restores it and PickFighterColours reads it.
 */
#include "flow/FighterTable.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "state/FighterState.h"
#include "state/Zoom.h"
#include "flow/Config.h"
#include "flow/ModeThreads.h"
#include "flow/SceneFolder.h"
#include "state/GameFlags.h"
#include "flow/Save.h"
#include "flow/TextIo.h"
#include "objects/ItemObjects.h"
#include "objects/OptionObjects.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"
#include "state/SceneRecords.h"
#include "state/StageObjects.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/Locks.h"
#include "shell/Screen.h"
#include "state/DramaState.h"
#include "state/EnemySlots.h"
#include "state/RoundState.h"
#include "state/Camera.h"
#include "render/Hud.h"
#include "render/StagePictures.h"

namespace {

// Indexed by fighter number minus one through FighterTableRow, so number 1 is kRows[0] and number
// 25 is kRows[24].
const FighterRow kRows[25] = {
    {"1A", 110, 150, 8, 6},  {"2A", 98, 161, 7, 0},   {"3A", 60, 130, 5, 0},   {"4A", 130, 141, 7, 0},
    {"5A", 140, 102, 6, 0},  {"6A", 130, 115, 5, 3},  {"7A", 125, 160, 7, 5},  {"8A", 135, 97, 7, 0},
    {"9A", 110, 159, 7, 1},  {"10A", 120, 142, 7, 0}, {"11A", 110, 67, 5, 1},  {"12A", 110, 190, 7, 1},
    {"13A", 100, 115, 6, 4}, {"14A", 120, 130, 7, 1}, {"15A", 140, 142, 8, 5}, {"16A", 110, 119, 6, 0},
    {"17A", 110, 40, 6, 0},  {"18A", 125, 150, 7, 2}, {"19A", 110, 172, 7, 0}, {"20A", 110, 100, 6, 0},
    {"21A", 110, 20, 6, 0},  {"22A", 200, 100, 9, 3}, {"23A", 100, 100, 9, 3}, {"24A", 200, 100, 0, 0},
    {"25A", 125, 125, 0, 0},
};
// Returned for 0, negative and above-25 numbers; its empty Id makes SetFighterParams write an
// empty FighterId.
const FighterRow kDefaultRow = {"", 100, 100, 4, 0};

// Display names of fighter numbers 1..23 (3 and 8 share one).
const char* const kDisplayNames[23] = {
    "Arlen",  "Brisa", "Corvin", "Dessa",  "Emrik",  "Fenna", "Galt",   "Corvin",
    "Ilse",   "Joral", "Kessa",  "Lorn",   "Mirel",  "Nadi",  "Orrel",  "Pelle",
    "Quill",  "Rhosyn", "Sable", "Tovin",  "Ulla",   "Varro", "Wren",
};

void ShowBox(const char* text, const char* caption) { platform::MessageBox(text, caption, platform::MbOk); }

// True when the last decimal digit of ControlDigits is nonzero (21 counts, 20 does not) or
// DummyMode is nonzero; such sides take palette colours and never get a save made from the
// template.
bool IsComputerOrDummy(const FighterState& f) { return f.ControlDigits % 10 != 0 || f.DummyMode != 0; }

// The record a side loads at its status screen: a computer record by level, else the save.
void LoadSideRecord(int side) {
    FighterState& f = Fighter(side);
    char name[64];
    const bool computer = f.ControlDigits % 10 != 0;
    // In modes 0 and 3 a computer side uses the shared ComLevel; elsewhere a computer or dummy
    // side uses its own Level, and any other side reads SaveName. Example: ComLevel 7 gives
    // "com_007.sav".
    if (computer && (GameMode == 0 || GameMode == 3)) {
        std::snprintf(name, sizeof name, "com_%03d.sav", static_cast<int>(ComLevel));
    } else if (computer || f.DummyMode != 0) {
        std::snprintf(name, sizeof name, "com_%03d.sav", static_cast<int>(f.Level));
    } else {
        std::snprintf(name, sizeof name, "%s", SaveName);
    }
    LoadSide(side, name);
}

// Usable once Status is nonzero and Skills is not negative.
bool RecordReady(const FighterState& f) { return f.SaveData.Status != 0 && f.Skills >= 0; }

// The status screen waits for a usable record of the side it shows.
bool StatusRecordReady() {
    // Only a side whose status flag is set is checked; with both flags set, either ready side ends
    // the wait.
    if (FStatusScreen && RecordReady(Player1)) return true;
    if (SStatusScreen && RecordReady(Player2)) return true;
    return false;
}

}  // namespace

// Starts equal to kPaletteDefaults, so a colour pick before LoadPaletteTable sees the same values
// as one after ResetFighterTable.
int32_t PaletteTable[kPaletteSlots][4] = {
    {0, 0, 0, 0}, {100, 130, 130, 148}, {255, 255, 181, 181}, {255, 255, 255, 255},
    {0, 0, 0, 0}, {100, 130, 130, 148}, {255, 255, 181, 181}, {255, 255, 255, 255},
};
const char* const kPaletteFileNames[kPaletteSlots] = {
    "SPcolor.xxx", "SKcolor.xxx", "MPcolor.xxx", "MKcolor.xxx",
    "SPMPcolor.xxx", "SKMKcolor.xxx", "SPSKcolor.xxx", "MPMKcolor.xxx",
};
const int32_t kPaletteDefaults[kPaletteSlots][4] = {
    {0, 0, 0, 0}, {100, 130, 130, 148}, {255, 255, 181, 181}, {255, 255, 255, 255},
    {0, 0, 0, 0}, {100, 130, 130, 148}, {255, 255, 181, 181}, {255, 255, 255, 255},
};

// Returns references into static arrays, so they stay valid for the whole run.
const FighterRow& FighterTableRow(int32_t fighterNo) {
    if (fighterNo >= 1 && fighterNo <= 25) return kRows[fighterNo - 1];
    return kDefaultRow;
}

const char* FighterDisplayName(int32_t fighterNo) {
    // Numbers 24 and 25 have table rows but no display name and get "".
    if (fighterNo >= 1 && fighterNo <= 23) return kDisplayNames[fighterNo - 1];
    return "";
}

void GetFighterName(int side) {
    SaveRecord& r = Fighter(side).SaveData;
    std::snprintf(r.Name, sizeof r.Name, "%s", FighterDisplayName(Fighter(side).FighterNo));
}

void SetFighterParams(int side) {
    FighterState& f = Fighter(side);
    const FighterRow& row = FighterTableRow(f.FighterNo);

    int32_t size = row.Size;
    // Fighter 1 ignores its row Size: 110 when this side is the human's (side 1 with HumanSide at
    // most 1, side 2 with HumanSide above 1), else 120.
    if (f.FighterNo == 1) {
        // 1A is a little smaller on the human's side.
        const bool humanSide = side == 1 ? HumanSide <= 1 : HumanSide > 1;
        size = humanSide ? 110 : 120;
    }
    // Both values are truncated after multiplying by ScaleX: size 110 at ScaleX 1.5 gives 165,
    // walk 7 gives 10.
    const int32_t scale = static_cast<int32_t>(static_cast<float>(size) * ScaleX);
    const int32_t walk = static_cast<int32_t>(static_cast<float>(row.Walk) * ScaleX);
    f.Scale = scale;
    f.DefaultWalkSpeed = walk;
    f.WalkSpeed = walk;
    f.ApexY = row.ApexY;
    f.DrawOrder = row.DrawOrder;
    std::snprintf(f.FighterId, sizeof f.FighterId, "%s", row.Id);

    // Ground line.
    const int32_t z = ZoomDenominator > 0 ? static_cast<int32_t>(ZoomDenominator) : 1;
    const int32_t stageScale = StageScale;
    // A zero or negative ZoomDenominator counts as 1 so nothing divides by zero; the products run
    // in 64 bits before narrowing.
    const int32_t floor = static_cast<int32_t>(static_cast<int64_t>(FloorMargin) * stageScale / z);
    const int32_t apex = static_cast<int32_t>(static_cast<int64_t>(row.ApexY) * scale / z);
    const int32_t camera =
        static_cast<int32_t>(2LL * (static_cast<int32_t>(CameraHomeY) - static_cast<int32_t>(CameraY)) * stageScale / z);
    // Example with ScaleX and ScaleY at 1, both zoom values at 100, FloorMargin 50, LogicalHeight
    // 768 and CameraY at CameraHomeY: fighter 2 (ApexY 161, Size 98) gets floor 50, apex
    // 161*98/100 = 157 and camera term 0, so GroundY = 768 - 50 - 157 = 561. A camera off its home
    // row adds twice that offset, scaled by stageScale/z.
    const int32_t g =
        static_cast<int32_t>(static_cast<float>(LogicalHeight) * ScaleY - static_cast<float>(floor)) - apex + camera;
    f.GroundY = static_cast<int32_t>(static_cast<float>(g) * ScaleY);
}

void LoadPaletteTable() {
    for (int i = 0; i < kPaletteSlots; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, "palette\\%s", kPaletteFileNames[i]);
        std::string text;
        if (!flowtext::ReadTextFile(path, text)) {
            // An unreadable file puts all four channels of that slot back to its default.
            for (int c = 0; c < 4; ++c) PaletteTable[i][c] = kPaletteDefaults[i][c];
            continue;
        }
        flowtext::Scanner in(text);
        for (int c = 0; c < 4; ++c) {
            int32_t v = 0;
            // A file that holds fewer than four numbers, or stops at a non-number, fills only the
            // channels read before that point; the rest keep their previous values.
            if (in.ReadInt(v) != flowtext::ScanResult::Ok) break;
            PaletteTable[i][c] = v;
        }
    }
}

void LoadEffectSheet() {
    // Only this (mode) thread stores the sheet, so the look without the lock is safe.
    if (EffectSheetTexture) return;
    char path[400];
    if (!BaseDirPath(path, sizeof path, "common\\effect\\effect_001.abdc")) return;
    // Decoded while the frame goes on drawing; only the swap holds the render lock.
    platform::ImageInfo info;
    platform::Texture* tex = platform::CreateTextureFromFile(path, {}, &info);
    if (!tex) return;
    std::lock_guard<SceneLock> lock(RenderLock);
    EffectSheetTexture = tex;
    EffectSheetInfo = info;
}

void InitialLoad() {
    // 1. Stage, camera and enemy start values.
    EventStep = 0;
    RoomNo = 0;
    NeighbourRoomNo = 0;
    // The stage starts as a 1024x768 room with the camera and its reference points at (512, 384)
    // and every enemy slot empty.
    StageWidth = 1024;
    StageHeight = 768;
    CameraHomeX = 512;
    CameraX = 512;
    CameraRefX = 512;
    CameraHomeY = 384;
    CameraY = 384;
    CameraRefY = 384;
    for (EnemySlot& e : EnemySlots) e.Kind = 0;
    RefreshBaseDir();

    // 2. Speed file.
    if (!ReadSpeedInitialLoad()) ShowBox("can't open speed.xxx", "InitialLoad");

    // 3. Preset colours.
    LoadPaletteTable();

    // 4. Object tables.
    for (ItemObject& it : ItemObjectTable) {
        it.Code = 0;
        it.Frame = 0;
        it.Facing = 1;
    }
    for (StageObject& so : StageObjectTable) {
        so.Kind = 0;
        so.FloorY = 0;
    }

    // 5. Preloads.
    LoadPacks({"common\\titleback0", "common\\select0", "common\\event0", "common\\I0", "common\\I0\\stage"}, 1);
    LoadItemTexture();
    LoadPack("M0", 1);
    LoadHudTexture();

    // 6. The effect sheet, once.
    LoadEffectSheet();

    // 7. Every fighter's packs, through player 1's record (read together, in this order).
    const int32_t keep = Player1.FighterNo;
    std::vector<std::string> folders;
    for (int32_t n = 1; n <= 23; ++n) {
        Player1.FighterNo = n;
        SetFighterParams(1);
        // Fighter 2 adds "2A0" and "2A0\stage"; all 46 folders go to one LoadPacks call.
        folders.push_back(std::string(Player1.FighterId) + "0");
        folders.push_back(std::string(Player1.FighterId) + "0\\stage");
    }
    LoadPacks(folders, 1);

    // 8. Back to player 1's own fighter.
    Player1.FighterNo = keep;
    // SetFighterParams also overwrote player 1's scale, walk speeds, ApexY, DrawOrder, FighterId
    // and GroundY, so the kept number is reapplied rather than only restored.
    SetFighterParams(1);
    InitialLoaded = 1;
}

void LoadFighterSet(const char* folder, int form) {
    // A null folder counts as empty, so the pack names become just "0" and the form digit.
    if (!folder) folder = "";
    // Only form 0 runs the status-screen sequence; any other form loads just its own pack in step
    // 7.
    if (form == 0) {
        // 1. The folder's packs.
        char base[64];
        std::snprintf(base, sizeof base, "%s0", folder);
        LoadPack(base, 5);
        if (Player1.FighterNo == 1 || Player2.FighterNo == 1) LoadPack(base, 2);
        if (Player1.FighterNo == 11 || Player2.FighterNo == 11) LoadPack(base, 3);
        if ((UnlockBits & 1) && std::strcmp(folder, "17A") == 0) LoadPack(base, 4);

        // 2. The status screen's font.
        if (LogFont.Height != 40) {
            std::lock_guard<SceneLock> lock(RenderLock);
            RecreateFont(40);
        }

        // 3. Player 1's record.
        if (std::strcmp(folder, Player1.SceneFolder) == 0 && !FStatusScreen && !SStatusScreen) {
            LoadSideRecord(1);
            FStatusScreen = 1;
            SStatusScreen = 0;
            const FighterState& human = HumanSide > 1 ? Player2 : Player1;
            std::snprintf(StageFolder, sizeof StageFolder, "%s", human.SceneFolder);
        }

        // 4. Player 2's record.
        if (std::strcmp(folder, Player2.SceneFolder) == 0 && SStatusScreen) {
            LoadSideRecord(2);
            // The stage folder follows player 1 only when HumanSide is exactly 1, otherwise player
            // 2.
            const FighterState& shown = HumanSide == 1 ? Player1 : Player2;
            std::snprintf(StageFolder, sizeof StageFolder, "%s", shown.SceneFolder);
        }

        // 5. The status screen stays up until the shown side has a usable record. A human side
        // without a save gets one made from the template (never over an existing file), and the
        // wait is bounded so a record that never becomes valid cannot hang the game.
        std::snprintf(SceneKind, sizeof SceneKind, "%s", "status");
        LoadStageBackground(BackgroundFlag);
        if (!StatusRecordReady()) {
            // side is 2 while SStatusScreen is up, else 1 under FStatusScreen, else 0 and no save
            // is made; the record is reloaded only after CreateSaveFromTemplate succeeds.
            const int side = SStatusScreen ? 2 : (FStatusScreen ? 1 : 0);
            if (side != 0 && !IsComputerOrDummy(Fighter(side)) && CreateSaveFromTemplate(SaveName)) {
                LoadSideRecord(side);
            }
        }
        // Each pass repaints, then sleeps FrameWaitMs times FrameWaitMul clamped to 0..60000 ms,
        // so a ready record still costs one pass. At 16 ms and a multiplier of 2 a pass is 32 ms
        // and 200 passes stop near 6.4 s.
        for (int pass = 0; pass < kStatusWaitPasses; ++pass) {
            platform::RequestRepaint();
            const int64_t ms = static_cast<int64_t>(FrameWaitMs.load()) * FrameWaitMul.load();
            platform::SleepMs(static_cast<int>(ms < 0 ? 0 : (ms > 60000 ? 60000 : ms)));
            if (StatusRecordReady()) break;
        }

        // 6. Hand over to player 2, or finish both.
        if (std::strcmp(folder, Player2.SceneFolder) == 0 && SStatusScreen) {
            FStatusScreen = 0;
            SStatusScreen = 0;
            SelectStage();
            SetSceneFolder();
            LoadStageBackground(BackgroundFlag);
        } else if (FStatusScreen) {
            SStatusScreen = 1;
            FStatusScreen = 0;
        }
    }

    // 7. The form's own pack.
    char pack[64];
    // Folder "2A" with form 3 gives "2A3".
    std::snprintf(pack, sizeof pack, "%s%d", folder, form);
    LoadPack(pack, 0);
}

void PickFighterColours() {
    const int64_t k = platform::TimeSeconds() % 8;
    // The clock's seconds modulo 8 pick the slot; a negative remainder such as -3 maps to 5.
    const int32_t* colour = PaletteTable[k < 0 ? k + 8 : k];
    for (int side = 1; side <= 2; ++side) {
        FighterState& f = Fighter(side);
        // Human sides keep their tints; each computer or dummy side takes the slot's values as
        // both current and base tint.
        if (!IsComputerOrDummy(f)) continue;
        f.TintA = colour[0];
        f.TintR = colour[1];
        f.TintG = colour[2];
        f.TintB = colour[3];
        f.BaseTintA = colour[0];
        f.BaseTintR = colour[1];
        f.BaseTintG = colour[2];
        f.BaseTintB = colour[3];
    }
    // With the same fighter on both sides, one side takes the inverse of the other's tint: player
    // 2 from player 1 when HumanSide is at most 1, else player 1 from player 2. {100, 130, 130,
    // 148} becomes {155, 125, 125, 107}, overriding any palette pick on that side.
    if (Player1.FighterNo == Player2.FighterNo) {
        const bool p2Changes = HumanSide <= 1;
        const FighterState& src = p2Changes ? Player1 : Player2;
        FighterState& dst = p2Changes ? Player2 : Player1;
        const int32_t a = 255 - src.TintA, r = 255 - src.TintR, g = 255 - src.TintG, b = 255 - src.TintB;
        dst.TintA = a;
        dst.TintR = r;
        dst.TintG = g;
        dst.TintB = b;
        dst.BaseTintA = a;
        dst.BaseTintR = r;
        dst.BaseTintG = g;
        dst.BaseTintB = b;
    }
}

void SelectStage() {
    // The previous stage folder is kept before the stage is fixed at "1A", 1000x750, room 0,
    // neighbour room -1 and time limit 250.
    std::snprintf(PrevStageFolder, sizeof PrevStageFolder, "%s", StageFolder);
    std::snprintf(StageFolder, sizeof StageFolder, "%s", "1A");
    StageWidth = 1000;
    StageHeight = 750;
    RoomNo = 0;
    NeighbourRoomNo = -1;
    TimeLimit = 250;
}

void ResetFighterTable() {
    // Restores the palette from the built-in defaults without reading the files again.
    for (int i = 0; i < kPaletteSlots; ++i)
        for (int c = 0; c < 4; ++c) PaletteTable[i][c] = kPaletteDefaults[i][c];
}
