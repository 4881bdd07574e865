/*
 * Carries out the stage controller's shared routines by calling the HelperHost for windows and
 * controllers and find<>() for the role, the fight and the message sender. Where such a lookup
 * finds nothing, the routine skips that part. SaveActivity turns one snapshot of the current work
 * into fields of the single StageHelperState. RestoreWorkState later hands part of that state to
 * the role, and ClearSavedActivity empties it. Since saving only adds flag bits, old bits stay
 * until that clearing.
 */
#include "base/notices.h"
#include "handlers/helpers.h"

#include <algorithm>

#include "base/errors.h"
#include "base/gbk.h"
#include "base/texthelpers.h"
#include "base/global.h"
#include "base/random.h"
#include "battle/kesh_fight.h"
#include "battle/pace_sources.h"
#include "base/call_hook.h"
#include "net/msgsender.h"
#include "base/pack_raw.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "text/dirtyword.h"
#include "text/gbbig5.h"
#include "trade/quen_sells.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// First and last item number of each range, both included: 11184 matches, 11185 does not.
constexpr std::pair<uint16_t, uint16_t> BattleWeaponRanges[] = {
    {11180, 11184}, {12181, 12185}, {13105, 13109}, {14095, 14099},
    {15119, 15123}, {15901, 15906}, {18120, 18124}};

constexpr std::pair<uint16_t, uint16_t> StudyItemRanges[] = {
    {58184, 58194}, {57901, 57950}, {33550, 33552}, {33620, 33622}, {33727, 33728}};

} // namespace

// The null host is declared before the slot that receives it, so it is built first and destroyed
// last.
HostSlot<HelperHost>& HelperHostSlot() {
    static NullHelperHost none;
    static HostSlot<HelperHost> slot{"HelperHost", none};
    return slot;
}

StageHelperState& HelperState() {
    static StageHelperState state;
    return state;
}

// ---- shared handler helpers ----

void HideWindowsForBattle() {
    HelperHost& h = TheHelperHost();
    h.HideBattleWindows();
    if (h.SalesWindowOpen()) {
        // Set before the window closes, so code that runs during the closing can already see that
        // the fight caused it.
        AuctionClosedByFight() = true;
        notices::Notice("PK中..玩家拍卖物品不会遗失.."_gbk, 0);
        h.CloseSalesWindow();
    }
}

void MarkEscortRobbery() {
    if (auto* fight = find<TKesh_Fight>()) fight->item51323 = true;
}

std::string ShortenName(std::string_view name) {
    // The limit counts bytes, not characters. A name of three double-byte characters (6 bytes)
    // passes whole at limit 6, but at limit 5 it is cut to two characters (4 bytes), because half
    // a character may not remain.
    const size_t limit = TheHelperHost().ShortNames() ? 5 : 6;
    return name.size() > limit ? CutGbkWhole(name, limit) : std::string(name);
}

void CheckServerList() {
    HelperHost& h = TheHelperHost();
    if (h.HandedOver()) return;
    if (!h.ServerListReadable()) throw InOutError();
}

// Item 27173 halves the move range while worn. A range of 7 is saved and becomes 3, and taking the
// item off brings back 7. Only one range is remembered, so put on and taken off are expected to
// alternate.
void OnWornItemChanged(uint16_t item, int32_t change) {
    BattlePaceSources& s = TheBattlePaceSources();
    auto* fight = find<TKesh_Fight>();
    if (item == 27173 && change == 0) {
        s.wearsHalvingItem = true;
        if (fight) {
            s.savedMoveRange = fight->moveRange;
            // A range of 1 is left alone, since integer halving would make it 0.
            if (fight->moveRange >= 2) fight->moveRange = static_cast<uint8_t>(fight->moveRange / 2);
        }
    } else if (item == 27173 && change == 1) {
        s.wearsHalvingItem = false;
        if (fight) {
            fight->moveRange = s.savedMoveRange;
            s.savedMoveRange = 0;
        }
    }
    // From here on only an item put on during a fight matters; taking a weapon off does not
    // rebuild the command buttons.
    if (change != 0 || !fight) return;
    for (auto [a, b] : BattleWeaponRanges)
        if (item >= a && item <= b) {
            fight->SetupCommandButtons();
            return;
        }
}

// Links up to count bag slots holding the item, in bag order: with count 3 and five fitting slots,
// the first three are linked.
void PutItemsOnShortcutBar(uint16_t item, int32_t count) {
    if (count < 1) return;
    auto* role = find<Tzor_Role>();
    if (!role) return;
    HelperHost& h = TheHelperHost();
    // Read before any linking, so the page shown at the start can be loaded again at the end,
    // whatever the linking does to the bar.
    const int32_t remembered = h.ShortcutPage();
    const int32_t page = role->PageOfItem(item);
    if (page < 1 || page > 4) return;
    const BagPage& p = role->Page(page);
    int32_t linked = 0;
    for (int32_t i = 0; i < p.length && linked < count; ++i) {
        const InventorySlot& s = p.slots[static_cast<size_t>(i)];
        if (s.item != item || !(s.Code() == 0 || (page == 3 && s.state == 4))) continue;
        // A refused link ends the search, but the bar is still saved and its page reloaded below.
        if (!role->PutItemOnShortcutBar(page, i)) break;
        ++linked;
    }
    // Saving must come before loading, or the reload could replace the new links before they are
    // kept.
    h.SaveShortcutPage();
    h.LoadShortcutPage(remembered);
}

void StopWorkForBattle() {
    TheHelperHost().StopAdvancedWork();
    // The server request depends on a sender, but the role's flag is cleared without one too. The
    // two host calls run even when there is no role.
    if (auto* role = find<Tzor_Role>(); role && role->stateFlag) {
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendServiceRequest55(2);
        role->ClearStateFlag();
    }
    TheHelperHost().CloseBattleBlockedWindows();
}

void SetHolyBeastPicture(int32_t beast) {
    if (beast < 1 || beast > 8) throw RangeError();
    StageHelperState& s = HelperState();
    const auto n = static_cast<size_t>(beast);
    // Indexed by beast number, so entry 0 is only a filler; the range check above keeps the index
    // within 1..8.
    static constexpr uint16_t Young[9] = {0, 41051, 41053, 41054, 41056, 41052, 41391, 41392, 41393};
    const int32_t grown = s.beastGrown[n], stage = s.beastStage[n];
    if (grown == 0) {
        s.beastPicture[n] = Young[n];
    } else if (beast <= 5) {
        // Each growth level above the first adds five steps. Beast 2 with grown 2 and stage 3
        // gives step 3 + 5 = 8 and picture 44000 + 15 + 8 = 44023.
        const int32_t step = stage + 5 * (grown - 1);
        if (step > 255) throw RangeError();
        s.beastPicture[n] = static_cast<uint16_t>(44000 + 15 * (beast - 1) + step);
    } else if (stage <= 5) {
        // Two stages share a picture through the integer division: beast 7 at stage 3 gives 41391
        // + 3 + 1 = 41395. Stages 0 and 1 give the same number as the Young table, and a stage
        // above 5 keeps the previous picture.
        s.beastPicture[n] = static_cast<uint16_t>(41391 + 3 * (stage / 2) + (beast - 6));
    }
}

// ---- shared callbacks, the forbidden-word test and clean-ups ----

void AnswerComboSkillInvite(bool accepted, int32_t inviterId) {
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return;
    if (accepted) {
        // The invited partner asks for the practice battle of the joint move, then accepts.
        Tzor_MsgSender::BattleSetup setup;
        setup.kind = 1;
        setup.optionA = 1;
        setup.optionB = 0;
        setup.mode = 9;
        setup.optionC = 1;
        setup.optionD = 3;
        setup.battlegroundId = 11002;
        setup.randomSeed = ClientRandom(99999);
        sender->SendBattleRequest(0, setup, 0, 0);
        TheHelperHost().SetPracticeBattle();
        // The answer is the inviter's id followed by one byte, 1 for accepted and 2 for declined.
        sender->SendMartialArtCommand(6, PackRawInt32(inviterId) + '\x01');
        return;
    }
    sender->SendMartialArtCommand(6, PackRawInt32(inviterId) + '\x02');
    // Declining sends a further command without content and clears the pending invitation; the
    // accepting branch has already returned and leaves that value alone.
    sender->SendMartialArtCommand(10, {});
    TheHelperHost().ClearPendingInvitation();
}

bool HasForbiddenWord(std::string_view text) {
    const int32_t server = TheHelperHost().ServerNumber();
    if (server >= 201 && server <= 400) return false;
    const auto* words = find<DGL_DirtyWord>();
    // Without a loaded word list no text counts as forbidden.
    return words && words->ContainsWord(text);
}

void RemoveSectLeaveItems() {
    auto* role = find<Tzor_Role>();
    if (!role) return;
    for (uint16_t item = 53818; item <= 53842; ++item)
        role->RemoveItemsByNumber(item, 0, 1);
}

void ClearStudyItems() {
    auto* role = find<Tzor_Role>();
    if (!role) return;
    role->PackSkillTable();
    for (auto [a, b] : StudyItemRanges)
        for (uint32_t item = a; item <= b; ++item) {
            const int32_t n = role->CountItemSlots(static_cast<uint16_t>(item));
            if (n > 0) role->RemoveItemsByNumber(static_cast<uint16_t>(item), 0, n);
        }
    role->RemoveItemsOfClass(211, 3, 1);
}

// ---- names, callbacks and the saved activity ----

bool IsBusyWindowOpen() {
    return TheHelperHost().BusyWindowOpen();
}

// Two forms of the name are tested: the byte check and the host see it as typed, while the
// reserved word and the forbidden words are compared with the text converted by Big5ToGb when the
// display is simplified.
bool IsAcceptableName(const std::string& name) {
    HelperHost& h = TheHelperHost();
    const std::string t = h.SimplifiedDisplay() ? Big5ToGb(name) : name;
    if (name.empty() ||
        std::any_of(name.begin(), name.end(), [](char c) { return static_cast<uint8_t>(c) <= 32; }))
        return false;
    const size_t first = t.find_first_not_of(' '), last = t.find_last_not_of(' ');
    // Only the whole name is compared with the reserved word; a longer name containing it goes on
    // to the later tests.
    if (first != std::string::npos && t.substr(first, last - first + 1) == "系统"_gbk) return false;
    if (!h.IsValidNameText(name)) return false;
    return !HasForbiddenWord(t);
}

void AnswerLoveRequest(bool accepted) {
    if (auto* sender = find<Tzor_MsgSender>())
        sender->SendActionCommand(10, std::string(1, accepted ? '\x01' : '\x02'));
}

void AnswerChildWish(bool accepted) {
    if (auto* sender = find<Tzor_MsgSender>())
        sender->SendActionCommand(12, std::string(1, accepted ? '\x01' : '\x02'));
}

namespace {

// The kind of gathering the own player record shows; false for none.
bool GatheringKind(const ActivitySources& src, StageHelperState& s, bool withPointer) {
    // Displays 3 and 4 keep their number, 5 becomes kind 2 and 6 becomes kind 5. Any other display
    // returns before writing, so the earlier kind stays.
    switch (src.ownWorkDisplay) {
    case 3:
        s.resumeKind = 3;
        break;
    case 4:
        s.resumeKind = 4;
        if (withPointer) s.resumeNoPointer = src.roleWorkIdIsOwn;
        break;
    case 5:
        s.resumeKind = 2;
        break;
    case 6:
        s.resumeKind = 5;
        break;
    default:
        return false;
    }
    return true;
}

// Bit 16 gives way to bits 2 and 4: flags 1 become 17, but flags 2 stay 2.
void AddPageBoyBit(StageHelperState& s) {
    if (!(s.resumeFlags & (2 | 4 | 16))) s.resumeFlags |= 16;
}

} // namespace

bool SaveActivity() {
    const ActivitySources src = TheHelperHost().GatherActivitySources();
    StageHelperState& s = HelperState();
    bool result = true;
    // The first matching branch wins, so a running practice hides any other work, and the furnace
    // is saved only when nothing before it applies.
    if (src.practiceWindow && src.practising && !src.practicePaused) {
        s.resumeKind = 1;
    } else if (src.roleWorkState == 5) {
        if (GatheringKind(src, s, true))
            s.resumeMode = 0;
        else
            result = false;
    } else if (src.pointerAdvancedMode != 0) {
        if (GatheringKind(src, s, true)) {
            s.resumeSlot = static_cast<uint16_t>(src.pointerWorkKind);
            s.resumeByte = static_cast<uint8_t>(src.pointerWorkValue);
            s.resumeMode = src.pointerAdvancedMode;
        } else {
            result = false;
        }
    } else if (src.jobKind != 0) {
        if (src.jobKind == 2) {
            s.resumeKind = 8;
            s.resumeByte = 2;
            // An item number within 63182..63511 is kept as the target; otherwise the job's byte
            // takes its place.
            s.resumeTarget = src.jobItem >= 63182 && src.jobItem <= 63511 ? src.jobItem : src.jobByte;
            s.resumeMode = src.jobSecondByte;
        } else {
            s.resumeKind = 6;
            s.resumeByte = static_cast<uint8_t>(src.jobKind);
            s.resumeItem = src.commandWorkItem;
        }
        if (src.pageBoy) AddPageBoyBit(s);
    } else if (src.furnaceRunning) {
        s.resumeKind = 7;
        s.resumeTarget = src.furnaceRecipe;
        s.resumeMode = src.furnaceValue;
    } else {
        result = false;
    }
    // Runs after the chain and may override it: a kind stored above is replaced by 1, and a failed
    // result turns true.
    if (src.practiceWindow && src.pageBoy && !src.practicePaused) {
        s.resumeKind = 1;
        TheHelperHost().MarkPractising();
        s.practiceFlag = 1;
        result = true;
        AddPageBoyBit(s);
    }
    // Supplies are stored only along with an activity. An empty source slot does not erase the
    // supply saved earlier in that place.
    if (result && src.supplyKind != 0) {
        if (src.supplyKind == 1) s.resumeFlags |= 1;
        if (src.supplyKind == 2) s.resumeFlags |= 2;
        for (size_t i = 0; i < src.supplies.size(); ++i)
            if (src.supplies[i].item != 0) s.savedSupplies[i] = src.supplies[i];
    }
    if (src.furnaceExtra) s.resumeFlags |= 4;
    // An errand is enough by itself to make the save succeed, even when no work was found.
    if (src.owlErrand != 0) {
        result = true;
        s.resumeFlags |= 8;
        s.resumeOwl = src.owlErrand;
    }
    return result;
}

void ClearSavedActivity() {
    // Only the saved activity is reset; the beast pictures and bonus totals in the same state
    // stay.
    StageHelperState& s = HelperState();
    s.resumeKind = s.resumeByte = s.resumeFlags = s.resumeOwl = s.practiceFlag = 0;
    s.resumeItem = s.resumeSlot = 0;
    s.resumeTarget = 0;
    s.savedValues = {};
    s.savedWork = {};
}

void RestoreWorkState() {
    auto* role = find<Tzor_Role>();
    if (!role) return;
    const StageHelperState& s = HelperState();
    role->ResumeAutoWork(s.savedWork, s.resumeItem);
}

void RestoreItemMarks() {
    const std::vector<uint8_t>* saved = Tzor_Role::Host().SavedShortcuts();
    if (!saved) return;
    // A copy: restoring a mark may change the saved pages.
    const std::vector<uint8_t> pages = *saved;
    // Reads whole records only, at most 50 * 8 = 400 of them; a cut record at the end is ignored.
    for (size_t at = 0; at + ShortcutSlot::Bytes <= pages.size() && at < 50 * 8 * ShortcutSlot::Bytes;
         at += ShortcutSlot::Bytes) {
        // Numbers are stored low byte first: bytes 0x34, 0x12 give 0x1234. Item 0 marks an empty
        // record.
        const auto item = static_cast<uint16_t>(pages[at] | pages[at + 1] << 8);
        const auto value = static_cast<uint16_t>(pages[at + 2] | pages[at + 3] << 8);
        if (item != 0) RestoreItemMark(item, value, pages[at + 4]);
    }
}

void RestoreItemMark(uint16_t item, uint16_t value, uint8_t uses) {
    auto* role = find<Tzor_Role>();
    if (!role) return;
    const int32_t page = role->PageOfItem(item);
    if (page < 1 || page > 4) return;
    const BagPage& p = role->Page(page);
    for (int32_t i = 0; i < p.length; ++i) {
        const InventorySlot& s = p.slots[static_cast<size_t>(i)];
        // Number, value, uses and a zero code must all agree, so a similar item in another
        // condition is not linked. The first match ends the search.
        if (s.item == item && s.value == value && s.uses == uses && s.Code() == 0) {
            role->PutItemOnShortcutBar(page, i);
            return;
        }
    }
}
