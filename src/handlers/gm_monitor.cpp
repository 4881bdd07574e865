/*
 * Turns the server's game-master messages into text lines for list windows, and one of them also
 * into a log file. HandleGmMonitor dispatches on the sub-code, checks the own character's flag and
 * the body length, and passes the record to FormatGmMonitorRecord, which reads it at fixed offsets
 * into two separate line lists. One list goes to the attribute view, the other to WriteMonitorLog
 * while monitoring is on. HandleLockList and the combat table in HandleChatBan fill their windows
 * behind the same flag check, while HandleAddressNotice shows its notice without one.
 */
#include "handlers/gm_monitor.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "featurewin/form3.h"
#include "featurewin/quen_gmlists.h"
#include "handlers/chat.h"
#include "martial/quen_kf_unit.h"
#include "pets/handlers/horse_messages.h"
#include "media/zor_file.h"
#include "platform/codepage.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "text/display.h"
#include "trade/handlers/trade.h"
#include "trade/windows/mall_store.h"
#include "ui/form_instance.h"
#include "ui/zor_menuhandler.h"

namespace {

// Labels are UTF-8 literals and pass through here before they join a line; text taken from a
// message, such as the player's name, is appended as it came.
std::string G(std::string_view utf8) { return platform::Utf8ToGbk(utf8); }

// Without a role object the answer is false, so game-master views stay closed until a character
// exists.
bool OwnGameMaster() {
    const auto* role = find<Tzor_Role>();
    return role && role->gameMaster != 0;
}

// The record is whole (checked by the caller); every offset below lies inside it.
struct Record {
    // Only a view: the message body must outlive the Record and everything that reads through it.
    std::string_view bytes;
    uint8_t U8(size_t at) const { return bytes::At(bytes, at); }
    uint16_t U16(size_t at) const { return bytes::GetU16(bytes, at); }
    int32_t I32(size_t at) const { return bytes::GetI32(bytes, at); }
    uint32_t U32(size_t at) const { return bytes::GetU32(bytes, at); }
};

// Online is stored as a U32 too, but ValueOf converts it before printing.
enum class Kind : uint8_t { U8, U16, I32, U32, Online };
struct FieldRow {
    const char* view;  // UTF-8 labels
    const char* file;
    // Zero-based offset in the record after the sub-code has been removed.
    uint16_t at;
    Kind kind;
};

// The fields from the name's successor to the master's experience, in the view's and the log's order.
constexpr FieldRow HeadFields[] = {
    {"玩家ID:", "玩家ID：", 0, Kind::I32},
    {"所在场景编号:", "所在场景编号：", 38, Kind::I32},
    {"玩家 X 座标:", "玩家 X 座标：", 42, Kind::I32},
    {"玩家 Y 座标:", "玩家 Y 座标：", 46, Kind::I32},
    {"实战经验:", "实战经验：", 92, Kind::U32},
    {"累计上线时间:", "累计上线时间：", 187, Kind::Online},
    {"臂力:", "臂力：", 74, Kind::U8},
    {"胆识:", "胆识：", 75, Kind::U8},
    {"悟性:", "悟性：", 76, Kind::U8},
    {"福缘:", "福缘：", 77, Kind::U8},
    {"定力:", "定力：", 78, Kind::U8},
    {"机敏:", "机敏: ", 79, Kind::U8},
    {"根骨:", "根骨：", 80, Kind::U8},
    {"学习点数:", "学习点数：", 82, Kind::U16},
    {"负重:", "负重：", 116, Kind::U16},
    {"最大负重:", "最大负重：", 121, Kind::U16},
    {"饮水:", "饮水：", 123, Kind::U8},
    {"杀气:", "杀气：", 124, Kind::I32},
    {"PK值:", "PK值：", 128, Kind::U8},
    {"悬赏累积金额:", "悬赏累积金额：", 133, Kind::I32},
    {"錢:", "錢_", 137, Kind::I32},
    {"名声:", "名声：", 141, Kind::U32},
    {"性别:", "性别：", 195, Kind::U8},
    {"门派:", "门派：", 196, Kind::U16},
    {"师承:", "师承：", 198, Kind::I32},
    {"江湖历练:", "江湖历练：", 206, Kind::U32},
};
// Kept apart from HeadFields because the view puts the optional pregnancy line between the two
// groups.
constexpr FieldRow LevelFields[] = {
    {"读书识字等级:", "读书识字等级：", 353, Kind::U16},
    {"交易之道等级:", "交易之道等级：", 359, Kind::U16},
    {"门派技能等级:", "门派技能等级：", 216, Kind::U8},
};
// Same order as skills 1 to 11 in FormatLifeSkillRecord, but counted from 0 here.
constexpr const char* LifeSkillLevelLabels[11] = {"伐木等级", "木匠等级", "织布等级", "裁缝等级", "猎人等级", "采矿等级",
                                                 "打铁等级", "铸剑等级", "农夫等级", "捕鱼等级", "厨师等级"};
constexpr const char* BasicSkillLabels[15] = {
    "基本刀法等级", "基本枪法等级", "基本剑法等级", "基本鞭法等级", "基本棍法等级", "基本内功等级", "基本刺术等级", "基本轻功等级",
    "基本毒术等级", "基本医术等级", "基本阵法等级", "搏击格斗等级", "闪躲纵跃等级", "拆招卸力等级", "基本暗器等级"};
constexpr FieldRow JailFields[] = {
    {"要去监狱前的场景:", "要去监狱前的场景：", 4446, Kind::U16},
    {"要去监狱前的x值:", "要去监狱前的x值：", 4448, Kind::I32},
    {"要去监狱前的y值:", "要去监狱前的y值：", 4452, Kind::I32},
    {"要去监狱前的队长:", "要去监狱前的队长：", 4456, Kind::I32},
};
// The sixteen 8-byte life-skill records end at 3712 + 128 = 3840, exactly where the pregnancy time
// begins; the 400 five-byte items end at 2645.
constexpr size_t PregnancyAt = 3840, LifeSkillRecordsAt = 3712, ItemsAt = 645, ItemEntries = 400;

std::string ValueOf(const Record& r, const FieldRow& f) {
    switch (f.kind) {
        case Kind::U8: return std::to_string(r.U8(f.at));
        case Kind::U16: return std::to_string(r.U16(f.at));
        case Kind::I32: return std::to_string(r.I32(f.at));
        case Kind::U32: return std::to_string(r.U32(f.at));
        // Widened to 64 bits before multiplying, so no 32-bit value can overflow; a stored 4
        // prints as 4 * 15 * 60 / 12 = 300.
        case Kind::Online: return std::to_string(uint64_t{r.U32(f.at)} * 15 * 60 / 12);
    }
    return {};
}

struct SpecialArt {
    uint16_t level, number;
};

// The 16 entries of the first table, then the 34 further ones.
std::vector<SpecialArt> SpecialArts(const Record& r) {
    // Empty entries are kept, so the result has 50 elements and the log can address the first
    // sixteen by position.
    std::vector<SpecialArt> arts;
    // Entries are 9 bytes apart, with the level at the start and the number 6 bytes later; entry 1
    // is read at 377 and 383.
    for (size_t k = 0; k < 16; ++k) arts.push_back({r.U16(368 + 9 * k), r.U16(374 + 9 * k)});
    for (size_t k = 0; k < 34; ++k) arts.push_back({r.U16(4647 + 9 * k), r.U16(4653 + 9 * k)});
    return arts;
}

// Without the manager the name is empty and the view line still shows the art's number.
std::string SkillName(uint16_t number) {
    const auto* arts = find<TQuen_KFManager>();
    return arts ? arts->GetSkillName(number) : std::string();
}

std::string ItemLine(const Record& r, size_t k) {
    // Entry 2 starts at 645 + 10 = 655: its item number is read there and its condition from byte
    // 659.
    const size_t at = ItemsAt + 5 * k;
    const uint16_t item = r.U16(at);
    const auto* table = find<Tzor_ItemTable>();
    return (table ? table->NameOf(item) : std::string()) + ":" + std::to_string(item) + G("   保存度:") +
           std::to_string(r.U8(at + 4));
}

// Full-width digits for 1..9, plain ones from 10.
std::string ArtNumber(size_t k) {
    // Index 0 is a filler that lets k index the table directly; the log counts from 1.
    static constexpr const char* wide[] = {"", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    return k <= 9 ? G(wide[k]) : std::to_string(k);
}

void WriteMonitorLog(const std::vector<std::string>& lines) {
    // The log lives in the data root and nowhere else: without a root there is no log.
    if (DataRoot().empty()) return;
    // Appends one time-stamped block per call, from lines that are already GBK and carry no line
    // ends of their own.
    const std::filesystem::path path = std::filesystem::path(DataRoot()) / GmMonitorFileName;
    const auto* gm = find<TQuen_GMForm>();
    const int32_t interval = gm ? gm->monitorInterval : 0;
    // Interval 0 keeps the log empty.
    std::ofstream out(path, std::ios::binary | (interval == 0 ? std::ios::trunc : std::ios::app));
    // A log that cannot be opened raises an error instead of being skipped silently.
    if (!out) throw InOutError();
    if (interval == 0) return;
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm t{};
    localtime_r(&seconds, &t);
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    out << G("今天是") << t.tm_year + 1900 << G("年") << t.tm_mon + 1 << G("月") << t.tm_mday << G("日现在是")
        << t.tm_hour << G("时") << t.tm_min << G("分") << t.tm_sec << "." << ms << G("秒") << "\r\n";
    out << G("⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒⌒") << "\r\n";
    for (const std::string& line : lines) out << line << "\r\n";
    // A failed stream stays failed, so this one test reports a failure seen during any of the
    // writes above.
    if (!out) throw InOutError();
}

}  // namespace

std::string FormatLifeSkillRecord(std::string_view record) {
    bytes::Cursor in(record);
    const uint8_t grade = in.U8(), skill = in.U8();
    const uint16_t level = in.U16();
    const int32_t experience = in.I32();
    in.Require();
    static constexpr const char* grades[] = {"", "(日)", "(月)", "(星)"};
    static constexpr const char* skills[] = {"",      "_伐木", "_木匠", "_织布", "_裁缝", "_猎人",
                                             "_采矿", "_打铁", "_铸剑", "_农夫", "_捕鱼", "_厨师"};
    // A grade above 3 or a skill above 11 adds no text, which also keeps the table lookups in
    // range.
    std::string text;
    if (grade <= 3) text += G(grades[grade]);
    if (skill <= 11) text += G(skills[skill]);
    const int64_t scaled = int64_t{experience} * 100;
    // The percentage is experience * 100 / ((level + 4)² * 10). Level 6 with experience 500 gives
    // 50000 / 1000 = 50. The divisor is at least 160, so it is never zero.
    const int64_t divisor = (int64_t{level} + 4) * (int64_t{level} + 4) * 10;
    // Computed in 64 bits, then held to the 32-bit range: experience above 21,474,836 or a level
    // above 14,650 throws. The test precedes the empty return, so a record without a name can
    // throw as well.
    if (scaled < INT32_MIN || scaled > INT32_MAX || divisor > INT32_MAX) throw IntOverflowError();
    if (text.empty()) return {};
    return text + G(" 等级:") + std::to_string(level) + "/" + std::to_string(scaled / divisor) + "%";
}

GmMonitorLines FormatGmMonitorRecord(std::string_view bytes) {
    // The one length check behind all the fixed offsets below; bytes past the record's end are
    // ignored.
    if (bytes.size() < GmMonitorRecordBytes) throw RangeError();
    const Record r{bytes};
    GmMonitorLines out;
    // Counts the optional view lines for the scroll count: the pregnancy time, the life-skill
    // records and the arts found.
    int32_t extra = 0;
    // Reads the value once and puts it under both labels, which differ mainly in their colon.
    auto both = [&](const FieldRow& f) {
        const std::string v = ValueOf(r, f);
        out.view.push_back(G(f.view) + v);
        out.file.push_back(G(f.file) + v);
    };
    // The name: a length byte, then at most 16 of its bytes.
    const size_t nameLength = std::min<size_t>(r.U8(4), 16);
    const std::string name(bytes.substr(5, nameLength));
    out.view.push_back(G("玩家姓名:") + name);
    out.file.push_back(G("玩家姓名：") + name);
    for (const FieldRow& f : HeadFields) both(f);
    // The eight bytes are the bit pattern of a double, so they are reinterpreted, not converted.
    // All bits zero means no time is set and no line appears; the log never gets this line.
    if (const uint64_t raw = bytes::GetLE(bytes, PregnancyAt, 8); raw != 0) {
        out.view.push_back(G("可怀孕时间:") + DateTimeToDisplayText(std::bit_cast<double>(raw)));
        ++extra;
    }
    for (const FieldRow& f : LevelFields) both(f);
    // One level byte every 5 bytes, from 511 to 561.
    for (size_t k = 0; k < 11; ++k) {
        const std::string v = std::to_string(r.U8(511 + 5 * k));
        out.view.push_back(G(LifeSkillLevelLabels[k]) + ":" + v);
        out.file.push_back(G(LifeSkillLevelLabels[k]) + G("：") + v);
    }
    // An overflow in any one of these records leaves this function as an exception, so no lines at
    // all are returned.
    for (size_t k = 0; k < 16; ++k)
        if (std::string line = FormatLifeSkillRecord(bytes.substr(LifeSkillRecordsAt + 8 * k, 8)); !line.empty()) {
            out.view.push_back(std::move(line));
            ++extra;
        }
    // One 16-bit level every 6 bytes: label 5 is read at 263 + 30 = 293.
    for (size_t k = 0; k < 15; ++k) {
        const std::string v = std::to_string(r.U16(263 + 6 * k));
        out.view.push_back(G(BasicSkillLabels[k]) + ":" + v);
        out.file.push_back(G(BasicSkillLabels[k]) + G("：") + v);
    }
    for (const FieldRow& f : JailFields) out.view.push_back(G(f.view) + ValueOf(r, f));
    out.view.push_back(G("----- 武功 -----"));
    const std::vector<SpecialArt> arts = SpecialArts(r);
    int32_t n = 0;
    for (const SpecialArt& a : arts) {
        // Numbering in the view closes gaps: arts in entries 1 and 4 appear as 1 and 2, while the
        // log keeps their positions.
        if (a.number == 0) continue;
        ++n;
        ++extra;
        out.view.push_back(G("特殊武功") + std::to_string(n) + ":" + std::to_string(a.number) + " " + SkillName(a.number));
        out.view.push_back(G("特殊武功") + std::to_string(n) + G("等级:") + std::to_string(a.level));
    }
    out.view.push_back(G("=== 拥有武功数量累计:") + std::to_string(n));
    out.view.push_back(G("----- 物品 -----"));
    int32_t items = 0;
    for (size_t k = 0; k < ItemEntries; ++k) {
        // Each of the 400 entries gets a line, even an empty one; only those with an item number
        // are counted.
        out.view.push_back(ItemLine(r, k));
        if (r.U16(ItemsAt + 5 * k) != 0) ++items;
    }
    // A sum of its own, not the size of view: two arts, three items and no other optional line
    // give 64 + 2 + 3 = 69.
    out.viewLineCount = 64 + extra + items;
    // The log: all sixteen entries of the first table by position, the jail fields, the first items.
    for (size_t k = 1; k <= 16; ++k) {
        out.file.push_back(G("特殊武功") + ArtNumber(k) + G("：") + std::to_string(arts[k - 1].number));
        out.file.push_back(G("特殊武功") + ArtNumber(k) + G("等级：") + std::to_string(arts[k - 1].level));
    }
    for (const FieldRow& f : JailFields) out.file.push_back(G(f.file) + ValueOf(r, f));
    out.file.push_back(G("----- 物品 -----"));
    for (int32_t k = 0; k < items; ++k) out.file.push_back(ItemLine(r, static_cast<size_t>(k)));
    // Two lines holding a full-width space set this block off from the next one appended to the
    // file.
    out.file.push_back(G("　"));
    out.file.push_back(G("　"));
    return out;
}

namespace {

// The item mall's three recommended items.
void MallRecommendations(const std::string& body) {
    // Starts at 1 because the caller passes the whole body, sub-code included.
    bytes::Cursor in(body, 1);
    // Gathered locally and stored after Require, so the shared set is replaced in one step.
    std::array<uint16_t, 3> items{};
    for (uint16_t& item : items) item = in.U16();
    in.Require();
    MallRecommended() = items;
}

}  // namespace

void HandleGmMonitor(const std::string& body) {
    // The message also carries the horse, shark, secure-trade and item-mall sub-codes.
    switch (bytes::At(body, 0)) {
        case 1: break;
        // The secure trade's entertainment coins on the table, under the trade's own gate.
        case 51: return HandleTradeCoins(body.substr(1));
        case 52: return MallRecommendations(body);
        default: return HandleHorseAndShark(body);
    }
    // Another player's whole record, shown and written to disk, is for a game master's client only.
    if (!OwnGameMaster()) return;
    // A record cut short is not a record: nothing of it is shown or logged.
    if (body.size() < 1 + GmMonitorRecordBytes) return;
    // Drops the sub-code and anything behind the record.
    const GmMonitorLines lines = FormatGmMonitorRecord(std::string_view(body).substr(1, GmMonitorRecordBytes));
    if (!find<Tzor_MenuHandler>()) return;
    TQuen_ShowAtrForm& view = FormInstance<TQuen_ShowAtrForm>();
    view.lines = lines.view;
    view.lineCount = lines.viewLineCount;
    auto* gm = find<TQuen_GMForm>();
    // The game-master form, if there is one, is queued for hiding before the attribute view
    // appears.
    if (gm) the<Tzor_MenuHandler>().QueueHide(gm);
    view.ShowList();
    // Comes last, so an error while writing the file finds the view already filled and shown.
    if (gm && gm->monitoring) WriteMonitorLog(lines.file);
}

void HandleLockList(const std::string& body) {
    if (!OwnGameMaster() || !find<Tzor_MenuHandler>()) return;
    static constexpr const char* reasons[] = {"",   "没有login", "太多命令", "档头错误", "发送一样的封包", "gm",
                                              "加速器", "偷修改资料", "check_byte", "使用外挂", "Local 鎖", "gm锁人",
                                              "吃公家饭"};
    TQuen_LockForm& list = FormInstance<TQuen_LockForm>();
    // Each message replaces the whole list; fewer than 7 bytes left at the end are ignored.
    list.lines.clear();
    bytes::Cursor in(body);
    // Whole 7-byte entries; a reason the list does not know shows its number.
    while (in.Remaining() >= 7) {
        const int32_t id = in.I32();
        const uint8_t reason = in.U8();
        const uint16_t left = in.U16();
        // The range test guards the 13-element table; reason 0 is printed as a number, since its
        // text is empty.
        const std::string why = reason >= 1 && reason <= 12 ? G(reasons[reason]) : std::to_string(reason);
        list.lines.push_back(std::to_string(id) + "    " + why + "   " + std::to_string(left));
    }
    list.lineCount = static_cast<int32_t>(list.lines.size());
    list.ShowList();
}

// A 32-bit number comes first, and all remaining bytes are the address text, without a length
// byte.
void HandleAddressNotice(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t number = in.I32();
    in.Require();
    notices::Notice(std::to_string(number) + " IP: " + std::string(in.Rest()), 0);
}

// Kind 5 is the combat table; any other kind goes to HandleMute with its body untouched.
void HandleChatBan(const std::string& body) {
    if (bytes::At(body, 0) != 5) return HandleMute(body);
    // Four bytes are the kind and one 3-byte entry, the smallest table worth showing.
    if (body.size() < 4 || !OwnGameMaster()) return;
    // Starts zeroed, so places the message does not fill are shown as rows of zeros.
    std::array<std::pair<uint16_t, uint8_t>, 6> rows{};
    bytes::Cursor in(body, 1);
    size_t count = 0;
    while (in.Remaining() >= 3) {
        // Six places: a seventh entry or a count above 255 is a damaged table, shown not at all.
        if (count == rows.size()) throw RangeError();
        const uint16_t combats = in.U16();
        const uint8_t bouts = in.U8();
        if (combats > 255) throw RangeError();
        rows[count++] = {combats, bouts};
    }
    // Tested after parsing, so a damaged table throws whether or not the window can be shown.
    if (!find<Tzor_MenuHandler>()) return;
    TQuen_ShowAtrForm& view = FormInstance<TQuen_ShowAtrForm>();
    view.lines.clear();
    int32_t total = 0;
    for (const auto& [combats, bouts] : rows) {
        view.lines.push_back(G("获得实战:") + std::to_string(combats) + G(" 场次") + std::to_string(bouts));
        total += combats;
    }
    view.lines.emplace_back();
    view.lines.push_back(G("获得总实战:") + std::to_string(total));
    // Six rows, the blank line and the total.
    view.lineCount = 8;
    view.ShowList();
}
