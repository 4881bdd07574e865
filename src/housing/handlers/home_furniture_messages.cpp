#include "housing/handlers/home_furniture_messages.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "trade/windows/home_cabinet.h"
#include "housing/handlers/house_furnishing.h"
#include "housing/handlers/house_permits.h"
#include "housing/handlers/house_taxes.h"
#include "housing/rald_house_interior.h"
#include "player/zor_items.h"
#include "world/zor_man.h"

namespace {

// The result notices are cut to 78 bytes at a whole character.
constexpr size_t FurnitureNoticeBytes = 78;
constexpr uint8_t FirstModule = 1, LastModule = 120;

// A module number names one of the floor layout's 120 places: any other ends its message.
uint8_t HfModule(uint8_t module) {
    if (module < FirstModule || module > LastModule) throw RangeError();
    return module;
}
uint8_t HfModule(bytes::Cursor& in) {
    const uint8_t module = in.U8();
    in.Require();
    return HfModule(module);
}

std::string HfItemName(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    return table ? table->NameOf(item) : std::string();
}

void HfNotice(const std::string& text) { notices::Notice(CutGbkWhole(text, FurnitureNoticeBytes), 0); }

std::string HfPlayerName(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    if (!players) return {};
    const Tzor_Player* p = players->GetPlayer(players->IndexOfId(id));
    return p ? p->name : std::string();
}

void HfUseAnswer(bytes::Cursor& in) {
    const uint8_t piece = in.U8();
    const uint8_t result = in.U8();
    in.Require();
    if (result == 1) {
        CurrentFurniturePiece() = HfModule(piece);
        // The window is the one of the piece's kind (its low byte) in the floor the player stands on.
        const auto* building = find<TRALD_KBuildingNPC>();
        const int32_t kind = building ? (building->KindOf(piece) & 0xFF) : 0;
        switch (FurnitureUseOf(kind)) {
            case FurnitureUse::Cabinet: make<RALD_PlayerBoxHandle>(piece, kind); return;
            case FurnitureUse::Bookcase: make<RALD_PlayerBookHandle>(piece, kind); return;
            case FurnitureUse::None:
                LogInfo("187/5: piece " + std::to_string(piece) + " of kind " + std::to_string(kind) +
                        " is neither cabinet nor bookcase");
                return;
        }
    } else if (result == 2) {
        const int32_t user = in.I32();
        in.Require();
        notices::Notice(HfPlayerName(user) + "正在使用此家俱"_gbk, 0);
    } else if (result == 3) {
        notices::Notice("您无权使用此柜"_gbk, 0);
    }
}

void HfContents(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint8_t piece = HfModule(in);
    const std::string_view entries = std::string_view(body).substr(2);
    if (auto* box = find<RALD_PlayerBoxHandle>(); box && box->furniture == piece) return box->Fill(entries);
    if (auto* book = find<RALD_PlayerBookHandle>(); book && book->furniture == piece) return book->Fill(entries);
}

void HfStored(bytes::Cursor& in) {
    in.U8();
    const uint16_t item = in.U16();
    in.U16();
    in.Require();
    HfNotice("您已经成功存入"_gbk + HfItemName(item));
}

void HfWithdrawn(bytes::Cursor& in) {
    const uint8_t piece = HfModule(in);
    const uint16_t item = in.U16();
    const uint16_t value = in.U16();
    const uint8_t uses = in.U8();
    in.Require();
    if (auto* box = find<RALD_PlayerBoxHandle>(); box && box->furniture == piece) box->Withdrawn();
    else if (auto* book = find<RALD_PlayerBookHandle>(); book && book->furniture == piece) book->Withdrawn(item, value, uses);
    HfNotice("您已经成功提出"_gbk + HfItemName(item));
}

}  // namespace

uint8_t& CurrentFurniturePiece() {
    static uint8_t piece = 0;
    return piece;
}

void HandleHomeFurniture(const std::string& body) {
    if (body.empty()) throw RangeError();
    bytes::Cursor in(body);
    const uint8_t sub = in.U8();
    switch (sub) {
        case 1: return HandleFurnishingStart(body);
        case 2: return HandleFurnishingResult(body);
        case 3: return HandleHouseLayout(body);
        case 4: return HandleFurnitureStock(body);
        case 5: return HfUseAnswer(in);
        case 6: return HfContents(body);
        case 7: return HfStored(in);
        case 8: return HfWithdrawn(in);
        case 9: return HandleFurniturePermitList(body);
        case 10: return HandleFurniturePermitGranted(body);
        case 11: return HandleFurniturePermitRevoked(body);
        case 12: return HandleFurnitureOrganisationPermit(body);
        case 13: return HandleFurnitureOrganisationPermitRevoked(body);
        case 14: case 15: case 16: case 17: case 18: case 19: return HandleHousingReminder(body);
        case 20: return AnswerFurnitureProbe();
        default: return;
    }
}
