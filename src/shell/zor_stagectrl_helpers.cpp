/*
 * Keeps the positions of the game screen's two money buttons in a file for each character, tracks
 * the reigning champion, and answers two id questions for other views. Loading and saving go
 * through one pair of record functions, and the button array's index is the only link between a
 * record and its button. A champion message rewrites the whole record and then lets the statue
 * look follow it. The other managers are looked up anew on each call.
 */
#include "shell/zor_stagectrl_helpers.h"

#include <algorithm>

#include "account/topup_forms.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/global.h"
#include "net/netcommon.h"
#include "net/zor_comm.h"
#include "platform/files.h"
#include "player/zor_role.h"
#include "base/settings.h"
#include "features/events/stage_events.h"
#include "shell/zor_stagectrl.h"
#include "trade/windows/mall_store.h"
#include "ui/zor_button.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_npc.h"


// ---- the money-button file ----

std::string WriteMoneyButtonRecords(const std::vector<MoneyButtonRecord>& records) {
    std::string out;
    for (auto [x, y] : records) {
        bytes::PutI32(out, x);
        bytes::PutI32(out, y);
    }
    return out;
}

std::vector<MoneyButtonRecord> ReadMoneyButtonRecords(std::string_view file, size_t limit) {
    std::vector<MoneyButtonRecord> records;
    // A 20-byte file gives two records and its last 4 bytes are ignored.
    for (bytes::Cursor c(file); c.Remaining() >= 8 && records.size() < limit;) {
        // Read into its own variable first: two reads inside one argument list have no fixed
        // order, so left and top could change places.
        const int32_t x = c.I32();
        records.emplace_back(x, c.I32());
    }
    return records;
}

// ---- the champion record ----

Tzor_RankUnion::~Tzor_RankUnion() { forget<Tzor_RankUnion>(this); }

void Tzor_RankUnion::ReadMessage(std::string_view body) {
    TNetCommon_Read r;
    r.SetBuffer(std::string(body), 1);
    orgId = r.ReadInt();
    // Cleared before the conditional reads, so a message with orgId 0 or below leaves nothing of
    // the former champion behind.
    championId = 0;
    statueKind = 0;
    championName.clear();
    orgName.clear();
    if (orgId > 0) {
        championId = r.ReadInt();
        statueKind = r.ReadByte();
        championName = r.ReadString().substr(0, ChampionNameMax);
        if (championId != 0) {
            if (Tzor_OrgManager* orgs = find<Tzor_OrgManager>())
                if (Tzor_Organization* org = orgs->GetOrg(orgs->IndexOfId(static_cast<uint16_t>(orgId & 0xFFFF))))
                    orgName = org->name;
        }
    }
    UpdateChampionStatue();
}

namespace {
// The champion statues are the banner NPCs numbered 37 of the scene; none when no scene holds NPCs.
void SetStatueLook(int32_t look) {
    if (auto* npcs = find<Tzor_NPCManager>()) npcs->SetBannerFigure(37, static_cast<uint16_t>(look));
}
}  // namespace

void Tzor_RankUnion::UpdateChampionStatue() {
    int32_t look = 0;
    if (statueKind == 2) look = StatueLookKind2;
    else if (statueKind == 1) look = StatueLookKind1;
    // Kind 1 sets 41387 and remembers it. A following kind 0 sets 41378 once and forgets the look,
    // and further kind 0 messages leave the statues alone.
    if (look != 0) {
        statueLook = look;
        SetStatueLook(look);
    } else if (statueLook != 0) {
        statueLook = 0;
        SetStatueLook(PlainStatueLook);
    }
}

// ---- the controller's helpers ----

bool Tzor_StageCtrl::IsTitleHidden(int32_t playerId) const {
    const auto* events = find<StageEvents>();
    if (!events) return false;
    // The clamp keeps the search inside the array whatever count is stored; a count of 0 or below
    // searches nothing.
    const auto used = events->IdList.begin() + std::clamp<ptrdiff_t>(events->IdCount, 0, StageEvents::IdListCapacity);
    return std::find(events->IdList.begin(), used, playerId) != used;
}

bool Tzor_StageCtrl::IsListedGmId(int32_t characterId) const {
    const Tzor_Role* role = find<Tzor_Role>();
    if (!role || !role->gameMaster) return false;
    return TheGameMasterIds().debug.Holds(characterId == 0 ? ownCharacterId : characterId);
}

void Tzor_StageCtrl::MoneyButtonClick(int32_t tag) {
    if (tag == 0) OpenItemMall();
    else if (tag == 1) OpenMonthCardWindow();
}

std::filesystem::path Tzor_StageCtrl::MoneyButtonFile() const {
    return dataRoot / "prlfile" / ("MoneyBtn" + std::to_string(ownCharacterId) + ".prl");
}

void Tzor_StageCtrl::SaveMoneyButtonPositions() {
    std::vector<MoneyButtonRecord> records;
    // A missing button still writes a 0,0 record, so that the next one keeps its place.
    for (const Tzor_DragButton* b : moneyButtons) records.emplace_back(b ? b->left : 0, b ? b->top : 0);
    std::string error;
    if (!platform::WriteWholeFile(MoneyButtonFile(), WriteMoneyButtonRecords(records), &error)) throw InOutError(error);
}

void Tzor_StageCtrl::LoadMoneyButtonPositions() {
    std::string bytes;
    if (!platform::ReadWholeFile(MoneyButtonFile(), bytes)) {
        SaveMoneyButtonPositions();
        return;
    }
    // The limit keeps the index below inside moneyButtons. With a shorter file the remaining
    // buttons stay where they are.
    const auto records = ReadMoneyButtonRecords(bytes, moneyButtons.size());
    for (size_t i = 0; i < records.size(); ++i)
        if (Tzor_DragButton* b = moneyButtons[i]) {
            b->left = records[i].first;
            b->top = records[i].second;
        }
}

void Tzor_StageCtrl::FreeMoneyButtons() {
    for (Tzor_DragButton*& b : moneyButtons) {
        if (!b) continue;
        // Unregistered before the delete, while the pointer is still valid. Nulling the slot
        // afterwards makes a second call harmless.
        if (auto* windows = find<Tzor_MenuHandler>()) windows->RemoveForm(b);
        delete b;
        b = nullptr;
    }
}

