/*
 * Handles a group of sub-codes of message 189 that share little but their parsing: titled
 * positions, code exchange results, bead marks, confessions and the pass code. The titled
 * positions are kept in one static table that other code reads through TheTitledPositions.
 * Confession and pass code are two-step exchanges, in which a request opens a window and the
 * window's callback sends the answer. For the pass code the requested position is stored in
 * ThePassCodeState by HandlePassCodeRequest and read back by CheckPassCode, so the request has to
 * come first.
 */
#include "handlers/pass_code_messages.h"

#include <algorithm>

#include "account/account_hooks.h"
#include "account/zor_dialogs.h"
#include "artwin/dask_studywugon.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "handlers/helpers.h"
#include "handlers/question_elixir.h"
#include "base/scene_need.h"
#include "hud/bolk_passform.h"
#include "hud/zor_commandform.h"
#include "net/zor_comm.h"
#include "text/consttexts.h"
#include "ui/form_instance.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "player/zor_role.h"
#include "world/zor_manmanager.h"
#include "world/zor_npc.h"

namespace {

// Offset of the 4-byte name length in a record; the text itself begins 4 bytes later, at 33.
constexpr size_t NameAt = 29;
constexpr int32_t TitleMap = 2800;

int32_t NonNegativeId(bytes::Cursor& in) {
    const int32_t id = in.I32();
    in.Require();
    if (id < 0) throw RangeError("189: negative character id");
    return id;
}

// Without a connection object the message is dropped silently.
void Queue(std::string m) {
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(m));
}

void SendConfessionAnswer(uint8_t answer, int32_t id) {
    std::string m{char(49), char(179), char(2), static_cast<char>(answer)};
    bytes::PutI32(m, id);
    Queue(std::move(m));
}

// Entries of 6 bytes: id, mark index 0..6, on/off; characters not on the scene are skipped.
void BeadMarks(bytes::Cursor& in) {
    auto* men = find<Tzor_ManManager>();
    while (!in.AtEnd()) {
        const int32_t id = NonNegativeId(in);
        const uint8_t mark = in.U8(), on = in.U8();
        in.Require();
        // Checked before the shift and also for characters not on the scene. Entries take effect
        // as they are read, so those before a bad one stay applied.
        if (mark > 6) throw RangeError("189/69: bead mark beyond 6");
        if (Tzor_Man* man = men ? men->FindMan(id) : nullptr) {
            // Each mark is one bit: mark 3 gives 8, so marks 1 become 9 when it is switched on and
            // return to 1 when it is switched off, with the other bits untouched.
            const auto bit = static_cast<uint8_t>(1u << mark);
            man->beadMarks = on ? (man->beadMarks | bit) : (man->beadMarks & ~bit);
        }
    }
}

// Entries here are bare 4-byte ids. Each sets bit 0 and leaves the other marks alone; nothing in
// this form clears a mark.
void FirstBeadMarks(bytes::Cursor& in) {
    auto* men = find<Tzor_ManManager>();
    while (!in.AtEnd()) {
        const int32_t id = NonNegativeId(in);
        if (Tzor_Man* man = men ? men->FindMan(id) : nullptr) man->beadMarks |= 1;
    }
}

}  // namespace

std::string TitledPositions::HolderName(size_t n) const {
    const auto& r = records[n];
    // The length is stored low byte first. The top byte is widened to unsigned before the shift,
    // because shifting it by 24 as an int could reach the sign bit.
    const uint32_t length = r[NameAt] | r[NameAt + 1] << 8 | r[NameAt + 2] << 16 | static_cast<uint32_t>(r[NameAt + 3]) << 24;
    // 45 - 29 - 4 leaves 12 bytes for the text, so a received length of 200 still reads no more
    // than 12. The index n is not checked and must be 0 to 2.
    const size_t room = RecordBytes - NameAt - 4;
    return std::string(reinterpret_cast<const char*>(r.data()) + NameAt + 4, std::min<size_t>(length, room));
}

TitledPositions& TheTitledPositions() {
    // Until the first message arrives the records are all zero, which reads as three vacant
    // positions with empty names.
    static TitledPositions positions;
    return positions;
}

void HandleTitledPositions(const std::string& rest) {
    if (rest.empty()) return;
    // A short body would leave the records half old, half new: it ends the message instead.
    const std::string_view all = bytes::Slice(rest, 0, 3 * TitledPositions::RecordBytes);
    TitledPositions& t = TheTitledPositions();
    for (size_t n = 0; n < 3; ++n) {
        auto& r = t.records[n];
        std::copy_n(all.begin() + static_cast<std::ptrdiff_t>(n * TitledPositions::RecordBytes), r.size(), r.begin());
        if (r[28] != 0) continue;
        const std::string vacant = "从缺"_gbk;
        // The whole name field is cleared first, so the upper three length bytes are 0 and one
        // byte is enough for the length: the two GBK characters take 4 bytes.
        std::fill(r.begin() + NameAt, r.end(), 0);
        r[NameAt] = static_cast<uint8_t>(vacant.size());
        std::copy(vacant.begin(), vacant.end(), r.begin() + NameAt + 4);
        r[8] = 0;
    }
    // Done after the records are filled, as the statues are drawn from them; on other maps the
    // records just wait.
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    // The statue NPCs of the title map take the picture of the holder state of positions 1..3.
    if (own && own->mapNumber == TitleMap)
        if (auto* npcs = find<Tzor_NPCManager>()) npcs->UpdateBannerFigures();
}

void HandleExchangeCodeResult(const std::string& rest) {
    bytes::Cursor in(rest);
    const uint8_t selector = in.U8();
    const int32_t id = NonNegativeId(in);
    // A result for another character is dropped without a notice.
    if (id != OwnCharacterId()) return;
    if (selector == 3) {
        in.Seek(11);
        const int32_t stars = in.I32();
        in.Require();
        notices::Notice("获得星贝"_gbk + std::to_string(stars));
    } else if (selector == 2) {
        const uint8_t length = bytes::At(rest, 11);
        // The result lies behind a field of variable length: with a length of 6 at byte 11 it is
        // read from byte 26. Values other than 0, 1 and 2 show nothing.
        const uint8_t result = bytes::At(rest, static_cast<size_t>(length) + 20);
        if (result == 1) notices::Notice("兑换成功！"_gbk);
        else if (result == 2) notices::Notice(" 验证码错误！ 请至挖宝馆手机WAP网页进行确认。"_gbk);
        else if (result == 0) notices::Notice("兑换失败！"_gbk);
    }
}

void HandleBeads(const std::string& body) {
    // The cursor starts at 1 to skip the sub-code. HandleElixir gets the whole body instead, with
    // the sub-code and selector still in it.
    bytes::Cursor in(body, 1);
    const uint8_t selector = in.U8();
    in.Require();
    if (selector == 5) BeadMarks(in);
    else if (selector == 7) FirstBeadMarks(in);
    else HandleElixir(body);
}

void HandleConfession(const std::string& rest) {
    bytes::Cursor in(rest);
    const int32_t id = NonNegativeId(in);
    auto* men = find<Tzor_ManManager>();
    const Tzor_Man* man = men ? men->FindMan(id) : nullptr;
    // If the character is not on the scene, no question appears and no answer is sent.
    if (!man) return;
    // 1200 units of 75 seconds are 25 hours online. Exactly 1200 is enough; below that the refusal
    // goes out at once, without asking.
    if (NeedForMessage<Tzor_Role>().OnlineKe() < ConfessionOnlineTime) {
        SendConfessionAnswer(2, id);
        notices::Notice("上线时数不足"_gbk);
        return;
    }
    if (auto* ask = find<Tzor_OKCancelForm>())
        ask->AskWithId(id, "是否接受"_gbk + man->GetName() + "告白"_gbk, &OnConfessionAnswer);
}

void OnConfessionAnswer(bool ok, int32_t id) { SendConfessionAnswer(ok ? 1 : 2, id); }

// ---- the pass code (64) ----

bool CheckPassCode(bool ok, bool last, const std::string& typed) {
    if (!ok) return false;
    // The position packs the row in the high byte and the column in the low byte: 0x0A05 is row
    // 10, column 5.
    const uint16_t position = ThePassCodeState().position;
    const std::string& expected = PassCode(position >> 8, position & 0xFF);
    if (typed == expected) {
        std::string m{char(49), char(171), char(2)};
        // The whole text has been compared by now; at most its first four characters are sent.
        m.append(typed, 0, 4);
        if (auto* link = find<Tzor_Commute>()) link->QueueMessage(m);
        // Wiped only after queueing, since the message is built in this string.
        WipeText(m);
        return true;
    }
    notices::Notice("密码输入错误,请注意大小写..."_gbk, 0);
    if (last && find<TDask_StudyWugon>()) TDask_StudyWugon::CloseNow();
    return false;
}

void HandlePassCodeRequest(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint8_t selector = in.U8();
    in.Require();
    switch (selector) {
    case 1: {
        const uint16_t position = in.U16();
        in.Require();
        const int32_t row = position >> 8, column = position & 0xFF;
        if (row < 1 || row > PassCodeRows || column < 1 || column > PassCodeColumns)
            throw RangeError("pass code outside the table");
        // Stored only after the range check, so a bad request leaves the earlier position in
        // place. CheckPassCode looks up the expected code from it, so it must match the code given
        // to Setup.
        ThePassCodeState().position = position;
        TBolk_PassForm& w = FormInstance<TBolk_PassForm>();
        w.Setup("请输入通关密码"_gbk, PassCode(row, column), &CheckPassCode, 1, 3);
        if (auto* cursor = find<Tzor_Cursor>()) cursor->SetActionMode(false);
        return;
    }
    case 2: {
        const uint8_t result = in.U8();
        in.Require();
        if (result == 1) {
            // The code's request turned the pointer's action mode off; a fast point-spending start the
            // panel still waits on gets its practising pointer back.
            const auto* panel = find<Tzor_CommandForm>();
            if (panel && panel->learning.fastLearnStart != 0)
                if (auto* cursor = find<Tzor_Cursor>()) cursor->SetActionMode(true);
            return;
        }
        // Every verdict other than 1 counts as a refusal: the notice appears, the modal state is
        // lifted and the study window closes.
        notices::Notice("密码错误"_gbk, 0);
        if (auto* manager = find<Tzor_MenuHandler>()) manager->SetModal(false, nullptr);
        TDask_StudyWugon::CloseNow();
        return;
    }
    case 3:
        if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::string{char(49), char(171), char(1)});
        return;
    default: return;
    }
}
