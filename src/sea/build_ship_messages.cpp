// The construction messages: 186 sub-codes 1..13 and 40 in, the hire answer (156/3) out, and the life of
// the building scene from entering (sub-code 4) to leaving with reset or release.
#include <utility>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "sea/build_ship.h"
#include "media/zor_graph.h"
#include "player/zor_items.h"
#include "player/zor_role.h"
#include "world/zor_man.h"
#include "world/zor_scene.h"

namespace {

// Life skills 1..11 by number (index number - 1).
const std::string& ShipyardLifeSkillName(int32_t number) {
    // The table is built on the first call and the function returns references into static
    // storage, so a result stays valid. Number 1 reads index 0, number 11 reads index 10, and a
    // number outside that range gets the static empty name.
    static const std::array<std::string, 11> names = {"伐木"_gbk, "工匠"_gbk, "织布"_gbk, "裁缝"_gbk,
                                                      "猎人"_gbk, "采矿"_gbk, "打铁"_gbk, "铸剑"_gbk,
                                                      "农夫"_gbk, "捕鱼"_gbk, "厨师"_gbk};
    static const std::string none;
    return number >= 1 && number <= 11 ? names[static_cast<size_t>(number - 1)] : none;
}

// Gives an empty name when the player manager is missing or the id is not in it, so callers that
// need a real name test ShipyardPlayerKnown first.
std::string ShipyardPlayerName(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    if (!players) return {};
    const Tzor_Player* p = players->GetPlayer(players->IndexOfId(id));
    return p ? CutGbkWhole(p->name, 16) : std::string();
}

bool ShipyardPlayerKnown(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    return players && players->GetPlayer(players->IndexOfId(id)) != nullptr;
}

// Ids are never negative; berths and offer tags lie in 0..127; places in their tables.
int32_t ShipyardCheckedId(int32_t id) {
    // The wire value is read as signed, so an id with its top bit set arrives negative and is
    // refused here.
    if (id < 0) throw RangeError();
    return id;
}
// The byte is signed: 127 passes, while 0x80 reads as -128 and throws.
int8_t ShipyardCheckedTag(int8_t tag) {
    if (tag < 0) throw RangeError();
    return tag;
}
// Places count from 1, which lets callers index their arrays with place - 1. Zero passes only
// where the caller allows it, as in a discard, where it means the stock and not a slot on the
// ship.
uint8_t ShipyardCheckedPlace(uint8_t place, int32_t last, bool zeroAllowed = false) {
    if ((place == 0 && !zeroAllowed) || place > last) throw RangeError();
    return place;
}

// Does nothing while no scene control exists.
void ShipyardSetSceneKind(uint8_t kind) {
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->sceneKind = kind;
}

void ShipyardResizeScenePictures() {
    SceneFramePic.SetSize(800, 600);
    LightMapPic.SetSize(800, 600);
}

}  // namespace

// The cases with fixed fields read them all and call Require before they touch the model.
// Sub-codes 4, 5 and 6 hand the unread rest to their own readers, and an unknown sub-code is
// ignored.
void TDask_BuildShip::HandleMessage(std::string_view body) {
    bytes::Cursor c(body);
    const uint8_t sub = c.U8();
    c.Require();
    switch (sub) {
        case 1: {
            const uint8_t result = c.U8();
            c.Require();
            if (result != 1) return;
            const int32_t pending = PendingShipValue();
            // Checked before the narrowing to one byte below: 256 would otherwise turn into ship
            // type 0.
            if (pending < 0 || pending > 255) throw RangeError();
            captainId = OwnId();
            shipType = static_cast<uint8_t>(pending);
            // The pending value is used up once; a result other than 1 returns earlier and leaves
            // it in place.
            PendingShipValue() = 0;
            PayShipType(shipType);
            return;
        }
        case 2: {
            const int32_t hirer = ShipyardCheckedId(c.I32());
            const uint8_t partId = c.U8();
            const uint32_t price = c.U32();
            // The two reads are separate declarators, so they run left to right: the berth byte
            // comes first, then the tag.
            const int8_t berthNumber = c.I8(), tag = c.I8();
            c.Require();
            return HireOffer(hirer, partId, price, ShipyardCheckedTag(berthNumber), ShipyardCheckedTag(tag));
        }
        case 3: {
            const uint8_t answer = c.U8();
            const int32_t id = ShipyardCheckedId(c.I32());
            c.Require();
            // Uses the answer codes that AnswerHireOffer sends: 2 is a refusal, 3 a lack of
            // materials or skill. Other codes, 1 included, show no notice.
            if ((answer != 2 && answer != 3) || !ShipyardPlayerKnown(id)) return;
            notices::Notice(ShipyardPlayerName(id) + (answer == 2 ? "不答应"_gbk : "条件不足"_gbk));
            return;
        }
        case 4: return EnterScene(c.Rest());
        case 5:
            ReadWorkers(c.Rest());
            LoadWorkerPartPictures();
            return;
        case 6:
            // A second list replaces the first instead of landing on top of it.
            stock = {};
            // The selection refers to a place in the old list, so it is dropped together with it.
            selectedPlace = {};
            selectedColumn = 0;
            return ReadStock(c.Rest());
        case 7: {
            const int32_t id = ShipyardCheckedId(c.I32());
            const uint8_t place = ShipyardCheckedPlace(c.U8(), WorkerPlaces);
            const uint8_t partId = c.U8();
            c.Require();
            // Places start at 1 and the arrays at 0: place 1 uses index 0.
            const auto i = static_cast<size_t>(place - 1);
            FillWorker(place, id, partId);
            stage[i] = 0;
            frame[i] = 0;
            stageTick[i] = 0;
            frameTick[i] = 0;
            jobReported[i] = false;
            // Must follow FillWorker, because the picture name is read from the worker's record.
            LoadPicture(workerPartPictures[i], Worker(place).pictureName);
            // Only the captain and the worker who does the job get a progress bar.
            if (IsCaptain() || id == OwnId()) shipyardwin::StartJobBar(place);
            return;
        }
        case 8: {
            const int32_t id = ShipyardCheckedId(c.I32());
            const uint8_t place = ShipyardCheckedPlace(c.U8(), WorkerPlaces);
            c.Require();
            // The bar is freed while the panel is still there; LeaveWithReset closes it. When the
            // id is our own we leave the scene, otherwise just that worker's place is emptied.
            shipyardwin::FreeJobBar(place);
            if (id == OwnId()) return LeaveWithReset();
            return ClearWorker(place);
        }
        case 9: {
            const int32_t id = ShipyardCheckedId(c.I32());
            const uint8_t place = ShipyardCheckedPlace(c.U8(), WorkerPlaces);
            const uint8_t value = c.U8();
            c.Require();
            return PartFinished(id, place, value);
        }
        case 10: {
            const uint32_t amount = c.U32();
            const uint8_t place = ShipyardCheckedPlace(c.U8(), ShipPlaces, true);
            const uint8_t id = c.U8(), value = c.U8();
            c.Require();
            return Discarded(amount, place, id, value);
        }
        case 11: {
            const uint8_t place = ShipyardCheckedPlace(c.U8(), ShipPlaces);
            const uint8_t id = c.U8(), value = c.U8();
            c.Require();
            return Installed(place, id, value);
        }
        case 12:
            if (!IsCaptain()) LeaveWithRelease();  // the model is gone after this
            return;
        case 13: {
            const uint8_t result = c.U8();
            c.Require();
            // The notice is built from shipName before LeaveWithRelease destroys the model that
            // owns the string.
            if (result == 1) notices::Notice("恭喜你建造「"_gbk + shipName + "」号，大功告成"_gbk);
            else notices::Notice("建造「"_gbk + shipName + "」号，尚未完成，加油！"_gbk);
            return LeaveWithRelease();
        }
        case 40: {
            const uint8_t place = ShipyardCheckedPlace(c.U8(), ShipPlaces);
            const uint8_t result = c.U8();
            c.Require();
            // On success the slot is emptied before its picture is reloaded, and the part in hand
            // goes back through ReturnHeldPart.
            if (result == 1) {
                ClearSlot(place);
                LoadSlotPicture(place);
                if (heldFlag) ReturnHeldPart();
            } else if (result == 2) {
                notices::Notice("仓库已满"_gbk);
                // The part stays on the ship: a copy kept in hand would come back as a second part with
                // the next confirmation.
                heldFlag = false;
            }
            return;
        }
        default: return;
    }
}

void TDask_BuildShip::HireOffer(int32_t hirer, uint8_t partId, uint32_t price, int8_t berthNumber, int8_t tag) {
    if (!ShipyardPlayerKnown(hirer)) return;
    // The three values are kept in the model because AnswerHireOffer sends them back later; the
    // dialog itself carries only the part id.
    captainId = hirer;
    berth = berthNumber;
    offerTag = tag;
    const std::string prompt = ShipyardPlayerName(hirer) + "愿意出价 "_gbk + std::to_string(price) + "元"_gbk +
                               "聘雇你帮他制造"_gbk + PartName(partId) + "，你是否答应？"_gbk;
    // The callback looks the model up again and does not capture it, since the model may be
    // destroyed while the question is still open.
    shipyardwin::AskWithId(partId, prompt, [](bool ok, int32_t id) {
        if (auto* model = find<TDask_BuildShip>()) model->AnswerHireOffer(ok, static_cast<uint8_t>(id));
    });
}

// Answer 1 accepts, 2 declines, 3 says the player agreed but failed the check. The check runs only
// after a yes, so its shortage notice never follows a refusal. The payload is 7 bytes: a 4-byte
// captain id, then berth, answer and tag.
void TDask_BuildShip::AnswerHireOffer(bool accepted, uint8_t partId) {
    uint8_t answer = 2;
    if (accepted) answer = CheckMaterialsAndSkills(partId) ? 1 : 3;
    std::string payload;
    bytes::PutU32(payload, static_cast<uint32_t>(captainId));
    payload += static_cast<char>(berth);
    payload += static_cast<char>(answer);
    payload += static_cast<char>(offerTag);
    SendCommand(3, payload);
    // Back to -1, the value EnterScene tests to see whether a captain is already known.
    if (answer != 1) captainId = -1;
}

// Stops at the first shortage, so at most one notice appears. A part without a record passes,
// while a missing role fails.
bool TDask_BuildShip::CheckMaterialsAndSkills(uint8_t partId) {
    const ShipItemRecord* item = ShipItem(partId);
    if (!item) return true;
    const auto* role = find<Tzor_Role>();
    if (!role) return false;
    for (const auto& m : item->materials) {
        // Item 0 marks an unused entry; it is skipped, and the entries after it are still checked.
        if (m.item == 0 || role->CompareItemCount(m.item, 0, m.count)) continue;
        const auto* table = find<Tzor_ItemTable>();
        notices::Notice((table ? table->NameOf(m.item) : std::string()) + "原料不够"_gbk);
        return false;
    }
    for (const auto& s : item->skills) {
        // A skill number outside the eleven life skills cannot be checked here; the server judges it.
        if (s.skill == 0 || s.skill > 11) continue;
        // Skill 1 is stored at index 0; the range test above keeps this index within 0..10.
        const int32_t level = role->lifeSkillTier1[s.skill - 1u];
        if (level >= s.level) continue;
        notices::Notice(ShipyardLifeSkillName(s.skill) + "技能不足"_gbk);
        return false;
    }
    return true;
}

void TDask_BuildShip::EnterScene(std::string_view rest) {
    bytes::Cursor c(rest);
    const int8_t berthNumber = ShipyardCheckedTag(c.I8());
    const uint8_t type = c.U8();
    const std::string_view name = c.Text8();
    c.Require();
    // Only kinds 1..6 have a place table to build on.
    if (type < 1 || type > 6) throw RangeError();
    berth = berthNumber;
    shipType = type;
    shipName = CutGbkWhole(name, 16);
    // With no captain set by a hire offer, the pending value is taken as the captain's id.
    // Sub-code 1 reads the same variable as a ship type, so each reader clears it after use.
    if (captainId == -1) {
        captainId = PendingShipValue();
        PendingShipValue() = 0;
    }
    LoadPictures();
    EnterBuildMode();
    ReadInstalledParts(c.Rest());
}

void TDask_BuildShip::PartFinished(int32_t id, int32_t place, uint8_t value) {
    const auto i = static_cast<size_t>(place - 1);
    shipyardwin::FreeJobBar(static_cast<uint8_t>(place));
    jobReported[i] = false;
    // Copied now, because ClearWorker empties the record before the function ends.
    const uint8_t partId = static_cast<uint8_t>(Worker(place).partId);
    // A hired worker pays the materials and leaves the scene. Those who stay record the finished
    // part, and the captain pays materials only for a part made with his own hands.
    if (id != captainId && id == OwnId()) {
        TakeMaterials(partId);
        return LeaveWithReset();
    }
    AddMadePart(place, value);
    if (id == OwnId()) TakeMaterials(partId);
    ClearWorker(place);
    // The place is free again, for the captain's own next part too.
    if (ownWorkerPlace == place) ownWorkerPlace = 0;
}

void TDask_BuildShip::Discarded(uint32_t amount, int32_t place, uint8_t id, uint8_t value) {
    if (IsCaptain()) {
        if (const auto* role = find<Tzor_Role>()) {
            // Added in 64 bits: 4,000,000,000 + 1,000,000,000 gives 5,000,000,000 and does not
            // wrap. A sum at or above RefundCeiling is not cut down to it; the captain's money
            // then stays unchanged.
            const int64_t money = static_cast<int64_t>(role->Money()) + amount;
            if (money < RefundCeiling) SetCaptainMoney(money);
        }
    }
    // Place 0 means the part lay in the stock, where it is looked up by id and value; page 0 from
    // the search means no such part.
    if (place != 0) {
        ClearSlot(place);
        LoadSlotPicture(place);
    } else if (const auto [page, at] = FindStockPart(id, value); page != 0) {
        RemoveStockPart(page, at);
    }
    notices::Notice("船长已成功丢弃"_gbk + PartName(id));
}

void TDask_BuildShip::Installed(int32_t place, uint8_t id, uint8_t value) {
    if (const auto [page, at] = FindStockPart(id, value); page != 0) RemoveStockPart(page, at);
    if (heldFlag) ReturnHeldPart();
    // The record is filled completely before AfterInstall is called for the place.
    ShipPartRecord& r = Ship(place);
    r.partId = id;
    r.value = value;
    r.partName = PartName(id);
    r.pictureName = PictureNameOf(id);
    r.filled = 1;
    AfterInstall(place);
    dragState = 0;
}

void TDask_BuildShip::EnterBuildMode() {
    strip1Start = 13;
    strip2Start = 28;
    firstVisiblePage = 1;
    // A scene kind other than 0 also keeps TDask_Boat::Draw from drawing ships.
    ShipyardSetSceneKind(5);
    ShipyardResizeScenePictures();
    sceneActive = true;
    shipyardwin::ShowControlPanel(false);
    shipyardwin::OpenPanel();
}

// Unlike LeaveWithRelease, this keeps the model alive with its parts reset, so a worker can take
// another offer.
void TDask_BuildShip::LeaveWithReset() {
    ResetParts();
    shipyardwin::ClosePanel();
    ShipyardSetSceneKind(1);
    shipyardwin::ShowControlPanel(true);
}

void TDask_BuildShip::LeaveWithRelease() {
    shipyardwin::ClosePanel();
    ShipyardResizeScenePictures();
    ShipyardSetSceneKind(1);
    shipyardwin::ShowControlPanel(true);
    // Destroys the model only if it is the registered one. This has to stay the last statement,
    // and callers must not touch a member afterwards.
    if (find<TDask_BuildShip>() == this) destroy<TDask_BuildShip>();  // this model ends here
}
