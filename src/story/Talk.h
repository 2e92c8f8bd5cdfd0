// Speech balloons of a story scene and the drama text files.
//
// While the scene is in touch mode, ShowTalk picks a talk file for the current drama frame by the
// meters and the pointer position, adds its line once, and draws and ages every balloon: a
// rectangle of the stage picture stretched to fit its text, fading out during its last frames.
// AddTalk also takes the drama rules' fixed lines. Texts are shown as they stand: they are never
// used as format strings.
//
// Talk file: "%s%d\%s_%03dA.txt" .. "D.txt" (variants by the meters), "_EX.txt", "_KL.txt", or the
// plain page-text name of the frame: a first line of text (up to 99 bytes, ';' ends the shown
// part, a backslash breaks the line), then eleven numbers: PosX PosY SrcLeft SrcTop SrcRight
// SrcBottom Rotation TimeToLive Red Green Blue.
//
// Threads: ShowTalk and the rules run on the window thread inside the scene drawing; the round
// set-up and the gallery's end clear the list from their mode threads. Every change of the list
// and every walk of it happen under TalkLock (a short lock), so no node is freed while the other
// thread walks it.
#pragma once
#include <cstdint>
#include <mutex>

struct TalkNode {
    char Text[100] = {};
    int32_t PosX = 0, PosY = 0;
    int32_t SrcLeft = 0, SrcTop = 0, SrcRight = 0, SrcBottom = 0;
    float ScaleX = 1.0f, ScaleY = 1.0f;
    int32_t Rotation = 0;
    int32_t TimeToLive = 0;
    int32_t Red = 0, Green = 0, Blue = 0;
    int32_t Complete = 0;
    int32_t Length = 0;
    int32_t Shown = 0;
    int32_t BreakCount = 0;
    int32_t FirstBreak = 0;
    TalkNode* Next = nullptr;
    TalkNode* Prev = nullptr;
};

constexpr int kTalkListLimit = 12;

extern TalkNode* Talk_head;
extern std::mutex TalkLock;

// Adds a balloon (nothing while GymScore is -1: balloons are off). The list holds at most 12: a
// new node goes after the 11th and the nodes from the 12th on are released. Returns the node, or
// null when nothing was added. The `head` slot is the list's head (Talk_head).
TalkNode* AddTalk(TalkNode** head, const char* text, int32_t posX, int32_t posY, int32_t srcLeft, int32_t srcTop,
                  int32_t srcRight, int32_t srcBottom, int32_t rotation, int32_t timeToLive, int32_t red,
                  int32_t green, int32_t blue);
// Unlinks and releases the node the slot points to and nulls the slot. Given the head slot itself
// the whole list is released and the list is empty.
void DeleteTalk(TalkNode** node);
// Number of balloons on the list.
int CountTalk();
// One drawn frame of the balloons (window thread, inside the frame).
void ShowTalk();

// A talk file's contents: the text line and the eleven numbers (missing numbers read as 0).
struct TalkLine {
    char Text[100] = {};
    int32_t Values[11] = {};
};
// Parses a talk file of `size` bytes. False when there is no text line at all.
bool ParseTalkLine(const char* data, size_t size, TalkLine& out);
// The talk file path ShowTalk would look at first for frame n, meters m (Slo) and b (Sli) and
// pointer sum s (empty when no variant applies).
void TalkVariantPath(char* out, size_t size, int32_t n, int32_t m, int32_t b, int32_t s);

// Text measures of a balloon (what ShowTalk scans while the count is at most 1): the position
// of the first ';' (or the length), the backslashes before it and the first one after position 0.
void ScanTalkText(TalkNode& node);

void ResetTalk();
