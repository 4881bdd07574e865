/*
 * Brings the results of gathering and farming into the client: areas and plots go to TVosk_Work,
 * skill values, items and the automatic cycle to Tzor_Role, and the pointer's state sits in
 * Tzor_Cursor. A yield or a sowing by the own character can start the next automatic cycle, while
 * an area that HandleWorkAreas finds at 0 stops the work. The single-result handlers check the
 * whole body before they act; the list handlers act entry by entry, so a RangeError leaves the
 * earlier entries applied.
 */
#include "handlers/work_messages.h"

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "features/stalls/vosk_work.h"
#include "handlers/conventions.h"
#include "handlers/helpers.h"
#include "base/scene_need.h"
#include "handlers/work_notice_hooks.h"
#include "net/msgsender.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"

WorkNoticeHooks& TheWorkNoticeHooks() {
    static WorkNoticeHooks hooks;
    return hooks;
}

namespace {

// Yields of these items are the server's own bookkeeping: the client shows and stores nothing.
bool WmIgnoredYield(uint16_t item) {
    // Both ends belong to a range: 11184 is ignored, 11185 is not. IsWorkWeaponItem in worn.cpp
    // lists the same six ranges.
    static constexpr std::pair<uint16_t, uint16_t> Ranges[] = {{11180, 11184}, {12181, 12185}, {13105, 13109},
                                                               {14095, 14099}, {15119, 15123}, {18120, 18124}};
    for (auto [first, last] : Ranges)
        if (item >= first && item <= last) return true;
    return false;
}

int32_t WmToolEntry() {
    auto* cursor = find<Tzor_Cursor>();
    return cursor ? cursor->shortcutEntry : 255;
}

// The life skill's level and experience go to the extended codes 190 + 2s and 191 + 2s.
void WmStoreSkill(Tzor_Role& role, uint8_t skill, uint8_t level, int32_t experience) {
    // Skill 3 writes its level to 196 and its experience to 197. The caller has to keep the skill
    // at 32 or below, where the codes end at 254 and 255.
    role.SetAttributeExtended(190 + 2 * skill, level);
    role.SetAttributeExtended(191 + 2 * skill, experience);
}

TVosk_Work& WmWork() { return NeedForMessage<TVosk_Work>(); }

// A work area outside the kinds 1..3 or its kind's table ends the message before it touches anything.
void WmCheckArea(int32_t kind, int32_t area) {
    if (area < 1 || area > TVosk_Work::AreaCount(kind)) throw RangeError();
}

}  // namespace

std::string CutGbk(std::string text, size_t n) {
    if (text.size() <= n) return text;
    size_t end = 0;
    for (size_t i = 0; i < text.size();) {
        // A byte from 0x81 up starts a two-byte character and is kept or cut together with its
        // partner; as the last byte of the text it counts as one. One ASCII letter and two such
        // characters, 5 bytes, cut to n = 4 leave 3 bytes.
        const size_t width = static_cast<uint8_t>(text[i]) >= 0x81 && i + 1 < text.size() ? 2 : 1;
        if (i + width > n) break;
        i += width;
        end = i;
    }
    text.resize(end);
    return text;
}

void StopPointerWork() {
    if (auto* cursor = find<Tzor_Cursor>()) cursor->SetMode(0);
    if (auto* role = find<Tzor_Role>()) role->EndWorkCycle();
    EndTargetPicking();  // the map stops marking work areas
}

void HandleWorkResult(const std::string& body) {
    bytes::Cursor in(body);
    const uint16_t item = in.U16();
    const uint8_t count = in.U8();
    const uint8_t skill = in.U8();
    const uint8_t level = in.U8();
    const int32_t experience = in.I32();
    in.Require();
    if (WmIgnoredYield(item)) return;
    // Codes 190 + 2s and 191 + 2s must stay attribute codes (0..255).
    if (191 + 2 * int32_t{skill} > 255) throw RangeError();
    auto& role = NeedForMessage<Tzor_Role>();
    auto& work = WmWork();
    const auto* table = find<Tzor_ItemTable>();
    if (count > 0) {
        // The words before the name take 5 bytes in GBK, so 64 of the 69 remain for the name.
        notices::Notice(CutGbk("得到 "_gbk + (table ? table->NameOf(item) : std::string()), 69), 0);
        // Automatic work, or an advanced step armed on the pointer (its skill-work step 2).
        const auto* pointer = find<Tzor_Cursor>();
        const bool autoWorking = role.autoWorkKind != 0 || (pointer && pointer->skillWorkStep == 2);
        // The hook is asked only during automatic work; a yield gathered by hand goes to the bag
        // whatever the options say. A recycled yield is reported to the server and not added to
        // the bag here.
        if (autoWorking && TheWorkNoticeHooks().recyclesItem(item)) {
            std::string payload;
            bytes::PutU16(payload, item);
            bytes::PutU16(payload, 0);
            bytes::PutU8(payload, table ? table->UsesMaxOf(item) : 0);
            bytes::PutU16(payload, count);
            if (auto* sender = find<Tzor_MsgSender>()) sender->SendRawMessage(bytes::Of({153, 35}) + payload);
        } else {
            role.ChangeItemCount(item, count, 0);
        }
        WmStoreSkill(role, skill, level, experience);
        auto* cursor = find<Tzor_Cursor>();
        if (!cursor || cursor->mode == 0) role.RelinkShortcutSlot(WmToolEntry());
        // Kind 1 goes on by itself, but only from progress 0, so a cycle under way is not started
        // over.
        if (role.autoWorkKind == 1 && role.workProgress == 0) role.StartAutoWorkCycle(1);
        return;
    }
    switch (work.activity) {
        case 1: notices::Notice("好硬的木头,手都长水泡了..."_gbk, 0); break;
        case 2: notices::Notice("鱼都不吃饵,等到快睡着..."_gbk, 0); break;
        case 3: notices::Notice("好难挖,手都长水泡了..."_gbk, 0); break;
        case 4: {
            auto* cursor = find<Tzor_Cursor>();
            // With workKind 4 only the notice appears. Otherwise the automatic work is moved on as
            // well: item 44201 goes through ContinueOrStopAutoWork, any other item starts cycle 1.
            if (cursor && cursor->workKind == 4) {
                notices::Notice("采集种子失败"_gbk, 0);
            } else {
                notices::Notice("耕种失败"_gbk, 0);
                if (item == 44201) role.ContinueOrStopAutoWork(true);
                else role.StartAutoWorkCycle(1);
            }
            break;
        }
        // The assistant panel of this client composes nothing, so it keeps no failure count.
        default: notices::Notice("工作失败"_gbk, 0); break;
    }
    WmStoreSkill(role, skill, level, experience);
}

void HandleWorkAreas(const std::string& body) {
    auto& work = WmWork();
    ForEachEntry(body, 6, [&](std::string_view e) {
        const uint8_t kind = bytes::At(e, 0), area = bytes::At(e, 1);
        const int32_t value = bytes::GetI32(e, 2);
        // The state is stored in 16 bits: 65536 cut to that size would become 0, the value that
        // stops work.
        if (value < 0 || value > 65535) throw RangeError();
        WmCheckArea(kind, area);
        work.SetAreaState(kind, area, static_cast<uint16_t>(value));
        if (value != 0) return;
        StopPointerWork();
        work.StopWork();
        auto* role = find<Tzor_Role>();
        if (!role) return;
        if (role->autoWorkKind != 0) role->ContinueOrStopAutoWork(true);
        role->RelinkShortcutSlot(WmToolEntry());
    });
}

void HandleSowResult(const std::string& body) {
    bytes::Cursor in(body);
    const int32_t owner = in.I32();
    const uint8_t plot = in.U8();
    const uint16_t seed = in.U16();
    const uint8_t result = in.U8();
    in.Skip(4);
    in.Require();
    auto& work = WmWork();
    if (result == 1) {
        work.PlantSeed(owner, plot, seed);
        // The test for owner >= 0 keeps a negative owner from matching a negative OwnCharacterId.
        if (owner == OwnCharacterId() && owner >= 0) {
            if (auto* role = find<Tzor_Role>()) role->StartAutoWorkCycle(2);
            const auto* table = find<Tzor_ItemTable>();
            notices::Notice(CutGbk("种下"_gbk + (table ? table->NameOf(seed) : std::string()), 68), 0);
        }
    } else if (result == 3) {
        work.SetPlotFlag(owner, plot);
    } else {
        notices::Notice("播种失败!"_gbk, 0);
    }
}

void HandlePlotUse(const std::string& body) {
    auto& work = WmWork();
    ForEachEntry(body, 2, [&](std::string_view e) {
        // A pair naming no plot ends the message after the pairs before it.
        if (!TVosk_Work::ValidPlot(bytes::At(e, 0))) throw RangeError();
        work.SetPlotUsed(bytes::At(e, 0), bytes::At(e, 1));
    });
}

void HandlePlotStates(const std::string& body) {
    auto& work = WmWork();
    // The entries carry no plot number; their position gives it, the first being plot 1.
    int32_t plot = 0;
    ForEachEntry(body, 4, [&](std::string_view e) {
        if (++plot > TVosk_Work::PlotCount) throw RangeError();  // a 21st entry names no plot
        work.SetPlotState(plot, bytes::At(e, 0), bytes::At(e, 3), bytes::GetU16(e, 1));
    });
}

// Each group is a kind, a number n and n pairs of area and value: the bytes 1, 1, 2, 5 set area 2
// of kind 1 to 5. A 0 here is only stored and stops no work, unlike in HandleWorkAreas.
void HandleAreaStates(const std::string& body) {
    auto& work = WmWork();
    bytes::Cursor in(body);
    while (!in.AtEnd()) {
        const uint8_t kind = in.U8();
        const uint8_t n = in.U8();
        in.Require();
        for (uint8_t i = 0; i < n; ++i) {
            const uint8_t area = in.U8();
            const uint8_t value = in.U8();
            in.Require();
            WmCheckArea(kind, area);
            work.SetAreaState(kind, area, static_cast<uint16_t>(value));
        }
    }
}
