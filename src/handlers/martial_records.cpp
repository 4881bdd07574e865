/*
 * Unpacks two lists of fixed-size entries that follow a sub-code byte. Art records go as raw bytes
 * to a record window, which is created on first use and refilled after that. Practice caps are
 * decoded here, straight into the table of an open practice window.
 */
#include "handlers/martial_records.h"

#include <string_view>

#include "artwin/dask_recordwugon.h"
#include "artwin/rald_drillwugon.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "ui/zor_menuhandler.h"

namespace {
constexpr size_t RecordEntryBytes = 4, CapEntryBytes = 8;
}

void HandleArtRecord(const std::string& body) {
    // An empty body is handled apart because substr(1) on it would throw.
    const std::string_view entries = std::string_view(body).substr(body.empty() ? 0 : 1);
    if (entries.size() < RecordEntryBytes) return notices::Notice("目前没有任何武功记录"_gbk);
    TDask_RecordWugon* w = find<TDask_RecordWugon>();
    if (!w) {
        w = new TDask_RecordWugon;
        adopt<TDask_RecordWugon>(w);
        if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(w);
    }
    w->Fill(entries);
}

void HandlePracticeCaps(const std::string& body) {
    const std::string_view entries = std::string_view(body).substr(body.empty() ? 0 : 1);
    // The open practice-point window keeps the caps; nothing is kept without it.
    auto* drill = find<Trald_DrillWugon>();
    int32_t slot = 0;
    for (size_t at = 0; at < entries.size(); at += CapEntryBytes, ++slot) {
        // A 51st entry, a cut entry or a negative value limit ends the message; the entries before stand.
        if (slot >= PracticeCapSlots || entries.size() - at < CapEntryBytes) throw RangeError();
        // Read and checked before the slot is touched, so a refused entry never leaves a slot half
        // written.
        const int32_t valueCap = bytes::GetI32(entries, at + 4);
        if (valueCap < 0) throw RangeError();
        // Without a window or a matching slot the entry is skipped, but the loop goes on checking
        // the rest of the message.
        if (!drill || static_cast<size_t>(slot) >= drill->caps.size()) continue;
        drill::CapEntry& e = drill->caps[static_cast<size_t>(slot)];
        e.art = bytes::GetU16(entries, at);
        e.levelCap = bytes::GetU16(entries, at + 2);
        e.valueCap = valueCap;
    }
}
