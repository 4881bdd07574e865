/*
 * Checks, sends and displays requests to learn martial arts. Open copies the offer into parallel
 * vectors and ShowOwnSkills builds a matching set from the role's attributes and skill slots, so
 * an index names the same art across a set. DoubleClick asks for one point; RightMouseDown asks
 * for an amount that LearnPoints validates and either sends or leaves for TickPendingRequests. The
 * server's answer arrives in ApplyLearnResult, which updates both the role and the lists. The idle
 * flag and lastRequestTime tie these together: a request clears the flag, the answer sets it, and
 * CloseInstance consults both. Update runs the timers before drawing and closes the window once
 * the character has moved.
 */
#include "artwin/dask_studywugon.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "hud/zor_commandform.h"
#include "martial/quen_kf_unit.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/item_use_frame.h"
#include "player/sect_tables.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"

namespace {

// Offsets are relative to the window's top. The last of the eight rows ends at 180 + 7 * 21 + 20 =
// 347, which is also the lower edge of the press area tested in MouseDown.
constexpr int32_t RowTop = 180, RowStep = 21, RowHeight = 20;
constexpr int32_t ThumbMin = 177;
constexpr int32_t OfferedThumbX = 308, OwnThumbX = 642;
constexpr uint16_t LabelColour = 0x0841, Yellow = 0xFFE0, White = 0xFFFF, Green = 0x07E0;

// Basic-art entry k of the role: level and proficiency attribute codes.
int32_t BasicLevelCode(int32_t k) { return 100 + 2 * (k - 1); }
// Level codes are even and proficiency codes odd: entry 1 uses 100 and 101, entry 15 uses 128 and
// 129.
int32_t BasicProficiencyCode(int32_t k) { return 101 + 2 * (k - 1); }

void Note(const std::string& text) { notices::Notice(text, 0); }
const std::string& FastRefusal() {
    static const std::string text = "在快速消点状态下 至少要1000点才能消"_gbk;
    return text;
}

// Where the own character stands and on which map; none without an own character on the scene.
std::optional<StudyPlace> OwnPlace() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    if (!own) return std::nullopt;
    const auto* scene = find<Tzor_SceneCtrl>();
    return StudyPlace{own->x, own->y, scene ? scene->sceneNumber : 0};
}

CommandLearningFields* Panel() {
    auto* panel = find<Tzor_CommandForm>();
    return panel ? &panel->learning : nullptr;
}
// The fast point-spending state is the command panel's quick-removal mark, kept with the item rules
// that start it.
bool FastState() { return Tzor_ItemUse::State().quickRemovalRunning; }
// 0 stands for no master, and SendToTeacher falls back to npcNumber on it.
uint32_t PanelMasterId() {
    const auto* p = Panel();
    return p ? p->masterId : 0;
}

// Without the skill manager the id's digits serve as the name, so the row still shows something.
std::string SkillName(int32_t id) {
    const auto* kf = find<TQuen_KFManager>();
    return kf ? kf->GetSkillName(id) : std::to_string(id);
}
// The learning requirement's refusal text, empty when met (literacy is never checked).
std::string LearnRefusal(int32_t id) {
    std::string text;
    if (id == TDask_StudyWugon::Literacy) return text;
    if (const auto* kf = find<TQuen_KFManager>()) kf->CheckLearnCondition(id, text);
    // A text of nothing but blanks or zero bytes counts as no refusal; otherwise callers would
    // show an empty notice and stop.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\0'; })) text.clear();
    return text;
}

// Without a role every code reads 0, so the learning-point checks refuse the request.
int64_t RoleAttr(int32_t code) {
    const auto* role = find<Tzor_Role>();
    return role ? role->Attr(code) : 0;
}

void EndPointerAction() {
    if (auto* cursor = find<Tzor_Cursor>()) {
        cursor->SetActionMode(false);
        cursor->CancelAction();
    }
}

// One decimal field of a learning result, up to the next '@'; nullopt when malformed.
std::optional<int64_t> NextField(std::string_view& text) {
    // Each field needs its own closing '@', the last one included. "12@3@" yields 12 and leaves
    // "3@" for the next call.
    const size_t at = text.find('@');
    if (at == std::string_view::npos) return std::nullopt;
    const std::string_view field = text.substr(0, at);
    text.remove_prefix(at + 1);
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    // The number must fill the whole field: "12x", an empty field and a value beyond 64 bits all
    // fail.
    if (ec != std::errc() || end != field.data() + field.size() || field.empty()) return std::nullopt;
    return v;
}

// Right-aligns by assuming 8 pixels a digit: 120 is 24 pixels wide and starts at end - 24.
void DrawNumberEndingAt(int32_t end, int32_t y, int64_t value, uint16_t colour) {
    const std::string s = std::to_string(value);
    const int32_t width = 8 * static_cast<int32_t>(s.size());
    Painter().DrawText(0, end - width, y, 0, colour, 0, width, 15, s, true);
}
void DrawLabel(int32_t x, int32_t y, const std::string& text, uint16_t colour = LabelColour) {
    // One line: the wrap width holds the whole label (0 would put every glyph on a line of its own).
    Painter().DrawText(0, x, y, 0, colour, 0, 8 * static_cast<int32_t>(text.size()), 15, text, true);
}

}  // namespace

StudyWindowHooks& TheStudyWindowHooks() {
    static StudyWindowHooks hooks;
    return hooks;
}

// The window lives on the heap until CloseNow queues or deletes it, so callers must not keep the
// pointer past that.
TDask_StudyWugon* TDask_StudyWugon::Create() {
    if (find<TDask_StudyWugon>()) return nullptr;
    auto* window = new TDask_StudyWugon();
    adopt<TDask_StudyWugon>(window);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(window);
    return window;
}

TDask_StudyWugon::TDask_StudyWugon() {
    SetBounds(40, 100, 735, 407);
    picture = Painter().FindPic(IsSimplifiedChinese(false) ? "lrn004s" : "lrn004");
    secondPicture = Painter().FindPic("teach07");
    upPic = Painter().FindPic("lrn001");
    downPic = Painter().FindPic("lrn002");
    closePic = Painter().FindPic("cls002");
    thumbPic = Painter().FindPic("lrn003");
    enabled = true;
    visible = true;
    // This is the spot HasMoved and Update compare with later. It is taken at construction, not in
    // Open.
    if (const std::optional<StudyPlace> p = OwnPlace()) {
        openX = p->x, openY = p->y, openMap = p->map;
    }
    // Starting the pacing clock here makes DoubleClick ignore requests in the first 500 ms after
    // opening.
    lastRequestTime = FrameTick;
}

TDask_StudyWugon::~TDask_StudyWugon() { forget<TDask_StudyWugon>(this); }

// The offers are appended to the lists, not swapped in, so this is meant to run once on a fresh
// window.
void TDask_StudyWugon::Open(std::vector<StudyOffer> offers, std::string teacher, uint8_t aMode, uint32_t npc) {
    for (auto& o : offers) {
        offeredNames.push_back(std::move(o.name));
        offeredIds.push_back(o.id);
        offeredLevels.push_back(o.highest);
    }
    teacherName = std::move(teacher);
    if (aMode == 0) npcNumber = npc;
    if (aMode == 2) mode = 2;
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendOptionValue(5, 2);
    // Only mode value 1 passes true here, and ShowOwnSkills then sets the mode member itself.
    ShowOwnSkills(aMode == 1);
    if (aMode == 1) npcNumber = npc;  // the fallback target of the master requests
}

// Rebuilds the own lists from scratch in a fixed order: basic arts, literacy, then the occupied
// skill slots. It also takes focus and makes the window modal.
void TDask_StudyWugon::ShowOwnSkills(bool asMaster) {
    if (asMaster) mode = 1;
    ownNames.clear(), ownIds.clear(), ownLevels.clear(), ownProficiencies.clear();
    auto add = [this](std::string name, int32_t id, int64_t level, int64_t proficiency) {
        ownNames.push_back(std::move(name));
        ownIds.push_back(id);
        ownLevels.push_back(static_cast<int32_t>(level));
        ownProficiencies.push_back(static_cast<int32_t>(proficiency));
    };
    for (int32_t k = 1; k <= 15; ++k) {
        const int64_t level = RoleAttr(BasicLevelCode(k)), proficiency = RoleAttr(BasicProficiencyCode(k));
        // An art counts as learnt when either number is set, so one at level 0 with some
        // proficiency is still listed.
        if (level == 0 && proficiency == 0) continue;
        // The attributes follow the wire numbering while the lists follow the name table: entry 14
        // is listed as 8015 and entry 15 as 8014.
        const int32_t id = SwapWire(8000 + k);
        add(SkillName(id), id, level, proficiency);
    }
    if (RoleAttr(170) != 0 || RoleAttr(171) != 0) add("读书识字"_gbk, Literacy, RoleAttr(170), RoleAttr(171));
    if (const auto* role = find<Tzor_Role>())
        for (const SkillSlot& s : role->skills)
            if (s.skill != 0 && (s.level != 0 || s.experience != 0)) add(SkillName(s.skill), s.skill, s.level, s.experience);
    offeredList.visibleRows = static_cast<int16_t>(std::min(offeredCount(), VisibleRows));
    ownList.visibleRows = static_cast<int16_t>(std::min(ownCount(), VisibleRows));
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
}

// Without an own character on the scene this reports no movement, so the window stays open. Only x
// and y count here; Update compares the map too.
bool TDask_StudyWugon::HasMoved() const {
    const std::optional<StudyPlace> p = OwnPlace();
    return p && (p->x != openX || p->y != openY);
}

int32_t TDask_StudyWugon::OwnIndexOf(int32_t id) const {
    const auto it = std::find(ownIds.begin(), ownIds.end(), id);
    return it == ownIds.end() ? -1 : static_cast<int32_t>(it - ownIds.begin());
}

// A slot with skill 0 is free. Without a role there is none, so an art that needs a new slot is
// refused.
bool TDask_StudyWugon::HasFreeSlot() const {
    const auto* role = find<Tzor_Role>();
    return role && std::any_of(role->skills.begin(), role->skills.end(), [](const SkillSlot& s) { return s.skill == 0; });
}

// An art not yet learnt passes at once, since it has no own level to measure. A learnt one must be
// below the teacher's highest level and backed by enough combat experience.
bool TDask_StudyWugon::LevelAndExperienceAllow(int32_t art, int32_t highest) {
    const int32_t own = OwnIndexOf(art);
    if (own < 0) return true;
    if (ownLevels[own] >= highest) {
        Note("学习的技能等级已达极限"_gbk);
        return false;
    }
    // The level may reach a few hundred: L⁴ outgrows 32 bits from level 216 on.
    const auto experience = static_cast<uint32_t>(RoleAttr(43));
    // The need is the fourth power of the level over 300: level 30 asks for 810000 / 300 = 2700.
    // Clamping at 0 keeps a negative level from turning into a huge unsigned one.
    if (experience < NeededProficiency(static_cast<uint32_t>(std::max(ownLevels[own], 0)))) {
        Note("实战经验不足"_gbk);
        return false;
    }
    return true;
}

// Expects the art already in wire numbering. Mode 1 addresses a player master, the other modes the
// NPC, and the two use different messages.
void TDask_StudyWugon::SendToTeacher(int32_t wireArt, int32_t points, bool masterFromPanelOnly) {
    auto* sender = find<Tzor_MsgSender>();
    if (!sender) return;
    const auto art = static_cast<uint16_t>(wireArt);
    const auto n = static_cast<uint16_t>(points);
    if (mode == 1) {
        const uint32_t master = PanelMasterId();
        // The panel's master wins; npcNumber steps in only when the panel has none and the caller
        // permits it.
        const uint32_t target = masterFromPanelOnly ? master : (master != 0 ? master : npcNumber);
        sender->SendStudyCommand(static_cast<int32_t>(target), art, n);
    } else {
        sender->SendLearnRequest(static_cast<uint16_t>(npcNumber), art, n);
    }
}

// Requests a single point for the selected offered art. The checks run from cheap to specific and
// the first failure ends the attempt, mostly with a notice.
void TDask_StudyWugon::DoubleClick() {
    if (FastState()) {
        Note(FastRefusal());
        return;
    }
    const auto& h = TheStudyWindowHooks();
    // With the default server kind only mode 2 may learn by double click. The press must also have
    // landed in the offered pane, as MouseDown recorded it.
    if ((h.defaultServerKind && h.defaultServerKind() && mode != 2) || !pressInOffered) return;
    if (HasMoved()) {
        CloseInstance();
        return;
    }
    const int32_t sel = offeredList.selected;
    if (!selectionInOffered || offeredIds.empty() || sel < 0 || sel >= offeredCount()) return;
    const int32_t art = offeredIds[sel];
    if (const std::string refusal = LearnRefusal(art); !refusal.empty()) {
        Note(refusal);
        return;
    }
    if (RoleAttr(40) == 0) {
        Note("没有学习点数不能学"_gbk);
        return;
    }
    const bool learnt = OwnIndexOf(art) >= 0;
    // Mode 2 can only teach an art that is still unknown; the other modes let a learnt art rise
    // further.
    if (learnt && mode == 2) {
        Note("已学到该武功"_gbk);
        return;
    }
    // Basic arts and literacy are kept in role attributes, not in skill slots, so they need no
    // free one.
    if (!learnt && !IsBasicOrLiteracy(art) && !HasFreeSlot()) {
        Note("学习项目已满"_gbk);
        return;
    }
    // At comprehension 20 a point costs 20 - 10 = 10 essence, so 10 is enough and 9 is not. From
    // comprehension 40 on the cost is 0 or less, and the floor of 2 essence decides.
    if (!EssenceSuffices(RoleAttr(22), static_cast<int32_t>(RoleAttr(32)))) {
        Note("精不足无法学习"_gbk);
        return;
    }
    if (!LevelAndExperienceAllow(art, offeredLevels[sel])) return;
    // Too quick a repeat is dropped without a notice.
    if (FrameTick - lastRequestTime <= PacingMs) return;
    const int32_t wire = SwapWire(art);
    if (mode == 2) {
        // The art travels as two raw bytes, low byte first: 1002 is 0x03EA and goes out as EA, 03.
        if (auto* sender = find<Tzor_MsgSender>())
            sender->SendActionCommand(2, std::string{static_cast<char>(wire & 0xFF), static_cast<char>((wire >> 8) & 0xFF)});
    } else {
        SendToTeacher(wire, 1, false);
    }
    // Marks the request as unanswered, which arms the guard in CloseInstance until
    // ApplyLearnResult sets the flag again.
    idle = 0;
    lastRequestTime = FrameTick;
}

// Selects the offered row under the pointer and asks how many points to spend on it; LearnPoints
// takes the answer. Mode 2 has no such choice of amount.
void TDask_StudyWugon::RightMouseDown(uint8_t, int32_t x, int32_t y) {
    if (mode == 2) return;
    if (HasMoved()) {
        CloseInstance();
        return;
    }
    if (x < left + 100 || x > left + 312) return;
    const int32_t row = RowAt(y);
    if (row < 0) return;
    const int32_t index = offeredList.scroll + row;
    if (index >= offeredCount()) return;
    // The selection must be set before the dialog opens, because LearnPoints finds the art through
    // it and not through the callback.
    offeredList.selected = static_cast<int16_t>(index);
    selectionInOffered = 1, selectionInOwn = 0;
    // LearnPoints only counts this up, so it must start from 0 for each prompt.
    pointsToSend = 0;
    const std::string prompt = "请输入要学习'"_gbk + offeredNames[index] + "'"_gbk + "的点数"_gbk;
    // The answer may come after the window has closed, so the callback looks the window up again
    // instead of capturing this.
    if (auto& ask = TheStudyWindowHooks().askNumber) ask(prompt, [](bool ok, int32_t n) {
            if (auto* w = find<TDask_StudyWugon>()) w->LearnPoints(ok, n);
        });
}

// Validates the amount from the number dialog, then takes one of three paths: the fast state, an
// immediate request, or a delayed one on the default server kind. Focus and modality are taken
// back first, even when the dialog was cancelled.
void TDask_StudyWugon::LearnPoints(bool ok, int32_t n) {
    if (auto* manager = find<Tzor_MenuHandler>()) {
        manager->SetFocus(this);
        manager->SetModal(true, this);
    }
    if (!ok) return;
    const int32_t sel = offeredList.selected;
    if (sel < 0 || sel >= offeredCount()) return;
    const bool fast = FastState();
    if (fast && n < 1000) {
        Note(FastRefusal());
        return;
    }
    if (n < 1) return;  // nothing to learn; the dialog lets 0 through
    if (RoleAttr(40) < n) {
        Note("学习点数不足"_gbk);
        return;
    }
    const int32_t art = offeredIds[sel];
    if (const std::string refusal = LearnRefusal(art); !refusal.empty()) {
        Note(refusal);
        return;
    }
    pendingPoints = n;
    // The division drops the remainder: 2500 points at a rate of 1000 give 2 * 1000 = 2000 ms of
    // waiting.
    const int32_t rate = Tzor_ItemUse::State().quickRemovalAmount;
    // A rate of 0 means no wait, not a division fault.
    fastWaitMs = rate > 0 ? (n / rate) * 1000 : 0;
    const bool learnt = OwnIndexOf(art) >= 0;
    if (!learnt && !IsBasicOrLiteracy(art) && !HasFreeSlot()) {
        Note("学习项目已满"_gbk);
        return;
    }
    const int32_t comprehension = static_cast<int32_t>(RoleAttr(32));
    // The fast state skips the essence test here and the essence count below.
    if (!fast && !EssenceSuffices(RoleAttr(22), comprehension)) {
        Note("精不足无法学习"_gbk);
        return;
    }
    if (!LevelAndExperienceAllow(art, offeredLevels[sel])) return;
    // Finds how many of the n points the essence can pay for. With comprehension 20 (cost 10),
    // essence 35 and n = 5 it falls to 25, 15, 5 and stops, so 3 points are sent. The first point
    // needs no test in the loop because the check above covered it.
    if (!fast) {
        int64_t essence = RoleAttr(22);
        // The floor of 2 makes each point use up essence even where high comprehension brings the
        // formula to 0 or below.
        const int32_t cost = std::max(EssenceCost(comprehension), 2);
        int32_t left = n;
        do {
            essence -= cost;
            ++pointsToSend;
            --left;
        } while (left > 0 && EssenceSuffices(essence, comprehension));
    }
    // Literacy, 55555, does not fit a signed 16-bit value and is held as -9981; readers cast to
    // uint16_t to get 55555 back.
    pendingArt = static_cast<int16_t>(SwapWire(art));
    auto* sender = find<Tzor_MsgSender>();
    const auto& h = TheStudyWindowHooks();
    // Only the opening message goes out now. The learn request itself waits in pendingArt and
    // pendingPoints until TickPendingRequests sees the panel's start time and the wait has passed.
    if (fast) {
        fastPending = 1;
        if (sender) sender->SendMartialStudyRequest({});
        // Stays until the server's updates replace it.
        if (auto* role = find<Tzor_Role>()) {
            role->StoreAttr(22, 0);
            role->StoreAttr(26, 0);
            role->StoreAttr(27, 0);
        }
        return;
    }
    if (mode == 1) {
        SendToTeacher(static_cast<uint16_t>(pendingArt), pointsToSend, false);
    } else if (h.defaultServerKind && h.defaultServerKind()) {
        // This path sends nothing yet: it starts the 60 s delay and puts the cursor in action
        // mode, and TickPendingRequests sends the request when the delay is over.
        if (RoleAttr(22) < 200) {
            Note("精不足无法学习"_gbk);
            return;
        }
        // 0 means that no delay is running, so a tick of exactly 0 is stored as 1.
        delayedStart = FrameTick != 0 ? FrameTick : 1;
        if (auto* cursor = find<Tzor_Cursor>()) {
            cursor->SetMode(11);
            cursor->SetActionMode(true);
        }
    } else {
        SendToTeacher(static_cast<uint16_t>(pendingArt), pointsToSend, false);
    }
    lastRequestTime = FrameTick;
    idle = 0;
}

// Runs each frame from Update and handles three clocks: the delayed request, the end of the fast
// state, and the pending fast request. Each clock uses 0 for not running.
void TDask_StudyWugon::TickPendingRequests() {
    auto* sender = find<Tzor_MsgSender>();
    const auto art = static_cast<uint16_t>(pendingArt);
    const auto n = static_cast<uint16_t>(pendingPoints);
    if (delayedStart != 0 && FrameTick - delayedStart > DelayMs) {
        if (sender) sender->SendLearnRequest(static_cast<uint16_t>(npcNumber), art, n);
        EndPointerAction();
        delayedStart = 0;
        idle = 0;
        return;
    }
    auto* panel = Panel();
    if (!panel) return;
    ItemUseState& quick = Tzor_ItemUse::State();
    // Read before the expiry test, so a request pending in the very frame the state ends is still
    // treated as a fast one.
    const bool fast = quick.quickRemovalRunning;
    if (fast && quick.quickRemovalExpiryStart != 0 && FrameTick - quick.quickRemovalExpiryStart > FastExpiryMs) {
        quick.quickRemovalRunning = false;
        Note("你的快速消点状态 已经结束了"_gbk);
        quick.quickRemovalExpiryStart = 0;
    }
    if (panel->fastLearnStart == 0) return;
    if (fast) {
        // The panel's start time begins the wait that LearnPoints worked out from the amount and
        // the rate.
        if (FrameTick - panel->fastLearnStart <= static_cast<uint32_t>(fastWaitMs)) return;
        if (sender) {
            if (mode == 1) sender->SendStudyCommand(static_cast<int32_t>(panel->masterId), art, n);
            else sender->SendLearnRequest(static_cast<uint16_t>(npcNumber), art, n);
        }
    } else if (sender) {
        // Reached when the fast state has ended while a start time is still set: the request goes
        // out without any further wait.
        if (mode == 1) sender->SendStudyCommand(static_cast<int32_t>(npcNumber), art, n);
        else sender->SendLearnRequest(static_cast<uint16_t>(npcNumber), art, n);
    }
    // Clearing the start time keeps the same request from being sent again next frame. It happens
    // even when there is no sender.
    panel->fastLearnStart = 0;
    fastPending = 0;
    EndPointerAction();
    lastRequestTime = FrameTick;
    idle = 0;
}

// Expects art, level, proficiency, points and essence, each closed by '@'. All five are parsed and
// range-checked before anything is stored, so a bad text leaves the role, the lists and the idle
// flag untouched.
void TDask_StudyWugon::ApplyLearnResult(std::string_view text) {
    int64_t v[5];
    for (auto& field : v) {
        const auto parsed = NextField(text);
        if (!parsed) return;  // a malformed result changes nothing
        field = *parsed;
    }
    const int64_t received = v[0], level = v[1], proficiency = v[2], points = v[3], essence = v[4];
    if (received < 0 || received > 0xFFFF || level < 0 || level > 0xFFFF || points < 0 || points > 0xFFFF ||
        essence < 0 || essence > 0xFFFF || proficiency < INT32_MIN || proficiency > INT32_MAX)
        return;
    // The lists use the swapped id while the role is written under the received one.
    // "8014@12@340@90@55@" updates the row listed as 8015 and role attributes 126 and 127.
    const int32_t id = SwapWire(static_cast<int32_t>(received));
    auto* role = find<Tzor_Role>();
    if (role) {
        role->StoreAttr(40, points);
        role->StoreAttr(22, essence);
    }
    auto store = [&](bool every) {
        if (!role) return;
        if (received >= 8001 && received <= 8015) {
            // The last two digits give the entry number: 8001 becomes 1 and 8015 becomes 15.
            const int32_t k = static_cast<int32_t>(received % 100);
            role->StoreAttr(BasicLevelCode(k), level);
            role->StoreAttr(BasicProficiencyCode(k), proficiency);
        } else if (received == Literacy) {
            role->StoreAttr(170, level);
            role->StoreAttr(171, proficiency);
        } else {
            const auto skill = static_cast<uint16_t>(received);
            role->StoreStudiedSkill(skill, static_cast<uint16_t>(level), static_cast<int32_t>(proficiency), every);
        }
    };
    const int32_t own = OwnIndexOf(id);
    // A first-time art takes its name from the offer. If it is not on offer there is no row to
    // add, and just the points and essence stored above change.
    if (own < 0) {
        const auto offered = std::find(offeredIds.begin(), offeredIds.end(), id);
        if (offered == offeredIds.end()) {
            idle = 1;
            return;
        }
        ownNames.push_back(offeredNames[offered - offeredIds.begin()]);
        ownIds.push_back(id);
        ownLevels.push_back(static_cast<int32_t>(level));
        ownProficiencies.push_back(static_cast<int32_t>(proficiency));
        store(false);
        // Scrolls to the end so the new row shows: with 12 arts the list starts at index 4.
        ownList.scroll = std::max(0, ownCount() - VisibleRows);
    } else {
        ownList.selected = static_cast<int16_t>(own);
        ownLevels[own] = static_cast<int32_t>(level);
        ownProficiencies[own] = static_cast<int32_t>(proficiency);
        store(true);
        // Puts the art on the last visible row, or leaves the list at its start for the first
        // eight: index 10 gives scroll 3.
        ownList.scroll = std::max(0, own - (VisibleRows - 1));
    }
    ownList.visibleRows = static_cast<int16_t>(std::min(ownCount() - ownList.scroll, VisibleRows));
    idle = 1;
}

void TDask_StudyWugon::CloseInstance() {
    auto* window = find<TDask_StudyWugon>();
    if (!window) return;
    // The guard holds only while a request is unanswered and younger than 5 s, so a lost answer
    // cannot keep the window open for good.
    if (!window->idle && FrameTick - window->lastRequestTime < CloseGuardMs) return;
    CloseNow();
}

void TDask_StudyWugon::CloseNow() {
    auto* window = find<TDask_StudyWugon>();
    if (!window) return;
    // Attribute 180 is refreshed with the number of occupied skill slots, since learning may have
    // filled one.
    if (auto* role = find<Tzor_Role>())
        role->StoreAttr(180, std::count_if(role->skills.begin(), role->skills.end(), [](const SkillSlot& s) { return s.skill != 0; }));
    window->ownNames.clear(), window->ownIds.clear(), window->ownLevels.clear(), window->ownProficiencies.clear();
    window->offeredNames.clear(), window->offeredIds.clear(), window->offeredLevels.clear();
    if (auto* manager = find<Tzor_MenuHandler>()) {
        // Modality is released only if this window holds it, so another modal window keeps its
        // own.
        if (manager->modalWindow == window) manager->SetModal(false, window);
        manager->SetFormVisible(window, false);
        // This can run inside the window's own Update or mouse handler, so the object is queued
        // for freeing. Forgetting it at once lets Create build a new window without waiting for
        // that.
        manager->QueueFree(window);
        forget<TDask_StudyWugon>(window);
    } else {
        forget<TDask_StudyWugon>(window);
        delete window;
    }
    // Counterpart of the value 2 sent for the same option in Open.
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendOptionValue(5, 1);
    if (auto* panel = Panel()) panel->viewingOffer = panel->studying = false;
}

// ---- lists and hit areas ----

void TDask_StudyWugon::ScrollList(ListState& list, int32_t count, int32_t by) {
    // The list stops scrolling when its last entry reaches the bottom row: 11 entries allow scroll
    // 0 to 3, and 8 or fewer only 0.
    const int32_t most = std::max(0, count - VisibleRows);
    list.scroll = std::clamp(list.scroll + by, 0, most);
    list.visibleRows = static_cast<int16_t>(std::min(count - list.scroll, VisibleRows));
}

// Maps the scroll position onto the thumb's travel, 130 pixels at height 407. With 12 entries and
// scroll 2 the top is 177 + 130 * 2 / 4 = 242.
int32_t TDask_StudyWugon::ThumbTop(bool own) const {
    const int32_t count = own ? ownCount() : offeredCount();
    const int32_t scroll = own ? ownList.scroll : offeredList.scroll;
    // A list that fits has no travel; leaving here also avoids dividing by zero at exactly eight
    // entries.
    if (count <= VisibleRows) return ThumbMin;
    return ThumbMin + ThumbRange() * scroll / (count - VisibleRows);
}

// Takes a screen y and returns the visible row, or -1 outside the rows and in the one-pixel gap
// between them. With top at 100, y = 300 falls in the gap and y = 301 is row 1.
int32_t TDask_StudyWugon::RowAt(int32_t y) const {
    const int32_t dy = y - (top + RowTop);
    if (dy < 0) return -1;
    const int32_t row = dy / RowStep;
    if (row >= VisibleRows || dy % RowStep >= RowHeight) return -1;
    return row;
}

void TDask_StudyWugon::MouseDown(uint8_t, int32_t x, int32_t y) {
    const int32_t rx = x - left, ry = y - top;
    // Remembered for DoubleClick, which has no coordinates of its own.
    pressInOffered = rx >= 87 && rx <= 300 && ry >= 154 && ry <= 347;
    dragThumb = -1;
    auto in = [&](int32_t px, int32_t py, int32_t w, int32_t h) { return rx >= px && rx < px + w && ry >= py && ry < py + h; };
    // Must return straight away: closing may already have deleted the window, so no member may be
    // touched afterwards.
    if (in(668, 45, 16, 16)) return CloseInstance();
    if (in(312, 154, 16, 16)) return ScrollOffered(-1);
    if (in(312, 330, 16, 16)) return ScrollOffered(1);
    if (in(646, 154, 16, 16)) return ScrollOwn(-1);
    if (in(646, 330, 16, 16)) return ScrollOwn(1);
    // A press on a thumb starts a drag, while a press elsewhere on its track scrolls one row
    // towards the pointer.
    for (const bool own : {false, true}) {
        const int32_t tx = own ? OwnThumbX : OfferedThumbX;
        if (rx < tx || rx >= tx + 16 || ry < ThumbMin || ry > 325) continue;
        const int32_t thumb = ThumbTop(own);
        if (ry >= thumb && ry < thumb + 16) {
            dragThumb = own ? 1 : 0;
            return;
        }
        own ? ScrollOwn(ry < thumb ? -1 : 1) : ScrollOffered(ry < thumb ? -1 : 1);
        return;
    }
    const int32_t row = RowAt(y);
    if (row < 0) return;
    // Selecting in one list clears the other's flag, but the other keeps its selected index and so
    // its yellow row.
    if (rx >= 100 && rx <= 296) {
        const int32_t index = offeredList.scroll + row;
        if (index < offeredCount()) {
            offeredList.selected = static_cast<int16_t>(index);
            selectionInOffered = 1, selectionInOwn = 0;
        }
    } else if (rx >= 414 && rx <= 610) {
        const int32_t index = ownList.scroll + row;
        if (index < ownCount()) {
            ownList.selected = static_cast<int16_t>(index);
            selectionInOwn = 1, selectionInOffered = 0;
        }
    }
}

// The inverse of ThumbTop: the thumb's top follows the pointer. With 12 entries a pointer 242
// below the window's top gives (242 - 177) * 4 / 130 = 2.
void TDask_StudyWugon::MouseDrag(uint8_t, int32_t, int32_t y) {
    if (dragThumb < 0) return;
    const bool own = dragThumb == 1;
    const int32_t count = own ? ownCount() : offeredCount();
    if (count <= VisibleRows || ThumbRange() <= 0) return;
    const int32_t thumbTop = std::clamp(y - top, ThumbMin, ThumbMin + ThumbRange());
    ListState& list = own ? ownList : offeredList;
    list.scroll = std::clamp((thumbTop - ThumbMin) * (count - VisibleRows) / ThumbRange(), 0, count - VisibleRows);
    list.visibleRows = static_cast<int16_t>(std::min(count - list.scroll, VisibleRows));
}

// ---- frame ----

void TDask_StudyWugon::Update(Tzor_MenuHandler& manager) {
    if (const std::optional<StudyPlace> p = OwnPlace()) {
        // Leaving the spot closes the window through CloseNow, so an unanswered request does not
        // hold it open.
        if (p->x != openX || p->y != openY || p->map != openMap) {
            idle = 1;
            CloseNow();
            return;
        }
    }
    TickPendingRequests();
    // The pointer comparison comes first so that visible is not read from a window that is no
    // longer the registered one.
    if (find<TDask_StudyWugon>() != this || !visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    DrawRows(manager);
}

void TDask_StudyWugon::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(picture, left, top, true);
    p.DrawPic(secondPicture, left + 363, top + 147, true);
    p.DrawPic(upPic, left + 312, top + 154, true);
    p.DrawPic(upPic, left + 646, top + 154, true);
    p.DrawPic(downPic, left + 312, top + 330, true);
    p.DrawPic(downPic, left + 646, top + 330, true);
    p.DrawPic(closePic, left + 668, top + 45, true);
    p.DrawPic(thumbPic, left + OfferedThumbX, top + ThumbTop(false), true);
    p.DrawPic(thumbPic, left + OwnThumbX, top + ThumbTop(true), true);
    DrawNumberEndingAt(left + 245, top + 114, RoleAttr(40), LabelColour);
    // Each triple holds the code of the current value, the code of its maximum and the y offset of
    // the line, drawn as "current/maximum".
    const int32_t pairs[3][3] = {{22, 21, 56}, {24, 23, 89}, {26, 25, 122}};
    for (const auto& pair : pairs) {
        DrawLabel(left + 552, top + pair[2], std::to_string(RoleAttr(pair[0])));
        DrawLabel(left + 592, top + pair[2], "/" + std::to_string(RoleAttr(pair[1])));
    }
    const auto* role = find<Tzor_Role>();
    // Looked up again on every draw, so a change of sect shows while the window is open.
    sectName = role ? GetSectName(role->GetSect()) : std::string();
    DrawLabel(left + 157, top + 70, sectName);
    DrawLabel(left + 342, top + 70, teacherName);
    DrawLabel(left + 250, top + 155, "等级"_gbk, Yellow);
    DrawLabel(left + 493, top + 155, "等级"_gbk, Yellow);
    DrawLabel(left + 581, top + 155, "熟练度"_gbk, Yellow);
}

void TDask_StudyWugon::DrawRows(Tzor_MenuHandler& manager) {
    const int32_t px = manager.pointerX, py = manager.pointerY;
    const int32_t hover = RowAt(py);
    auto drawOffered = [&](int32_t index, int32_t row, uint16_t colour) {
        const int32_t y = top + RowTop + row * RowStep;
        DrawLabel(left + 92, y, offeredNames[index], colour);
        DrawNumberEndingAt(left + 280, y, offeredLevels[index], colour);
    };
    auto drawOwn = [&](int32_t index, int32_t row, uint16_t colour) {
        const int32_t y = top + RowTop + row * RowStep;
        DrawLabel(left + 374, y, ownNames[index], colour);
        DrawNumberEndingAt(left + 524, y, ownLevels[index], colour);
        DrawNumberEndingAt(left + 629, y, ownProficiencies[index], colour);
    };
    for (int32_t row = 0; row < VisibleRows; ++row) {
        const int32_t o = offeredList.scroll + row;
        if (o < offeredCount()) {
            const bool under = hover == row && px >= left + 100 && px <= left + 296;
            drawOffered(o, row, under ? Green : White);
            // The selected row is drawn a second time over the first, so yellow wins over the
            // hover green.
            if (o == offeredList.selected) drawOffered(o, row, Yellow);
        }
        const int32_t w = ownList.scroll + row;
        if (w < ownCount()) {
            const bool under = hover == row && px >= left + 414 && px <= left + 610;
            drawOwn(w, row, under ? Green : White);
            if (w == ownList.selected) drawOwn(w, row, Yellow);
        }
    }
}
