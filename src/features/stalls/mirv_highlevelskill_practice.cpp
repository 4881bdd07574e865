// Book and free practice of the life skills, the practice answer, and the engine's frame tick.
#include <algorithm>
#include <numeric>
#include <string>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "features/stalls/mirv_highlevelskill.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"

namespace {

// Repeat period of advanced books, free practice and ordinary books below 63182; books
// 63182..63511 take theirs from PracticeBookPeriod. A book or free practice starts by setting
// practiceStart and sending one request, then Tick repeats it each time the period has passed,
// until a failed check or the server sets practiceStart back to 0.
constexpr uint32_t HlpRepeatMs = 8'000;

// Attribute 22 of the role. Without a role it is 0, which fails both the 40 and the 25 point
// checks below, so no request goes out.
int64_t HlpEssence() {
    const auto* role = find<Tzor_Role>();
    return role ? role->Attr(22) : 0;
}

// The practice pointer: the animated slot 88 with the action mode on.
void HlpShowPracticePointer() {
    // Tick undoes this: once practiceStart is 0 and the pointer is still in mode 88, it sets the
    // work action back to 0.
    SetOwnWorkAction(2);
    if (auto* cursor = find<Tzor_Cursor>()) cursor->LoadModeCursor(1, 88, "cursor\\Cur29_02.ani");
}

Tzor_MsgSender* HlpSender() { return find<Tzor_MsgSender>(); }

std::string HlpBytes(std::initializer_list<uint8_t> v) {
    std::string s;
    for (uint8_t b : v) bytes::PutU8(s, b);
    return s;
}

}  // namespace

// The four ranges join without a gap from 58679 to 58900, the same range StartBookPractice tests.
// On false, out keeps what it held.
bool Tmirv_HighLevelSkill::AdvancedBookBand(uint16_t book, BookBand& out) {
    if (book >= 58679 && book <= 58783) {
        // Five classes, three tiers each, seven books per tier with band digits 4..10.
        static constexpr int32_t classes[] = {7, 8, 2, 3, 4};
        // Book 58710 gives n = 31: 31 / 21 = 1 picks class 8, 31 % 21 / 7 + 1 = 2 is the tier and
        // 31 % 7 + 4 = 7 the band, which UseAdvancedBook reads as levels 61..70.
        const int32_t n = book - 58679;
        out = {classes[n / 21], n % 21 / 7 + 1, n % 7 + 4};
        return true;
    }
    if (book >= 58784 && book <= 58793) {
        out = {11, 0, book - 58784 + 1};
        return true;
    }
    if (book >= 58794 && book <= 58800) {
        out = {5, 0, book - 58794 + 4};
        return true;
    }
    if (book >= 58801 && book <= 58900) {
        // Ten books per block, bands 1..10. Book 58856 gives n = 55: block 5 is class 1 tier 2,
        // and 55 % 10 + 1 is band 6.
        static constexpr int32_t blocks[10][2] = {{10, 0}, {6, 1}, {6, 2}, {6, 3}, {1, 1}, {1, 2}, {1, 3}, {9, 1}, {9, 2}, {9, 3}};
        const int32_t n = book - 58801;
        out = {blocks[n / 10][0], blocks[n / 10][1], n % 10 + 1};
        return true;
    }
    return false;
}

// The books form three sets of 110, and each set runs through the 11 skills in the same order, ten
// books a skill. Book 63305 is 123 past the start: 123 % 110 / 10 = 1, so skill 6. The result
// indexes lifeSkillTier3, so -1 must be caught first.
int32_t Tmirv_HighLevelSkill::PracticeBookSkill(uint16_t book) {
    if (book < 63182 || book > 63511) return -1;
    static constexpr int32_t order[11] = {5, 6, 7, 8, 2, 3, 4, 0, 9, 1, 10};
    return order[(book - 63182) % 110 / 10];
}

// The set decides the period: the first repeats every 20 s, the second every 15 s, the third every
// 5 s.
uint32_t Tmirv_HighLevelSkill::PracticeBookPeriod(uint16_t book) {
    if (book >= 63182 && book <= 63291) return 20'000;
    if (book >= 63292 && book <= 63401) return 15'000;
    return 5'000;
}

// The timer starts before the book is checked; a refusal in the method called below sets it back
// to 0, which also lets Tick restore the pointer.
void Tmirv_HighLevelSkill::StartBookPractice(uint16_t book, uint16_t value, uint8_t uses) {
    // The command panel keeps the book in use, as it keeps a tool: a job saved before a scene change
    // names it.
    practiceBook = {book, value, uses};
    heldTool = practiceBook;
    // 0 means that no practice runs, so a start on tick 0 is stored as 1.
    practiceStart = FrameTick != 0 ? FrameTick : 1;
    if (book >= 58679 && book <= 58900) {
        practiceMode = 0;
        UseAdvancedBook(book);
    } else {
        UseOrdinaryBook(book);
    }
}

// Runs for the first use and again from Tick for each repeat, so record, level and essence are
// tested every round. Practice therefore ends by itself when a level gain leaves the book's band.
void Tmirv_HighLevelSkill::UseAdvancedBook(uint16_t book) {
    BookBand b;
    if (!AdvancedBookBand(book, b)) {
        practiceStart = 0;
        return;
    }
    const int32_t r = FindRecord(b.skillClass, b.tier);
    if (r < 0) {
        notices::Notice("你尚无此进阶技能"_gbk);
        practiceStart = 0;
        return;
    }
    practisedRecord = static_cast<uint8_t>(r + 1);
    const int32_t level = the<Tzor_Role>().lifeSkills[static_cast<size_t>(r)].level;
    // Band 4 covers levels 31..40. Level 0 fits no band, as band 1 starts at level 1.
    if (level < 10 * (b.band - 1) + 1 || level > 10 * b.band) {
        notices::Notice("修练书的等级不符"_gbk);
        practiceStart = 0;
        return;
    }
    if (HlpEssence() < 40) {
        notices::Notice("精不足 无法修炼"_gbk);
        practiceStart = 0;
        return;
    }
    HlpShowPracticePointer();
    // The tier goes first, then the class, the reverse of the order in BookBand.
    if (auto* s = HlpSender()) s->SendLifeSkillRequest6(HlpBytes({static_cast<uint8_t>(b.tier), static_cast<uint8_t>(b.skillClass)}));
}

// Besides testing the level this fills in what the requests send: ordinarySeries as soon as the
// range is known, ordinarySkill only on success. Book 58914 is skill 2 of series 1 and needs level
// 71..100; book 58905 is skill 4 of series 0 and needs 30..70.
bool Tmirv_HighLevelSkill::MatchOrdinaryBook(uint16_t book) {
    const auto* role = find<Tzor_Role>();
    if (!role) return false;
    int32_t skill = -1, low = 0, high = 0;
    if (book >= 58901 && book <= 58911) {
        skill = book - 58901, low = 30, high = 70, ordinarySeries = 0;
    } else if (book >= 58912 && book <= 58922) {
        skill = book - 58912, low = 71, high = 100, ordinarySeries = 1;
    }
    if (skill < 0) return false;
    const int32_t level = role->lifeSkillTier1[static_cast<size_t>(skill)];
    if (level < low || level > high) return false;
    ordinarySkill = static_cast<uint8_t>(skill);
    return true;
}

void Tmirv_HighLevelSkill::UseOrdinaryBook(uint16_t book) {
    if (book >= 63182 && book <= 63511) return UseOrdinaryPracticeBook(book);
    // Tick tells the two kinds of mode 2 book apart by this number. If an earlier 63182..63511
    // book stayed here, Tick would repeat that one instead of the book now used.
    ordinaryBook = 0;
    const auto* role = find<Tzor_Role>();
    if (!role) return;
    if (HlpEssence() < 40) {
        notices::Notice("精不足 无法修炼"_gbk);
        practiceStart = 0;
        return;
    }
    // The limit is on the sum of all first-table levels, not on the skill trained: 399 still
    // passes, 400 is refused whatever the book.
    const int32_t total = std::accumulate(role->lifeSkillTier1.begin(), role->lifeSkillTier1.end(), 0);
    if (total >= 400) {
        notices::Notice("已超过技能修练等级"_gbk);
        practiceStart = 0;
        return;
    }
    if (!MatchOrdinaryBook(book)) {
        notices::Notice("修练技能等级不符"_gbk);
        practiceStart = 0;
        return;
    }
    practiceMode = 2;
    HlpShowPracticePointer();
    // The first request names skill and series; the repeats from Tick use request 48 with the
    // skill alone.
    if (auto* s = HlpSender()) s->SendServiceRequest49(HlpBytes({ordinarySkill, ordinarySeries}));
}

// Tick's test before each repeat of a 63182..63511 book. A level that no longer fits ends practice
// without a notice; only a lack of essence is announced.
bool Tmirv_HighLevelSkill::CheckOrdinaryPracticeBook(uint16_t book) {
    const auto* role = find<Tzor_Role>();
    const int32_t skill = PracticeBookSkill(book);
    bool fits = false;
    if (HlpEssence() <= 24) {
        notices::Notice("精不足 无法修炼"_gbk);
    } else if (role && skill >= 0) {
        const int32_t level = role->lifeSkillTier3[static_cast<size_t>(skill)];
        // The last digit picks the level band. Book 63182 gives d = 1, levels 0..9; book 63191
        // gives d = 0, levels 90..99. That last band needs its own test because 99 / 10 + 1 is 10
        // and never equals a digit. Level 100 fits no book.
        const int32_t d = (book - 1) % 10;
        fits = level / 10 + 1 == d || (d == 0 && level >= 90 && level <= 99);
    }
    if (!fits) {
        practiceStart = 0;
        ordinaryBook = 0;
    }
    return fits;
}

void Tmirv_HighLevelSkill::UseOrdinaryPracticeBook(uint16_t book) {
    // These books need 25 essence, the other kinds of practice 40.
    if (HlpEssence() <= 24) {
        notices::Notice("精不足 无法修炼"_gbk);
        practiceStart = 0;
        return;
    }
    const auto* role = find<Tzor_Role>();
    const int32_t skill = PracticeBookSkill(book);
    if (!role || skill < 0) {
        practiceStart = 0;
        return;
    }
    const int32_t level = role->lifeSkillTier3[static_cast<size_t>(skill)];
    const int32_t d = (book - 1) % 10;
    // Same band rule as in CheckOrdinaryPracticeBook, but with a notice: at level 47, 47 / 10 + 1
    // = 5, so book 63186 (d = 5) fits.
    if (!(level / 10 + 1 == d || (d == 0 && level >= 90 && level <= 99))) {
        notices::Notice("修练书的等级不符"_gbk);
        practiceStart = 0;
        return;
    }
    practiceMode = 2;
    // Sends Tick into its own branch for these books, with their period and request 88.
    ordinaryBook = book;
    HlpShowPracticePointer();
    std::string p;
    bytes::PutU16(p, book);
    if (auto* s = HlpSender()) s->SendServiceRequest89(p);
}

// Serves both the first start and each repeat from Tick, so essence is tested every round.
void Tmirv_HighLevelSkill::StartFreePractice() {
    if (HlpEssence() < 40) {
        notices::Notice("精不足 无法修炼"_gbk);
        practiceMode = 0;
        practiceStart = 0;
        return;
    }
    practiceMode = 1;
    // On a repeat Tick has already set the new start, which is kept; only a first start sets it
    // here.
    if (practiceStart == 0) practiceStart = FrameTick != 0 ? FrameTick : 1;
    HlpShowPracticePointer();
    if (auto* s = HlpSender()) s->SendStallCommand(28, {});
}

void Tmirv_HighLevelSkill::EndBookPractice() {
    // Free practice (mode 1) goes on. The pointer is not touched here: Tick restores it on the
    // next frame that finds practiceStart at 0.
    if (practiceMode != 0 && practiceMode != 2) return;
    practiceMode = 0;
    practiceStart = 0;
}

// The body has 5 bytes (item, value, count) or at least 12 with tier, class, level and experience.
// Both forms are read completely before anything changes, so a body of 6 to 11 bytes is refused
// with the role untouched.
void Tmirv_HighLevelSkill::ApplyPracticeResult(std::string_view body, bool& practicePending) {
    bytes::Cursor in(body);
    const uint16_t item = in.U16(), value = in.U16();
    const uint8_t count = in.U8();
    in.Require();
    const bool full = body.size() > 5;
    uint8_t tier = 0, skillClass = 0, level = 0;
    int32_t experience = 0;
    if (full) {
        tier = in.U8(), skillClass = in.U8(), level = in.U8();
        experience = in.I32();
        in.Require();
    }
    if (count > 0) {
        const auto* items = find<Tzor_ItemTable>();
        // Tested before the notice and the bag change, so a refused item is neither shown nor
        // added.
        if (items && items->GetItemRecordIndex(item) > ItemIndexLimit) {
            LogError("practice result: item " + std::to_string(item) + " lies beyond the item index");
            throw RangeError();
        }
        notices::Notice("得到 "_gbk + CutGbkWhole(items ? items->NameOf(item) : std::string(), 69));
        if (auto* role = find<Tzor_Role>()) role->ChangeItemCount(item, count, value);
    }
    if (!full) return;
    const int32_t r = FindRecord(skillClass, tier);
    const LifeSkillEntry* e = r < 0 ? nullptr : &the<Tzor_Role>().lifeSkills[static_cast<size_t>(r)];
    // An item was gained: progress is stored and the record marked as changed, while
    // practicePending stays as it is.
    if (count > 0) {
        if (!e) return;
        the<Tzor_Role>().SetLifeSkillProgress(static_cast<size_t>(r), level, experience);
        changedRecord = static_cast<uint8_t>(r + 1);
        changeTime = FrameTick;
        return;
    }
    // No item and no practice waiting means a failed composition; the progress in the body is not
    // stored.
    if (!practicePending) {
        notices::Notice("合成失败"_gbk);
        return;
    }
    if (level >= 100) {
        notices::Notice("技能等级已是最高级，无需再练习"_gbk);
        practicePending = false;
        return;
    }
    if (!e) return;
    // Gains are measured against the stored entry, so this must precede SetLifeSkillProgress
    // below. From level 12 with 300 experience to level 13 with 20, the level gain is 1 and the
    // experience gain -280, so only the level line appears.
    const int32_t levelGain = int32_t{level} - e->level;
    const int64_t expGain = int64_t{experience} - e->experience;
    if (levelGain > 0) notices::Notice("等级上升"_gbk + std::to_string(levelGain));
    if (experience >= 0 && expGain > 0) notices::Notice("经验值上升"_gbk + std::to_string(expGain));
    if (levelGain <= 0 && !(experience >= 0 && expGain > 0)) notices::Notice("练习技能"_gbk);
    the<Tzor_Role>().SetLifeSkillProgress(static_cast<size_t>(r), level, experience);
    practicePending = false;
}

// --- the frame tick ---

void Tmirv_HighLevelSkill::Tick(uint32_t now) {
    auto* role = find<Tzor_Role>();
    auto* sender = HlpSender();
    // 1. The porter stores 50 of a porter item held in 50 or more bag slots, every 5 s.
    if (porterCheck != 0 && now - porterCheck > 5'000) {
        porterCheck = now != 0 ? now : 1;
        for (const HeldTool& slot : porterSlots) {
            // Counts bag slots holding the item, not pieces; below 50 slots the porter waits for
            // the next 5 s check.
            if (slot.item == 0 || !role || role->CountNormalItemSlots(slot.item) < 50) continue;
            if (sender) {
                if (porterFlag == 1) {
                    sender->SendStoreItem(0, {slot.item, slot.value, slot.uses}, 50);
                } else {
                    std::string p;
                    bytes::PutU16(p, slot.item);
                    bytes::PutU16(p, slot.value);
                    bytes::PutU8(p, slot.uses);
                    bytes::PutU16(p, 50);
                    sender->SendPorterStoreList(p);
                }
            }
            notices::Notice("脚夫正在帮你存放东西"_gbk);
        }
    }
    // 2. Practice repeats while its timer runs; without it the practice pointer goes back.
    if (practiceStart != 0) {
        const uint32_t elapsed = now - practiceStart;
        const auto restart = [&] { practiceStart = now != 0 ? now : 1; };
        if (practiceMode == 2 && ordinaryBook >= 63182 && ordinaryBook <= 63511) {
            // The check runs only once the period is over. When it fails it has already cleared
            // practiceStart, so neither the request nor the restart may follow, or practice would
            // revive.
            if (elapsed >= PracticeBookPeriod(ordinaryBook) && CheckOrdinaryPracticeBook(ordinaryBook)) {
                // Only the low byte goes out, 206 for book 63182; the full number went with
                // request 89 at first use.
                if (sender) sender->SendServiceRequest88(HlpBytes({static_cast<uint8_t>(ordinaryBook & 0xFF)}));
                restart();
            }
        } else if (practiceMode == 2) {
            if (elapsed >= HlpRepeatMs) {
                if (sender) sender->SendServiceRequest48(HlpBytes({ordinarySkill}));
                restart();
            }
        } else if (elapsed >= HlpRepeatMs) {
            // The restart must come first: both calls below set practiceStart to 0 when they
            // refuse, and restarting after them would undo that.
            restart();
            if (practiceMode == 0) UseAdvancedBook(practiceBook.item);
            else StartFreePractice();
        }
    } else if (auto* cursor = find<Tzor_Cursor>(); cursor && cursor->mode == 88) {
        // Tied to mode 88, so this runs once when practice ends and leaves other pointers and a
        // running work action alone.
        cursor->SetMode(0);
        cursor->SetActionMode(false);
        SetOwnWorkAction(0);
    }
    // 3. The in-use reminder every ten minutes.
    if (reminderTime != 0 && now - reminderTime > 600'000) {
        notices::Notice(reminderText + " 使用中"_gbk);
        reminderTime = now != 0 ? now : 1;
    }
    // 4. A 20-minute timer that has run out asks the server every frame; the server's answer switches
    // the timer off (188/91).
    for (size_t i = 0; i < pillStarts.size(); ++i) {
        if (pillStarts[i] == 0 || now - pillStarts[i] < 1'200'000) continue;
        // The pill goes by its number 1..4, one more than its index. pillStarts is left set, hence
        // the repeat on each frame.
        if (sender) sender->SendServiceRequest74(HlpBytes({static_cast<uint8_t>(i + 1), 2}));
    }
    // 5. The timed-effect slots.
    TickTimedSlots(now);
}
