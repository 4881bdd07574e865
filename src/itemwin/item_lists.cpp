/*
 * Fills list windows with text lines and acts on the line chosen: tips, exchange components, coin
 * prizes, timed effects and light effects. Lines are padded by byte count to form columns, which
 * suits GBK text where a Chinese character takes two bytes. A choice comes back as a 1-based line
 * number, so whatever it needs must be stored while filling: the exchange list keeps its item in
 * userValue1, and the light list keeps its ids in a static array shared by FillLightEffectList and
 * LightEffectChosen. Filling must therefore come before choosing.
 */
#include "itemwin/item_lists.h"

#include <algorithm>
#include <cmath>

#include "account/dask_form.h"
#include "account/feature_choice_coins.h"
#include "account/zor_dialogs.h"
#include "world/flash_drawers.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "net/zor_comm.h"
#include "platform/files.h"
#include "player/effect_tables.h"
#include "player/sync_lists.h"
#include "player/zor_items.h"

namespace {

constexpr size_t IlComponentCount = 15;

std::string IlItemName(uint16_t item) {
    const Tzor_ItemTable* table = find<Tzor_ItemTable>();
    return table ? table->NameOf(item) : std::string();
}

// A length-prefixed field of `width` bytes: the length byte is cut to what the field holds.
std::string IlField(bytes::Cursor& in, size_t width) {
    // The whole width is consumed whatever the length byte says, which keeps the following fields
    // aligned. In a 6-byte field a length byte of 9 is cut to 5.
    const std::string_view field = in.Bytes(width);
    if (field.empty()) return {};
    const size_t n = std::min<size_t>(static_cast<uint8_t>(field[0]), width - 1);
    return std::string(field.substr(1, n));
}

}  // namespace

void ReadTips(std::vector<TipRecord>& tips, std::string_view file) {
    bytes::Cursor in(file);
    in.Skip(2);
    const size_t stated = in.U16();
    // The stated count is limited by the bytes present: a file that states 10 records but holds
    // three yields three, and an overstated count can't cause a huge allocation.
    const size_t count = std::min(stated, in.Remaining() / TipRecord::Bytes);
    tips.resize(count);
    for (TipRecord& t : tips) {
        t.number = IlField(in, 6);
        t.title = IlField(in, 41);
        t.text = IlField(in, 512);
    }
}

int32_t LoadTips(std::vector<TipRecord>& tips, const std::filesystem::path& dataRoot) {
    // The file is read only while the list is empty, so later calls just return the count. A
    // missing or unreadable file leaves the list empty, and the next call tries again.
    if (tips.empty())
        if (auto file = platform::ResolveExisting(dataRoot, "dat\\tip.dat")) {
            std::string data;
            if (platform::ReadWholeFile(*file, data)) ReadTips(tips, data);
        }
    return static_cast<int32_t>(tips.size());
}

std::string TipListLine(const TipRecord& tip) {
    std::string title = tip.title;
    // Short titles are filled to 35 bytes; longer ones stay uncut.
    if (title.size() < 35) title.append(35 - title.size(), ' ');
    return tip.number + "." + title;
}

void ShowItemExchangeList(TDask_Form& list, uint8_t showMode, uint16_t item) {
    // ItemExchangeChosen reads the item back from here, so it has to be set before a line can be
    // chosen.
    list.userValue1 = item;
    const Tzor_ItemTable* table = find<Tzor_ItemTable>();
    if (table) {
        const std::string& record = table->GetItemRecord(item);
        for (size_t i = 0; i < IlComponentCount; ++i) {
            const uint16_t part = bytes::GetU16(record, itemrec::Components + 2 * i);
            // The first zero part ends the list. Stopping rather than skipping keeps line n equal
            // to component n, which is the number sent when the line is chosen.
            if (part == 0) break;
            const uint8_t count = static_cast<uint8_t>(record[itemrec::ComponentCounts + i]);
            list.AddLine(IlItemName(part) + "x" + std::to_string(count));
        }
    }
    list.ShowList(showMode);
}

void ItemExchangeChosen(TDask_Form& list, int32_t line) {
    // The line goes out as one byte: a list longer than that names no component.
    if (line < 1 || line > 255) return;
    if (auto* sender = find<Tzor_MsgSender>())
        sender->SendExchangeChoice(static_cast<uint16_t>(list.userValue1), static_cast<uint8_t>(line));
}

void ShowCoinExchangeList(TDask_Form& list) {
    list.SetBounds(250, 80, 263, 312);
    list.backgroundName = "lote02";
    list.title = "娱乐币兑换"_gbk;
    list.subtitle = "奖品"_gbk + std::string(12, ' ') + "所需点数"_gbk;
    for (const ExchangeListEntry& e : ExchangeList()) {
        const std::string name = IlItemName(e.item);
        const std::string points = std::to_string(e.points);
        std::string line = name + points;
        // Spaces between name and points make the line as long as the subtitle, so the points end
        // under its right edge. The subtitle has 4 + 12 + 8 = 24 bytes; an 8-byte name with points
        // "500" gets 13 spaces. A line that is already longer is left unpadded, which also keeps
        // the unsigned subtraction from wrapping.
        if (list.subtitle.size() >= line.size()) line = name + std::string(list.subtitle.size() - line.size(), ' ') + points;
        list.AddLine(line);
    }
    // --- a prize chosen asks for the amount to exchange ---
    InstallCoinExchangeHandler(list);
    list.ShowList(TDask_Form::ScrollMode);
    list.SetRowHeight(21);
}

std::string TimedEffectLine(const std::string& name, int64_t remainingMs) {
    // The empty result tells AddTimedEffectLine to add nothing, so an effect with a longer name is
    // left out of the list.
    if (name.size() > 20) return {};
    std::string padded = name;
    if (padded.size() < 15) padded.append(16 - padded.size(), ' ');
    return padded + MsDurationText(remainingMs, false);
}

void AddTimedEffectLine(const std::string& name, int64_t remainingMs, TDask_Form& list) {
    const std::string line = TimedEffectLine(name, remainingMs);
    if (!line.empty()) list.AddLine(line);
}

const std::string& PillEffectName(size_t index) {
    static const std::string* const names[] = {&"杀气不减丹"_gbk, &"练功丹"_gbk, &"内力不减丹"_gbk};
    static const std::string none;
    return index < std::size(names) ? *names[index] : none;
}

void FillTimedEffectList(TDask_Form& list, const std::array<PillEffectRecord, 3>& pills, double now,
                         TEffectManager& effects) {
    for (size_t i = 0; i < pills.size(); ++i) {
        const PillEffectRecord& p = pills[i];
        // Times are in days, and 86,400 turns the difference into seconds.
        const double elapsed = (now - p.start) * 86'400.0;
        if (!p.active || !(elapsed < p.seconds)) continue;
        // With 1800 seconds in total and 600.4 elapsed, 1800 - 600 = 1200 seconds remain, passed
        // on as 1,200,000 ms. Widening to 64 bits first keeps the multiplication from overflowing.
        AddTimedEffectLine(PillEffectName(i), (int64_t(p.seconds) - std::llround(elapsed)) * 1000, list);
    }
    // Effect slots are numbered from 1 up to and including GetCount; slots with effect number 0
    // are skipped.
    for (int32_t i = 1; i <= effects.GetCount(); ++i) {
        const TEffectOperator* slot = effects.GetSlot(i);
        if (!slot || slot->GetEffectNumber() == 0) continue;
        const EffectTableRecord* record = slot->GetRecord();
        AddTimedEffectLine(record ? record->listName : std::string(), slot->CopyState().remainingMs, list);
    }
}

namespace {

// Ids of the light effects in the order of their lines, 0 where there is no line. One array serves
// the whole program, so it describes the list filled last.
std::array<int32_t, 3>& IlLightIds() {
    static std::array<int32_t, 3> ids{};
    return ids;
}

const FlashDefinition* IlLightDefinition(const TSingleFlashPicDraw& light) {
    const TSingleFlashPicMem* mem = light.GetPicMem();
    return light.HasPicture() && mem ? mem->definition : nullptr;
}

}  // namespace

void FillLightEffectList(TDask_Form& list, const std::array<TSingleFlashPicDraw, 3>& lights) {
    list.ClearLines();
    std::array<int32_t, 3>& ids = IlLightIds();
    // Clearing first keeps ids of an earlier, longer list from answering for lines that no longer
    // exist.
    ids = {};
    size_t next = 0;
    for (const TSingleFlashPicDraw& light : lights) {
        const FlashDefinition* d = IlLightDefinition(light);
        if (!d) continue;
        list.AddLine(d->displayName + "  " + light.GetRemainingText());
        ids[next++] = d->id;
    }
}

void LightEffectChosen(int32_t line, const std::array<TSingleFlashPicDraw, 3>& lights) {
    if (line < 1 || line > 3) return;
    const int32_t id = IlLightIds()[static_cast<size_t>(line - 1)];
    if (id == 0) return;
    // The light is searched by id because its position may differ from its line. If it has gone
    // since the list was filled, nothing matches and no question is asked.
    for (const TSingleFlashPicDraw& light : lights) {
        const FlashDefinition* d = IlLightDefinition(light);
        if (!d || d->id != id) continue;
        if (auto* ask = find<Tzor_OKCancelForm>())
            ask->AskWithId(id, "是否要删除光影["_gbk + d->displayName + "]", ConfirmDeleteLightEffect);
        return;
    }
}

void ConfirmDeleteLightEffect(bool ok, int32_t id) {
    if (!ok) return;
    // The id travels as 16 bits, so values outside 1 to 65535 are not sent; the list closes after
    // any confirmation.
    if (id > 0 && id <= 0xFFFF) TFlashPicManager::SendRemoval(static_cast<uint16_t>(id));
    if (auto* list = find<TDask_Form>()) list->Close();
}
