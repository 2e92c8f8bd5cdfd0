/*
 * Runs the gym shop one tick at a time. Presses from either player's pad move the cursor over
 * items 1..24 and confirm or cancel it, and the result is stored back in GymMenu. Ability trades
 * flip bits in GymWork.Skills, upgrades raise GymWork's numbers, and both pay with GymScore. Leave
 * copies the working values into the side chosen by RecordSide and sets both ActionDone flags.
 * DrawStatusScreen paints the same values on the window thread: menu lines, the cursor, status
 * rows, the event actors flagged in Depth, the windows and the score.
 */
#include "story/Gym.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>

#include "app/Shell.h"
#include "objects/ItemCounts.h"
#include "objects/Items.h"
#include "objects/ItemObjects.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "render/Hud.h"
#include "state/SceneRecords.h"
#include "render/StageLayers.h"
#include "render/StagePictures.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/Input.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "shell/TextWindow.h"
#include "state/DramaState.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "state/SceneState.h"
#include "story/EventActor.h"
#include "territory/Round.h"

namespace {

constexpr int32_t kActor0 = 0;

// A press counts only when the button equals the configured one for `slot` and was not already
// held, so holding a button acts once.
bool Fresh(const FighterState& f, int slot) { return f.Button != 0 && f.Button == f.ButtonConfig[slot] && !f.SameButtonHeld; }
bool FreshStick(const FighterState& f, int32_t stick) { return f.Stick == stick && !f.SameStickHeld; }

// The human side of the save record: player 1 when it is player-driven and no dummy, else
// player 2 under the same test; null when neither passes.
FighterState* RecordSide() {
    if (Player1.ControlDigits % 10 == 0 && Player1.DummyMode == 0) return &Player1;
    if (Player2.ControlDigits % 10 == 0 && Player2.DummyMode == 0) return &Player2;
    return nullptr;
}
// The human for the fighter-number rules and bullets and bombs.
int RuleSideNo() { return HumanSide > 1 ? 2 : 1; }
// Fighter 5 gets bullets and bombs, and fighter 8's item 16 is gated by Skills bit 0x1000000.
int32_t RuleFighterNo() { return Fighter(RuleSideNo()).FighterNo; }

Shared<int32_t>& Shown(int actor) { return StageLayerSet[1].Depth[actor]; }

void Sound(const char* path) { PlaySSE(path); }

// The item's explanation file (gym items common, status items per fighter); false when absent.
bool ExplanationText(int32_t item, std::string& out) {
    char path[160];
    if (item >= 9 && item <= 18) {
        const FighterState* rec = RecordSide();
        if (!rec) return false;
        std::snprintf(path, sizeof path, "%s0\\status_exp_%03d.txt", rec->FighterId, static_cast<int>(item));
    } else {
        std::snprintf(path, sizeof path, "common\\event0\\\\gym_exp_%03d.txt", static_cast<int>(item));
    }
    std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block) return false;
    // The header size is clamped to 0..1023 bytes. A header of 2000 copies 1023 bytes, and a
    // negative one copies nothing.
    const size_t n = static_cast<size_t>(block->Header > 1023 ? 1023 : (block->Header < 0 ? 0 : block->Header));
    out.assign(block->Data, n);
    return true;
}

bool StatusFileExists(int32_t item) {
    std::string s;
    return ExplanationText(item, s);
}

const char* Gossip() {
    static const char* const kLines[10] = {
        "山奥にはあまり行かない方がいいぞ。\n何でも怪物が出るらしい。\n",
        "最近の子供はよく分からん。\n急に大きくなったりするからな。\n",
        "石段の辺りには出るんだとよ。\n赤い着物の女の子って噂だ。\n",
        "あの教会のシスターはどうも変わっている。\n最近様子が変だ。\n",
        "山門の二階で人を見かけることがあるという。\nどこから登るんだろう。\n",
        "小学校の教室が荒らされてたらしい。\n机が壊されてたんだと。\n",
        "修道院の寄宿舎の中が二階から覗けるそうだ。\n左端でハイジャンプするといい。\n",
        "駅前のロータリーでうろついてる男はやばい。\n地縛霊ってやつだろう。\n",
        "虫は苦手なんだ。\n小さくて、攻撃が当たりにくいからな。\n",
        "腐った肉は時々食べた方がいいぞ。\nレベルが上がれば理由が分かるだろう。\n",
    };
    const int64_t t = platform::TimeSeconds();
    // Chosen by the clock's seconds. The double modulo keeps the index within 0..9 even for
    // negative times: -3 gives 7.
    return kLines[((t % 10) + 10) % 10];
}

// Skips items 9..18 that are not offered (step 3 of the tick).
bool Skipped(int32_t item, bool& forFile) {
    forFile = false;
    if (item < 9 || item > 18) return false;
    // An item without its explanation file is skipped with forFile set, so the backward walk in
    // GymShop keeps stepping over it.
    if (!StatusFileExists(item)) {
        forFile = true;
        return true;
    }
    // Fighter 8's item 16 is skipped until Skills bit 0x1000000 is set, and DrawStatusScreen hides
    // that line under the same test.
    return RuleFighterNo() == 8 && item == 16 && (GymWork.Skills & 0x1000000) == 0;
}

void SetText(MessageWindow& w, const std::string& text) { SetMessageText(w, text.c_str()); }

// Four lines of 26 pixels: the bottom is top + 102. Item windows opened at 298 - 104 span
// 194..296.
void PlaceWindow(int32_t top) {
    MessageWindow& w = MessageWindow1;
    w.FontSize = 26;
    w.Left = 110;
    w.Top = top;
    w.Right = 463;
    w.Bottom = top + 4 * 26 - 2;
    w.Red = 50;
    w.Green = 100;
    w.Blue = 50;
    w.Style = -1;
    w.Shown = 1;
}

std::string Format(const char* fmt, int32_t v) {
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, static_cast<int>(v));
    return buf;
}

void Leave() {
    // Hides actors 0..18, and GymMenu 0 marks the shop closed.
    for (int i = 0; i <= 18; ++i) Shown(i) = 0;
    CloseMessageWindow(MessageWindow1);
    SetMessageText(MessageWindow1, "");
    GymMenu = 0;
    RepackGymStatus();
    if (FighterState* h = RecordSide()) {
        h->Level = GymWork.Level;
        h->MaxLife = GymWork.Hp;
        // Stamina is Level²/5 + Vp, with integer division. Level 10 and Vp 300 give 20 + 300 =
        // 320, matching the VP row that DrawStatusScreen shows.
        h->MaxStamina = GymWork.Level * GymWork.Level / 5 + GymWork.Vp;
        h->Attack = GymWork.Ap;
        h->Defence = GymWork.Gp;
        h->SaveData.Status = GymWork.Status;
        h->SaveData.Skills = GymWork.Skills;
        h->Skills = GymWork.Skills;
        // The score is capped at 999999999 before being narrowed to int32_t.
        const int32_t score = GymScore > 999999999 ? 999999999 : static_cast<int32_t>(GymScore);
        h->SaveData.Score = score;
        h->Score = score;
    }
    {
        // SSENames is shared with the sound code, so slot 0 is written under SoundPoolLock before
        // PlayWave1 plays it.
        std::lock_guard<std::recursive_mutex> lock(SoundPoolLock);
        std::snprintf(SSENames[0], sizeof SSENames[0], "%s", "common\\ot\\gsn.ot");
    }
    PlayWave1(hMainWnd);
    // Both ActionDone flags end the gym scene, as GymShopMin's tick does.
    Player1.ActionDone = 1;
    Player2.ActionDone = 1;
}

// Bullets (item 34) or bombs (item 35) for fighter 5.
void BuyAmmo(int32_t itemCode, int32_t bit, int32_t price, const char* done, const char* full, std::string& text) {
    const int side = RuleSideNo();
    FighterState& f = Fighter(side);
    text = done;
    // More than 8 already held refuses the purchase with the `full` text and charges nothing.
    if (GetItemCount(itemCode, side) > 8) {
        text = full;
        return;
    }
    if (GymScore >= price) {
        GymScore -= price;
        Sound("common\\ot\\gsy.ot");
        // The first purchase only sets the item's bit in ItemBits. Later purchases add one to the
        // item count.
        if (f.SaveData.ItemBits & bit) ChangeItemCount(itemCode, 1, -side);
        else f.SaveData.ItemBits |= bit;
    } else {
        Sound("common\\ot\\deny.ot");
        text = "Scoreが足りないようだ。";
    }
}

// HP, VP, AP and GP raises (items 19..22).
void Upgrade(int32_t item, int32_t price, std::string& text) {
    // Affordability is checked once, before any score is spent.
    const bool afford = GymScore >= price;
    auto levelUp = [&](const char* fmt) {
        // The level is capped at 99.
        if (GymWork.Level < 99) GymWork.Level += 1;
        Sound("common\\ot\\levelup.ot");
        text = Format(fmt, GymWork.Level);
    };
    if (item == 19 || item == 20) {
        int32_t& v = item == 19 ? GymWork.Hp : GymWork.Vp;
        const int32_t limit = item == 19 ? 4900 : 800;
        // HP rises by 100 while it is at most 4900, so it tops out at 5000. VP tops out at 900. HP
        // levels up when its hundreds count becomes a multiple of 3: 500 to 600 levels up, 600 to
        // 700 does not.
        if (afford && v <= limit) {
            GymScore -= price;
            v += 100;
            if (item == 19 && (v / 100) % 3 == 0) {
                levelUp("おめでとう!!\nレベル%dだ。");
            } else {
                Sound("common\\ot\\gsy.ot");
                text = item == 19 ? "HP Up↑\n毎度あり。いい買い物だ。" : "VP Up↑\n毎度あり。いい買い物だ。";
            }
        } else {
            Sound("common\\ot\\deny.ot");
            if (v > limit) text = item == 19 ? "HP MAX\nHPはこれ以上あがらないぞ。" : "VP MAX\nVPはこれ以上あがらないぞ。";
            else text = "Scoreが足りないようだ。";
        }
        return;
    }
    // AP and GP rise by 1 up to 99. Each new multiple of 3 raises the level, so 8 to 9 levels up.
    int32_t& v = item == 21 ? GymWork.Ap : GymWork.Gp;
    if (!afford) {
        Sound("common\\ot\\deny.ot");
        text = "Scoreが足りないようだ。";
    } else if (v == 99) {
        Sound("common\\ot\\deny.ot");
        text = item == 21 ? "AP MAX\nAPはこれ以上はあがらないぞ。" : "GP MAX\nGPはこれ以上あがらないぞ。";
    } else {
        GymScore -= price;
        v += 1;
        if (v % 3 == 0) {
            levelUp(item == 21 ? "\nおめでとう!!\nレベル%dだ。" : "おめでとう!!\nレベル%dだ。");
        } else {
            Sound("common\\ot\\gsy.ot");
            text = item == 21 ? "AP Up↑\n毎度あり。いい買い物だ。" : "GP Up↑\n毎度あり。いい買い物だ。";
        }
    }
}

} // namespace

int32_t GymPrice(int32_t item, bool owned) {
    static const int32_t buy[19] = {0, 8000, 8000, 8000, 7000, 6000, 4000, 20000, 20000, 10000,
                                    10000, 10000, 20000, 10000, 10000, 16000, 16000, 16000, 16000};
    // Owned items 1..18 sell back at 70 percent with integer division: item 1 costs 8000 and sells
    // for 5600. Upgrades 19..22 cost 20000, and anything else costs 0.
    if (item >= 1 && item <= 18) return owned ? buy[item] * 7 / 10 : buy[item];
    if (item >= 19 && item <= 22) return 20000;
    return 0;
}

void RepackGymStatus() {
    // The packing needs Hp and Vp in multiples of 100 and Ap and Gp below 100. Level 12, Hp 1500,
    // Vp 300, Ap 20, Gp 7 give 121532007, which DrawStatusScreen unpacks digit by digit.
    GymWork.Status = GymWork.Level * 10000000 + GymWork.Hp * 1000 + GymWork.Vp * 100 + GymWork.Ap * 100 + GymWork.Gp;
}

void GymShop() {
    // 1. The press and the move of this tick.
    int press = 0;
    // Small punch confirms (1), small kick cancels (-1) and big kick leaves (-10). Player 1 wins
    // when both players press on the same tick.
    if (Fresh(Player1, BtnSmallPunch) || Fresh(Player2, BtnSmallPunch)) press = 1;
    else if (Fresh(Player1, BtnSmallKick) || Fresh(Player2, BtnSmallKick)) press = -1;
    else if (Fresh(Player1, BtnBigKick) || Fresh(Player2, BtnBigKick)) press = -10;
    int move = 0;
    // Stick code 34 moves the cursor back and 19 moves it forward.
    if (FreshStick(Player1, 34) || FreshStick(Player2, 34)) move = -1;
    else if (FreshStick(Player1, 19) || FreshStick(Player2, 19)) move = 1;

    // 2. Not open yet.
    if (GymMenu == 0 && Shown(kActor0) == 0) {
        EventFade = 255;
        ContinueIconPulse = 255;
        if (press == 1) {
            std::snprintf(DramaFolder, sizeof DramaFolder, "%s", "event");
            std::snprintf(DramaName, sizeof DramaName, "%s", "gym");
            char path[160];
            std::snprintf(path, sizeof path, "%s0\\%s_001.abdc", DramaFolder, DramaName);
            SetEventBackground(path);
            Shown(kActor0) = 1;
            const FighterState* rec = RecordSide();
            char text[128];
            std::snprintf(text, sizeof text, "Welcome to the Gymnastic Shop!!\n%s",
                          rec ? rec->SaveData.Name : Player2.SaveData.Name);
            const int32_t size = 26;
            const int32_t left = LogicalWidth / 6;
            // 4 * size - 104 is 0 at size 26, so the welcome window's top is half the screen
            // height and it is 195 pixels wide.
            const int32_t top = ScreenHeight / 2 - (4 * size - 104);
            OpenMessageWindow(MessageWindow1, size, text, left, top, left + size * 15 / 2, top + 2 * size - 2, 180, 180,
                              150, -1);
            ContinueIconPulse = 255;
        }
        if (press == -10) Leave();
        return;
    }

    // 3. The current item.
    int32_t menu = GymMenu;
    // A confirm while the welcome picture shows lands on item 24 and hides that picture.
    if (menu == 0 && press == 1) {
        menu = 24;
        MessageWindow1.Shown = 0;
        Shown(kActor0) = 0;
    }
    int32_t phase = menu / 100, item = menu % 100;
    // Any move drops back to browsing (phase 0).
    if (move != 0) {
        item += move;
        phase = 0;
    }
    // The cursor wraps: past 24 goes to 1, and below 1 goes to 24.
    if (item > 24) { item = 1; phase = 0; }
    if (item < 1) { item = 24; phase = 0; }
    bool forFile = false;
    if (move > 0) {
        // Moving forward onto any skipped item jumps straight to 19, the first upgrade.
        if (Skipped(item, forFile)) item = 19;
    } else if (move < 0) {
        // Moving back steps over items that lack a file, at most 12 times. Fighter 8's gated item
        // 16 is stepped over once and the walk stops. With no status files at all, going back from
        // 19 ends on 8.
        for (int guard = 0; guard < 12 && item >= 9 && item <= 18 && Skipped(item, forFile); ++guard) {
            if (!forFile) {
                item -= 1;
                break;
            }
            item -= 1;
        }
    }
    GymMenu = phase * 100 + item;

    // 4.
    if (Shown(kActor0) == 0 && item != 0) ContinueIconPulse = 0;

    // 5.
    const int32_t bit = item >= 1 && item <= 24 ? (1 << (item - 1)) : 0;
    const bool owned = item >= 1 && item <= 18 && (GymWork.Skills & bit) != 0;
    const int32_t price = GymPrice(item, owned);

    // 6. Moves and confirms.
    bool raised = false;
    if (move != 0 || press == 1) {
        Sound("common\\ot\\selectmove.ot");
        SetMessageText(MessageWindow1, "");
        SetMessageText(MessageWindow2, "");
        MessageWindow1.Shown = 1;
        std::string text;
        if ((item >= 1 && item <= 8) || item >= 19) {
            // A confirm raises the phase by one. Item 23 goes from browsing straight to asking,
            // and `raised` stops that same press from also trading below.
            if (press == 1 && phase <= 1) {
                phase = item == 23 && phase == 0 ? 2 : phase + 1;
                raised = true;
            }
            // Items 23 and 24 never explain or browse: landing on them puts them in phase 2.
            if (phase == 0 && (item == 23 || item == 24)) phase = 2;
            if (phase >= 1) {
                std::string file;
                if (ExplanationText(item, file)) {
                    if (item == 23 || item == 24) text.clear();
                    else if (owned) text = Format("%dポイントで買い取らせてもらうが、\n本当にいいのか？\n", price);
                    else text = Format("%dポイントだ。\n買うかい？", price);
                    // In phase 1 the explanation file replaces the price line. Confirming on item
                    // 24 shows a gossip line instead.
                    if (phase == 1 || item == 23 || item == 24) text = file;
                    if (item == 24 && press == 1) text = Gossip();
                }
                SetText(MessageWindow1, text);
                PlaceWindow(298 - 4 * 26);
                // Items 1..8 and 19..24 show actors 1 and 2. Items 9..18 show actors 3 and 4.
                Shown(0) = 0;
                Shown(1) = 1;
                Shown(2) = 1;
                Shown(3) = 0;
                Shown(4) = 0;
            }
        } else {
            if (press == 1 && phase <= 1) {
                phase += 1;
                raised = true;
            }
            if (phase >= 1) {
                std::string file;
                if (ExplanationText(item, file)) {
                    if (owned) {
                        text = Format("%dポイントで買い取らせてもらおう。\n本当にいいのか？\n", price);
                        // For fighter 5, owned items 9 and 11 are offered as bullet and bomb
                        // refills instead of a sale.
                        if (RuleFighterNo() == 5 && item == 9) text = Format("弾丸２０個%dポイントだ。\n買うかい？", price);
                        else if (RuleFighterNo() == 5 && item == 11) text = Format("ボム１箱%dポイントだ。\n買うかい？", price);
                    } else {
                        text = Format("%dポイントだ。\n買うかい？", price);
                    }
                    if (phase == 1) text = file;
                } else {
                    // With no explanation file this branch falls back to a gossip line.
                    text = Gossip();
                }
                SetText(MessageWindow1, text);
                PlaceWindow(477 - 4 * 26);
                for (int i = 0; i <= 2; ++i) Shown(i) = 0;
                Shown(3) = 1;
                Shown(4) = 1;
            }
        }
        GymMenu = phase * 100 + item;
    }

    // 7. Cancel.
    if (press == -1) {
        Sound("common\\ot\\deny.ot");
        if (phase >= 1) phase = 0;
        GymMenu = phase * 100 + item;
        MessageWindow1.Shown = 0;
    }

    // 8, 9, 10. Trades, upgrades, leaving.
    bool leave = false;
    // Trading needs a second confirm after the phase reached 2. The press that raised it is
    // excluded through `raised`.
    if (phase == 2 && press == 1 && !raised) {
        std::string text;
        bool hasText = true;
        if (item >= 1 && item <= 18) {
            const bool five = RuleFighterNo() == 5;
            if (owned && five && item == 9) {
                BuyAmmo(34, 0x8, price, "弾丸２０個だな。毎度あり。", "弾丸はこれ以上買えないぞ。", text);
            } else if (owned && five && item == 11) {
                BuyAmmo(35, 0x10, price, "ボム１箱だな。毎度あり。", "ボムはこれ以上買えないぞ。", text);
            } else if (owned) {
                // Selling refunds the buy-back price, clears the item's Skills bit and passes the
                // bit to CapShopValue.
                Sound("common\\ot\\gsc.ot");
                GymScore += price;
                text = "毎度あり。いつでも買い戻してくれ。";
                GymWork.Skills &= ~bit;
                CapShopValue(bit);
            } else if (GymScore >= price) {
                GymScore -= price;
                Sound("common\\ot\\gsy.ot");
                text = "毎度あり。いい買い物だ。";
                GymWork.Skills |= bit;
                // Fighter 5's items 9 and 11 skip CapShopValue when first bought.
                if (!(five && (item == 9 || item == 11))) CapShopValue(bit);
            } else {
                Sound("common\\ot\\deny.ot");
                text = "Scoreが足りないようだ。";
            }
        } else if (item >= 19 && item <= 22) {
            Upgrade(item, price, text);
        } else if (item == 23) {
            leave = true;
            hasText = false;
        } else {
            // Item 24 trades nothing and leaves the window's text as it was.
            hasText = false;
        }
        if (hasText) SetText(MessageWindow1, text);
    }
    if (leave) {
        Leave();
        return;
    }

    // 12. End of tick.
    RepackGymStatus();
    // Repacking comes first so Leave writes back the numbers changed on this tick.
    if (press == -10) Leave();
}

uint32_t DrawStatusScreen() {
    // 1.
    if (StageTexture) DrawBackdrop();
    const int32_t menu = GymMenu;
    const int32_t current = menu % 100;
    const int32_t humanNo = HumanSide > 1 ? Player2.FighterNo : Player1.FighterNo;
    const int32_t skills = GymWork.Skills;
    // 2. Menu lines.
    for (int i = 0; i <= 18; ++i) {
        if (!(humanNo == 8 && i == 16 && (skills & 0x1000000) == 0)) {
            int style = 0;
            if (i != 0) {
                const bool owned = (skills & (1 << (i - 1))) != 0;
                const bool cur = current == i;
                style = owned ? (cur ? 3 : 0) : (cur ? 2 : 1);
            }
            DrawLoadingLayer(i, style);
        }
        if (LayerLoopStop) break;
    }
    // 3. The cursor for items 23 and 24.
    if ((current == 23 || current == 24) && EventTexture) {
        // Picture coordinates are scaled by ScreenHeight / Layer19Height, with 1 used when that
        // height is zero.
        const float c = Layer19Height != 0 ? static_cast<float>(ScreenHeight) / static_cast<float>(Layer19Height) : 1.0f;
        const uint32_t colour = 0xdcc8c8ffu;
        const float y = (current == 23 ? 370.0f : 410.0f) * c;
        const platform::Vec2 scale{c, c};
        if (current == 23) {
            const platform::RectI src{155, 603, 234, 621};
            const platform::Vec2 centre{39.0f, 9.0f};
            const platform::Vec2 pos{330.0f * c, y};
            platform::Sprite().Draw(EventTexture, &src, &scale, &centre, 0.0f, &pos, colour);
        } else {
            const platform::RectI src{38, 604, 151, 623};
            const platform::Vec2 centre{56.0f, 8.0f};
            const platform::Vec2 pos{330.0f * c, y};
            platform::Sprite().Draw(EventTexture, &src, &scale, &centre, 0.0f, &pos, colour);
        }
        const platform::RectI hand{0, 601, 34, 624};
        const platform::Vec2 hcentre{26.0f, 12.0f};
        const platform::Vec2 hpos{330.0f * c - 52.0f, y};
        // The hand is turned a quarter turn (π/2) and drawn 52 pixels left of the chosen label.
        platform::Sprite().Draw(EventTexture, &hand, &scale, &hcentre, 1.5707964f, &hpos, colour);
    }
    // 4. The numbers.
    const int32_t status = GymWork.Status;
    const int32_t level = status / 10000000;
    // Each row holds its value, its text top and bottom, and the item that highlights it in red.
    // The level row is never highlighted.
    struct Row {
        int32_t value, top, bottom, item;
    } rows[5] = {
        {level, 373, 403, -1},
        {status % 100000 / 10000 * 100 + level * level / 5, 453, 483, 20},
        {status % 10000000 / 100000 * 100, 413, 443, 19},
        {status % 10000 / 100, 493, 523, 21},
        {status % 100, 533, 563, 22},
    };
    for (const Row& r : rows) {
        char text[32];
        std::snprintf(text, sizeof text, "%4d", static_cast<int>(r.value));
        const bool cur = r.item == current;
        DrawMessage(40, text, 180, r.top, 300, r.bottom, cur ? 200 : 190, cur ? 25 : 190, cur ? 25 : 150, 1, -1);
    }
    // 5. The gym's actors.
    const int last = menu < 100 ? 0 : 4;
    for (int i = 0; i <= last; ++i) {
        if (StageLayerSet[1].Depth[i] == 0) continue;
        DrawEventActor(i);
        if (EventEnd) break;
    }
    // 6.
    DrawMessageWindow(1);
    DrawMessageWindow(2);
    // 7. The score.
    if (current != 0) {
        // The score bar runs from 13/24 of the width to the even-rounded screen width, 40 pixels
        // high.
        platform::Sprite().FillRect(static_cast<float>(ScreenWidth * 13 / 24), 0.0f,
                                    static_cast<float>(2 * (ScreenWidth / 2) - ScreenWidth * 13 / 24), 40.0f, 0xFF687F81u);
        char text[64];
        std::snprintf(text, sizeof text, "Available Score:%9ld", static_cast<long>(GymScore.load()));
        DrawMessage(40, text, ScreenWidth * 5 / 12, 0, ScreenWidth * 5 / 12 + 390, 40, 190, 190, 150, -1, -1);
    }
    // 8, 9.
    if (ContinueIconPulse != 0) DrawContinueIcon();
    return PaceFrame();
}
