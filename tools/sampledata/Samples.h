// The builder's sample writers. Each one writes the data files that its part of the game reads,
// under the data root (a UTF-8 disk folder), using the writers of Writers.h. main.cpp calls them
// in the order of the list there.
#pragma once
#include <string>
#include <vector>

#include "Scenes.h"
#include "Writers.h"

// The whole tree: the folders of the game's layout, then every writer below in turn. Failed
// writes are counted by sampledata::WriteFailures().
void WriteSampleData(const std::string& root);

// Common sounds under common\ot (cut, menu and announcer sounds).
void WriteSampleCommon(const std::string& root);
// The head-up display atlas common\cock\cock_001.abdc (HUD cells, speech balloons, continue icon).
void WriteSampleHud(const std::string& root);
// Fighter voices and move sounds (%dA0\sp_001.ot ...).
void WriteSampleSounds(const std::string& root);
// Fighter frames, attack and repeat files for 1A0..21A0 (pack set 1).
void WriteSampleFighters(const std::string& root);
// Configuration, saves, palettes, effect sheet and the fighters' set-0 packs.
void WriteSampleRecords(const std::string& root);
// The title pictures (common\titleback0 pack) and the loading and closing backdrops.
void WriteSampleTitle(const std::string& root);
// Frame motion lines added to a fighter folder's text pack.
void AddSampleMotionLines(std::vector<sampledata::PackMember>& texts);
// Enemy folders (22A0, 23A0) with their frames and attack files.
void WriteSampleEnemies(const std::string& root);
// The item sheet and the item pattern files ("common\\I0", "common\\I0\\stage").
void WriteSampleItems(const std::string& root);
// Stage and loading-screen layers of 1A0..21A0 and the story room of 3A0 (pack set 5).
void WriteSampleStages(const std::string& root);
// The title sheet (500 x 800: the title screen on rows 0-374, the menu highlight cells and the
// moving parts below) and its part and stand files, for the common\titleback0 pack.
sampledata::Canvas SampleTitleSheet();
std::vector<sampledata::PackMember> SampleTitleTexts();
// The round's user pictures in pic (one JPEG, a very wide and a very tall one) and the story
// pictures %dA0\drama%d_001.abdc / _002.abdc and windrama10_001.abdc of the playable fighters.
void WriteSampleRound(const std::string& root);
// The user pictures in pic alone (part of WriteSampleRound); a file of the player's under one of
// their names is kept (WriteSampleOwnFile).
void WriteSampleUserPictures(const std::string& root);
// The round's user pictures that WriteSampleRound writes, in the order the rounds take them
// (round 1's field first): game path, size, landscape, caption and its corner of the foot.
struct SampleRoundPicture {
    const char* Name;
    int W, H;
    sampledata::Landscape Kind;
    const char* Caption;
    sampledata::CaptionPlace Place;
};
const std::vector<SampleRoundPicture>& SampleRoundPictures();
// Page 1 or 2 of fighter `fighter`'s story pictures of drama `drama` (the folder's
// "%dA0\drama%d_%03d.abdc"), with its words or without.
sampledata::Canvas SampleStoryPage(int fighter, int drama, int page, bool words);
// The adventure map (M0 pack set 1: the map sheet, its background and location layers and the
// arrows) and the gym (event0: picture and actors; common\event0: the explanation texts).
void AddSampleAdventure(std::vector<sampledata::PackMember>& pictures, std::vector<sampledata::PackMember>& texts);
void AddSampleGym(std::vector<sampledata::PackMember>& pictures, std::vector<sampledata::PackMember>& texts,
                  std::vector<sampledata::PackMember>& explanations);
// The ending show's picture (common\event0 pack set 1) and the drama gallery's fixed scene
// (memories0: pictures, page text and frame count, plain and as pack set 1).
void WriteSampleStory(const std::string& root);
// The sample dramas of fighter n's folder (pack set 5, added to the stage pack): the story
// scene after the fifth round "drama2" with its hot spots, talk lines and page text, the
// stroke drama "drama6" it branches to, "drama11" that leads back, and "windrama10", which ends
// in the ending show; folder 3A also holds the gallery's dramas.
void AddSampleDramas(int n, std::vector<sampledata::PackMember>& pictures, std::vector<sampledata::PackMember>& texts);
// Frame `frame` (1 or 2) of fighter n's drama as a round shows it (PNG bytes), with its words or
// (for a look at them alone) without.
std::string SampleRoundFrame(int n, const std::string& drama, int frame, bool words);
// The adventure map (M0 pack set 1: the map sheet, its background and location layers and the
// arrows) and the gym (event0: picture and actors; common\event0: the explanation texts).
void AddSampleAdventure(std::vector<sampledata::PackMember>& pictures, std::vector<sampledata::PackMember>& texts);
void AddSampleGym(std::vector<sampledata::PackMember>& pictures, std::vector<sampledata::PackMember>& texts,
                  std::vector<sampledata::PackMember>& explanations);
// The ending show's picture and its layer lines for two pictures (common\event0 pack set 1).
void AddSampleEndingShow(std::vector<sampledata::PackMember>& pictures, std::vector<sampledata::PackMember>& texts);
// The story room sheet of a fighter folder (room_002.abdc) and its layers.
void AddSampleRoom(int n, std::vector<sampledata::PackMember>& pictures, std::vector<sampledata::PackMember>& texts);
// One frame picture of an enemy creature (number 21, 22, 23), also used for fighter 21.
std::string SampleEnemyPicture(int number, const std::string& action, int frame, int frames);
// The companion files of one letter of a fighter folder.
void AddSampleCompanionFiles(char letter, std::vector<sampledata::PackMember>& pictures,
                             std::vector<sampledata::PackMember>& texts);
// The shot files of option letter 'A' of fighter n's folder (pictures of every state, attack and
// repeat lines): the option item's shots, and in folder "21A0" also the enemy creature's orbs.
void AddSampleShotFiles(int n, std::vector<sampledata::PackMember>& pictures,
                        std::vector<sampledata::PackMember>& texts);
// Folder "21A0" is one creature, fighter 21 and the enemy of the first rounds, and the enemy
// reads the attack files of the fighter's actions there: the attack values (eight, strength to
// counter flag) that fighter n's action carries, from those every other fighter's action has.
std::string SampleFighterAttack(int n, const char* values);
// The status-screen picture of fighter number n (PNG bytes).
std::string SampleStatusPicture(int n);
