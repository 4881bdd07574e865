/*
 * Decodes a sect status message, turns it into text rows and shows them in one of two layouts:
 * mode 1 edits who holds the duties, mode 2 displays the sect's overview. Fill has to succeed
 * before Update paints anything, because it builds the rows and sets visible. Drawing,
 * highlighting and clicking all cut names out of those rows at fixed byte positions, so the row
 * format is shared by all three. In mode 1 the text in dutyLines and the ids in pendingIds run in
 * parallel, one entry per place, until SendDuties sends the ids and closes the window.
 */
#include "society/windows/dask_myfactionmember.h"

#include <algorithm>
#include <cstdio>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "society/windows/dask_myfactionfeature.h"
#include "society/windows/sect_window_common.h"
#include "hud/hud_button.h"
#include "hud/zor_controlform.h"
#include "net/msgsender.h"
#include "text/name_symbols.h"
#include "ui/uipaint.h"
#include "ui/zor_edit.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/game_calendar.h"
#include "world/zor_directory.h"

using sectwin::PadRight;
using sectwin::TrimControls;

namespace {

// Colours are 16-bit 5-6-5 values, five bits of red, six of green, five of blue: 0xFFE0 is full
// red and green, hence yellow.
constexpr uint16_t Yellow = 0xFFE0, White = 0xFFFF, Cyan = 0x07FF, Magenta = 0xF81F, Red = 0xF800, Green = 0x07E0;

// A short string in a fixed field: false when its length byte claims more than the field holds.
bool ShortString(std::string_view field, size_t capacity, std::string& out) {
    if (field.empty()) {
        out.clear();
        return true;
    }
    const uint8_t length = static_cast<uint8_t>(field[0]);
    if (length > capacity) return false;
    // The field itself may be cut short by the end of the message, so the copy is limited to the
    // bytes present: length 10 in a field of 6 bytes gives 5 characters.
    out.assign(field.substr(1, std::min<size_t>(length, field.size() - 1)));
    return true;
}

// Leaving back at 0 also sets the last DrawText argument to true; the highlighted rows pass Green
// and so set it to false.
void Dt(int32_t x, int32_t y, uint16_t colour, std::string_view text, uint16_t back = 0) {
    Painter().DrawText(0, x, y, 0, colour, back, 600, 20, text, back == 0);
}

void MakeBar(TDask_ScrollBar* bar, int32_t x, int32_t y, int32_t h, int32_t thumbTop) {
    bar->SetBounds(x, y, 25, h);
    bar->SetUpButtonPicture("scr001");
    bar->SetDownButtonPicture("scr002");
    bar->SetThumbPicture("scr003");
    bar->SetTrackPicture("vscrBG1");
    bar->SetUpButtonBounds(x + 4, y - 1, 18, 20);
    bar->SetDownButtonBounds(x + 4, 338, 18, 20);
    bar->SetThumbBounds(x, thumbTop, 24, 20);
    bar->Layout();
    bar->SetVisible(true);
}

}  // namespace

// The order is fixed: entry k labels rows 2k and 2k+1 of the duty list, and AskHolder finds the
// label again as row / 2.
const std::array<std::string, 4>& TDask_MyFactionMember::DutyNames() {
    static const std::array<std::string, 4> names = {"位阶封号"_gbk, "门派发信"_gbk, "门派特赦"_gbk, "物品管理"_gbk};
    return names;
}

std::string TDask_MyFactionMember::DateText(uint32_t value) {
    // The year is taken as a byte: 256 years of the game clock wrap round.
    return GameTimeText(value % (256 * calendar::KePerYear));
}

// Decodes into a local Status and moves it to out at the very end, so a false return leaves the
// caller's data as it was. The message is a fixed record, then the duty holders, then a 16-bit
// count and the member entries.
bool TDask_MyFactionMember::ReadStatus(std::string_view text, Status& out) {
    Status s;
    // The record is padded with zeros to its full size, so the fixed offsets below can be read
    // even when the message is short; missing numbers become 0 and missing names empty.
    s.record.assign(StatusBytes, '\0');
    const std::string_view record = text.substr(0, std::min(text.size(), StatusBytes));
    s.record.replace(0, record.size(), record);
    text.remove_prefix(record.size());
    const std::string_view r = s.record;
    // Each name takes one length byte plus its capacity: the master fills bytes 4 to 20, the
    // founder 21 to 37, the sect name 40 to 48. An oversized length byte rejects the whole
    // message.
    if (!ShortString(r.substr(4, 17), 16, s.master) || !ShortString(r.substr(21, 17), 16, s.founder) ||
        !ShortString(r.substr(40, 9), 8, s.sectName))
        return false;
    s.money = bytes::GetU32(r, 49);
    s.expense = bytes::GetU32(r, 53);
    s.payDay = bytes::GetU32(r, 57);
    s.founded = bytes::GetU32(r, 61);
    s.memberCount = bytes::GetU16(r, 65);
    s.points = bytes::At(r, 67);
    s.skillValue = bytes::At(r, 68);
    s.skillCount = bytes::GetU32(r, 69);
    // Features are signed, so the bytes FF FF mean -1 and not 65535.
    for (size_t k = 0; k < s.features.size(); ++k) s.features[k] = static_cast<int16_t>(bytes::GetU16(r, 73 + 2 * k));
    s.deposeVotes = bytes::GetU16(r, 94);
    s.mergeVotes = bytes::GetU16(r, 96);

    const std::string_view names = text.substr(0, std::min(text.size(), HolderBytes * Places));
    text.remove_prefix(names.size());
    for (size_t k = 0; k < Places; ++k) {
        const size_t at = k * HolderBytes;
        // Places beyond the end of the message keep an empty holder; that is not an error.
        if (at >= names.size()) break;
        if (!ShortString(names.substr(at, HolderBytes), 16, s.holders[k])) return false;
    }
    // With fewer than two bytes left there is no count, and the message is accepted with an empty
    // member list.
    if (text.size() >= 2) {
        const uint16_t count = bytes::GetU16(text, 0);
        text.remove_prefix(2);
        // The list is read as far as the text reaches: a record cut short keeps zeros for what is missing.
        for (uint16_t i = 0; i < count && !text.empty(); ++i) {
            std::string entry(text.substr(0, std::min(text.size(), MemberBytes)));
            text.remove_prefix(entry.size());
            entry.resize(MemberBytes, '\0');
            Member m;
            // An entry is a name in bytes 0 to 16, a title in bytes 17 to 25 and the formal flag
            // in byte 26. One bad length here discards the whole message, including members
            // already read.
            if (!ShortString(std::string_view(entry).substr(0, 17), 16, m.name) ||
                !ShortString(std::string_view(entry).substr(17, 9), 8, m.title))
                return false;
            m.formal = static_cast<uint8_t>(entry[26]);
            s.members.push_back(std::move(m));
        }
    }
    out = std::move(s);
    return true;
}

// Any mode other than 1 becomes 2. The duty bar and the send and reload buttons are created in
// mode 1 alone, so code that uses them must check the mode first.
TDask_MyFactionMember::TDask_MyFactionMember(int32_t aMode) : mode(aMode == 1 ? 1 : 2) {
    SetBounds(25, 80, 750, 408);
    backPicture = Painter().FindPic("teach01");
    framePicture = Painter().FindPic("teach07");
    boxPicture = Painter().FindPic("myteam06");
    closeButton = MakeHudButton<Tzor_CloseButton>(this, 702, 25, 16, 16, "cls002", [] {
        if (auto* w = find<TDask_MyFactionMember>()) w->Close();
    });
    if (mode == 1) {
        sendButton = MakeHudButton(this, 628, 60, 56, 30, "Buy002", [this] { SendDuties(); });
        reloadButton = MakeHudButton(this, 628, 100, 56, 30, "Buy003", [this] { LoadDutyIds(); });
        dutyBar = new TDask_ScrollBar(this);
        MakeBar(dutyBar, 345, 162, 206, 184);
        memberBar = new TDask_ScrollBar(this);
        MakeBar(memberBar, 655, 162, 206, 184);
    } else {
        featurePicture = Painter().FindPic("amuse22");
        memberBar = new TDask_ScrollBar(this);
        MakeBar(memberBar, 655, 63, 358, 85);
    }
}

// Close has already done this for a window shut in the normal way; here it covers one destroyed
// without Close, which find would otherwise still return.
TDask_MyFactionMember::~TDask_MyFactionMember() { forget<TDask_MyFactionMember>(this); }

// The name is padded to 16 bytes so titles line up and a click can cut the name back out of the
// row.
std::string TDask_MyFactionMember::MemberLine(const Member& m) const {
    std::string line = PadRight(m.name, 16) + m.title;
    if (m.formal != 1) line += "(见习生)"_gbk;
    return line;
}

// Rebuilds every row from the message and shows the window. On a malformed message it returns
// false before touching the rows, so the previous contents stay.
bool TDask_MyFactionMember::Fill(std::string_view text) {
    if (!ReadStatus(text, status)) return false;
    dutyLines.clear();
    memberLines.clear();
    // Each duty gives two rows, a 12-byte label followed by a 16-byte holder; the second row has a
    // blank label. Duty index 1, for example, fills rows 2 and 3 from holders 2 and 3.
    for (size_t k = 0; k < 4; ++k) {
        dutyLines.push_back(PadRight(DutyNames()[k], 12) + PadRight(status.holders[2 * k], 16));
        dutyLines.push_back(std::string(12, ' ') + PadRight(status.holders[2 * k + 1], 16));
    }
    if (mode == 1) {
        dutyBar->SetItemCount(static_cast<int32_t>(dutyLines.size()));
        for (const Member& m : status.members) memberLines.push_back(MemberLine(m));
        memberBar->SetItemCount(static_cast<int32_t>(memberLines.size()));
    } else {
        // Mode 2 puts everything in one list: row 0 is a heading, rows 1 to 8 are the duty places,
        // row 9 is a heading and members start at row 10. Draw, Update and MouseDown depend on
        // these numbers.
        memberLines.push_back("    指令    负责人员"_gbk);
        memberLines.insert(memberLines.end(), dutyLines.begin(), dutyLines.end());
        memberLines.push_back(std::string(10, ' ') + "门派人员清单"_gbk);
        for (const Member& m : status.members) memberLines.push_back(MemberLine(m));
        memberBar->SetItemCount(static_cast<int32_t>(memberLines.size()));
    }
    payDayText = DateText(status.payDay);
    // Mode 1 shows the pay day without its year. The year character takes two bytes in GBK, hence
    // year + 2.
    if (mode == 1)
        if (const size_t year = payDayText.find("年"_gbk); year != std::string::npos) payDayText.erase(0, year + 2);
    foundingText = DateText(status.founded);
    // Negative numbers bring their own minus sign, so a plus is added for the rest; zero shows as
    // +0.
    for (size_t k = 0; k < featureSigns.size(); ++k) featureSigns[k] = status.features[k] >= 0 ? "+" : "";
    // Refilling in mode 1 replaces the pending ids whenever the sect record is found, so unsent
    // choices are lost.
    if (mode == 1) LoadDutyIds();
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(this);
        m->SetModal(true, this);
    }
    return true;
}

// Without an own sect record, pendingIds keeps what it held.
void TDask_MyFactionMember::LoadDutyIds() {
    if (const Tzor_Faction* sect = sectwin::OwnSectRecord()) pendingIds = sect->officers;
}

// The local sect record is updated at once, without waiting for an answer from the server. The
// closed_ test stops a second send while the window waits to be freed.
void TDask_MyFactionMember::SendDuties() {
    if (closed_) return;
    if (Tzor_Faction* sect = sectwin::OwnSectRecord()) sect->officers = pendingIds;
    std::string ids;
    // Ids are packed in row order, and a cleared place still goes out as 0, so position alone
    // tells which place an id belongs to.
    for (int32_t id : pendingIds) ids += MenuPackInt32(id);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendSectCommand(7, ids);
    notices::Notice("权责分配设定完成"_gbk, 0);
    Close();
}

// Can run inside the click handler of one of the window's own buttons, so the window is queued for
// freeing instead of deleted here. It is forgotten first, so that callbacks arriving later no
// longer find it; closed_ makes repeated calls harmless.
void TDask_MyFactionMember::Close() {
    if (closed_) return;
    closed_ = true;
    forget<TDask_MyFactionMember>(this);
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetModal(false, this);
        m->QueueFree(this);
    }
}

// The two places of a duty are an even row and the odd row after it: for row 5 the partner is 4,
// for row 4 it is 5.
bool TDask_MyFactionMember::HoldsSameDuty(int32_t id) const {
    if (selectedRow < 0 || selectedRow >= Places) return false;
    const int32_t other = selectedRow % 2 == 1 ? selectedRow - 1 : selectedRow + 1;
    return pendingIds[static_cast<size_t>(other)] == id;
}

// Counts the places already held, including the selected row's own, so somebody with three is
// refused and somebody with two may get a third.
bool TDask_MyFactionMember::HoldsThreeDuties(int32_t id) const {
    return std::count(pendingIds.begin(), pendingIds.end(), id) > 2;
}

// Members carry names and no ids, so each trainee's name is looked up. OnHolderName has already
// turned negative ids away, so a failed lookup cannot match.
bool TDask_MyFactionMember::IsTrainee(int32_t id) const {
    for (const Member& m : status.members)
        if (m.formal == 0 && sectwin::PlayerIdOfName(m.name) == id) return true;
    return false;
}

// A name that resolves to no player leaves the window open with a notice; otherwise the window
// closes once the talk target has been handed over.
void TDask_MyFactionMember::TalkTo(std::string_view name) {
    const int32_t id = sectwin::PlayerIdOfName(StripNameSymbols(name));
    if (id < 0) return notices::Notice("此人不在线上"_gbk, 0);
    if (auto* panel = find<Tzor_ControlForm>()) panel->SetTalkTarget(id);
    Close();
}

// The answer comes back later and is applied to selectedRow, so no second question is asked while
// a text input is open.
void TDask_MyFactionMember::AskHolder(int32_t row) {
    if (mode != 1 || row < 0 || row >= static_cast<int32_t>(dutyLines.size()) || find<TDask_TextInputForm>()) return;
    selectedRow = row;
    const std::string& duty = DutyNames()[static_cast<size_t>(row / 2)];
    auto& input = TDask_TextInputForm::Open(0);
    // The callback looks the window up again instead of capturing it, because it may have been
    // closed before the answer arrives.
    input.AskText("请输入指令「"_gbk + duty + "」的负责人员(清除此栏位请输入空白)"_gbk, [](bool ok, const std::string& name) {
        if (auto* w = find<TDask_MyFactionMember>()) w->OnHolderName(ok, name);
    });
    input.suggestions.clear();
    for (const Member& m : status.members)
        if (m.formal == 1) input.suggestions.push_back(m.name);
    const std::string& line = dutyLines[static_cast<size_t>(row)];
    // Bytes 12 to 27 of the row are the current holder, offered as the starting text so it can be
    // edited or cleared.
    const std::string_view holder = TrimControls(std::string_view(line).substr(std::min<size_t>(12, line.size()), 16));
    if (!holder.empty() && input.editor) input.editor->SetText(std::string(holder));
}

// Applies the answer to the row chosen in AskHolder. A cancelled input or a refused name changes
// neither the row nor its id.
void TDask_MyFactionMember::OnHolderName(bool ok, const std::string& typed) {
    if (!ok || selectedRow < 0 || selectedRow >= static_cast<int32_t>(dutyLines.size())) return;
    std::string& line = dutyLines[static_cast<size_t>(selectedRow)];
    const std::string head = PadRight(std::string_view(line).substr(0, std::min<size_t>(12, line.size())), 12);
    const std::string_view name = TrimControls(typed);
    // A blank answer clears the place: the label stays, the holder becomes 16 spaces and the id 0.
    if (name.empty()) {
        line = head + std::string(16, ' ');
        pendingIds[static_cast<size_t>(selectedRow)] = 0;
        return;
    }
    const int32_t id = sectwin::PlayerIdOfName(name);
    if (id < 0) return notices::Notice("此人不在线上"_gbk, 0);
    if (HoldsSameDuty(id)) return notices::Notice("同一指令不能同一个人"_gbk, 0);
    if (HoldsThreeDuties(id)) return notices::Notice("一人最多只能有三项指令"_gbk, 0);
    if (IsTrainee(id)) return notices::Notice("不能设定见习生"_gbk, 0);
    // Reached after all the checks have passed; text and id must change together, since the text
    // is what is shown and the id is what is sent.
    line = head + typed;
    pendingIds[static_cast<size_t>(selectedRow)] = id;
}

void TDask_MyFactionMember::MouseDown(uint8_t, int32_t x, int32_t y) {
    const int32_t rx = x - left, ry = y - top;
    if (mode == 1) {
        // Each click starts with no row selected; AskHolder sets it again when a duty place is
        // hit.
        selectedRow = -1;
        for (int32_t s = 0; s < dutyBar->rowsShown; ++s)
            if (UiRect{171, 190 + 20 * s, 299, 206 + 20 * s}.Holds(rx, ry)) {
                // The screen slot plus the scroll offset gives the list row: slot 3 with firstRow
                // 2 is row 5, where the box spans y 250 to 266.
                const int32_t row = s + dutyBar->firstRow;
                if (row < static_cast<int32_t>(dutyLines.size())) return AskHolder(row);
                return;
            }
        for (int32_t s = 0; s < memberBar->rowsShown; ++s)
            if (UiRect{390, 190 + 20 * s, 518, 206 + 20 * s}.Holds(rx, ry)) {
                const int32_t row = s + memberBar->firstRow;
                if (row >= static_cast<int32_t>(memberLines.size())) return;
                const std::string& line = memberLines[static_cast<size_t>(row)];
                return TalkTo(std::string_view(line).substr(0, std::min<size_t>(16, line.size())));
            }
        return;
    }
    for (int32_t s = 0; s < memberBar->rowsShown; ++s) {
        if (!UiRect{390, 87 + 20 * s, 600, 103 + 20 * s}.Holds(rx, ry)) continue;
        const int32_t row = s + memberBar->firstRow;
        // The two headings are not names, so clicking them does nothing.
        if (row == 0 || row == 9 || row >= static_cast<int32_t>(memberLines.size())) return;
        const std::string_view line = memberLines[static_cast<size_t>(row)];
        // Duty rows hold the name after the 12-byte label, member rows at the start. The minimum
        // below keeps substr from throwing on a short row.
        const size_t from = row <= 8 ? 12 : 0;
        return TalkTo(line.substr(std::min(from, line.size()), 16));
    }
}

void TDask_MyFactionMember::Draw() {
    UiPainter& p = Painter();
    p.DrawPic(backPicture, left, top, true);
    const auto num = [](int64_t v) { return std::to_string(v); };
    const int32_t L = left, T = top;
    if (mode == 1) {
        p.DrawPic(framePicture, L + 66, T + 154, true);
        p.DrawPic(framePicture, L + 376, T + 154, true);
        for (int32_t y : {50, 75, 100, 125}) {
            p.DrawPicRect(boxPicture, L + 66, T + y, {0, 0, 240, 24}, true);
            p.DrawPicRect(boxPicture, L + 320, T + y, {0, 0, 280, 24}, true);
        }
        // Each entry is a label, the label's x and y, the x of the value and the value, all
        // relative to the window's corner.
        const struct {
            const std::string& label;
            int32_t lx, ly, vx;
            std::string value;
        } rows[] = {
            {"门派名称"_gbk, 77, 55, 165, status.sectName},         {"门派掌门"_gbk, 77, 80, 165, status.master},
            {"门派金钱"_gbk, 77, 105, 165, num(status.money)},      {"门派支出"_gbk, 77, 130, 165, num(status.expense)},
            {"门派付款日"_gbk, 331, 55, 470, payDayText},           {"未分配门派点数"_gbk, 331, 80, 470, num(status.points)},
            {"技能次数"_gbk, 331, 105, 419, num(status.skillCount)}, {"技能值累计"_gbk, 475, 105, 582, num(status.skillValue)},
            {"门派人数"_gbk, 331, 130, 419, num(status.memberCount)}, {"罢免票数"_gbk, 485, 130, 574, num(status.deposeVotes)},
        };
        for (const auto& r : rows) {
            Dt(L + r.lx, T + r.ly, Yellow, r.label);
            Dt(L + r.vx, T + r.ly, White, r.value);
        }
        Dt(L + 91, T + 164, Yellow, "指令"_gbk);
        Dt(L + 203, T + 164, Yellow, "负责人员"_gbk);
        Dt(L + 460, T + 164, Yellow, "门派人员清单"_gbk);
        for (int32_t s = 0; s < dutyBar->rowsShown; ++s) {
            const int32_t row = s + dutyBar->firstRow;
            if (row >= static_cast<int32_t>(dutyLines.size())) break;
            const std::string_view line = dutyLines[static_cast<size_t>(row)];
            Dt(L + 75, T + 190 + 20 * s, Cyan, line.substr(0, 12));
            Dt(L + 171, T + 190 + 20 * s, White, line.substr(std::min<size_t>(12, line.size()), 16));
        }
        // The member rows of mode 1 are not painted here; Update draws them along with their
        // highlight.
        return;
    }
    // The tall list frame is pieced together from two slices of one picture: the first is 170 high
    // and ends at y 225, where the second begins.
    p.DrawPicRect(framePicture, L + 376, T + 55, {0, 0, 306, 170}, true);
    p.DrawPicRect(framePicture, L + 376, T + 225, {0, 70, 306, 208}, true);
    for (const UiPoint at : {UiPoint{55, 40}, UiPoint{127, 40}, UiPoint{55, 205}})
        p.DrawPicRect(boxPicture, L + at.x, T + at.y, {0, 0, 88, 24}, true);
    p.DrawPicRect(featurePicture, L + 210, T + 256, {0, 0, 150, 108}, true);
    // The first piece ends at x 360, and a narrow strip from further right in the same picture
    // closes the box there.
    p.DrawPicRect(featurePicture, L + 360, T + 256, {250, 0, 260, 108}, true);
    Dt(L + 67, T + 45, Yellow, "门派基本状况"_gbk);
    Dt(L + 67, T + 210, Yellow, "门派特色"_gbk);
    const struct {
        const std::string& label;
        int32_t lx, y, vx;
        std::string value;
    } rows[] = {
        {"门派名称_"_gbk, 55, 68, 135, status.sectName},        {"开山祖师_"_gbk, 55, 86, 135, status.founder},
        {"门派掌门_"_gbk, 55, 105, 135, status.master},         {"并派票数："_gbk, 224, 105, 304, num(status.mergeVotes)},
        {"门派金钱_"_gbk, 55, 125, 135, num(status.money)},     {"门派支出_"_gbk, 224, 125, 304, num(status.expense)},
        {"门派人数_"_gbk, 55, 145, 135, num(status.memberCount)}, {"罢免票数_"_gbk, 224, 145, 304, num(status.deposeVotes)},
        {"门派付款日_"_gbk, 55, 165, 151, payDayText},          {"创派日期_"_gbk, 55, 185, 151, foundingText},
        {"未分配门派点数_"_gbk, 55, 235, 183, num(status.points)}, {"技能值累计_"_gbk, 55, 255, 151, num(status.skillValue)},
        {"技能次数_"_gbk, 55, 275, 135, num(status.skillCount)},
    };
    for (const auto& r : rows) {
        Dt(L + r.lx, T + r.y, Cyan, r.label);
        Dt(L + r.vx, T + r.y, White, r.value);
    }
    const auto& classes = TDask_MyFactionFeature::ClassLabels();
    // Ten features fill two columns of five: k = 7 goes to the right column, x 290, third line, y
    // 303.
    for (size_t k = 0; k < 10; ++k)
        Dt(L + (k < 5 ? 220 : 290), T + 263 + 20 * static_cast<int32_t>(k % 5), Magenta,
           classes[k] + featureSigns[k] + std::to_string(status.features[k]));
    for (int32_t s = 0; s < memberBar->rowsShown; ++s) {
        const int32_t row = s + memberBar->firstRow;
        if (row >= static_cast<int32_t>(memberLines.size())) break;
        // Yellow covers the first heading and the eight duty places; the second heading and the
        // members are white.
        Dt(L + 390, T + 87 + 20 * s, row <= 8 ? Yellow : White, memberLines[static_cast<size_t>(row)]);
    }
}

// Repaints the whole window on each call, then draws the row under the pointer over it in red on
// green. Its rectangles must match those in MouseDown, or the highlighted row would not be the one
// clicked.
void TDask_MyFactionMember::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    const int32_t rx = manager.pointerX - left, ry = manager.pointerY - top;
    if (mode == 1) {
        for (int32_t s = 0; s < memberBar->rowsShown; ++s) {
            const int32_t row = s + memberBar->firstRow;
            if (row >= static_cast<int32_t>(memberLines.size())) break;
            const bool hot = UiRect{390, 190 + 20 * s, 518, 206 + 20 * s}.Holds(rx, ry);
            Dt(left + 390, top + 190 + 20 * s, hot ? Red : White, memberLines[static_cast<size_t>(row)], hot ? Green : 0);
        }
        for (int32_t s = 0; s < dutyBar->rowsShown; ++s) {
            const int32_t row = s + dutyBar->firstRow;
            if (row >= static_cast<int32_t>(dutyLines.size())) break;
            if (!UiRect{171, 190 + 20 * s, 299, 206 + 20 * s}.Holds(rx, ry)) continue;
            const std::string_view line = dutyLines[static_cast<size_t>(row)];
            // Repaints the holder part alone, so the duty label keeps its colour.
            Dt(left + 171, top + 190 + 20 * s, Red, line.substr(std::min<size_t>(12, line.size()), 16), Green);
        }
    } else {
        for (int32_t s = 0; s < memberBar->rowsShown; ++s) {
            const int32_t row = s + memberBar->firstRow;
            if (row >= static_cast<int32_t>(memberLines.size())) break;
            if (row == 0 || row == 9 || !UiRect{390, 87 + 20 * s, 600, 103 + 20 * s}.Holds(rx, ry)) continue;
            Dt(left + 390, top + 87 + 20 * s, Red, memberLines[static_cast<size_t>(row)], Green);
        }
    }
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
