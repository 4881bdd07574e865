/*
 * Keeps the shark record in step with the server and passes race messages to the race room or the
 * running race. HandleSharkMessage writes the shared record first and then refreshes the shark
 * menu's texts if that window exists, so a menu opened later shows the same values. Race traffic
 * is split by whether a race object exists: room messages count without one, race messages with
 * one.
 */
#include "pets/handlers/shark_messages.h"

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "games/minigames/bolk_sharkrace.h"
#include "pets/windows/bolk_sharkmenu.h"
#include "pets/windows/bolk_sharkracemenu.h"
#include "pets/windows/bolk_sharkrecord.h"
#include "pets/windows/bolk_smallmenu.h"
#include "ui/form_instance.h"
#include "world/zor_scene.h"

namespace {

constexpr int32_t SharkRaceGame = 59;

// The race object, not the id the scene last ran: after a race ended the room works again.
bool RaceRunning() { return RunningSharkRace() != nullptr; }

// 15 and 19: the training value, one of the daily counters and the free points.
void Training(uint8_t sub, const std::string& body) {
    // The body holds the training value as u16 at 1, the day's counter at 3 and the free points at
    // 4.
    const uint16_t value = bytes::GetU16(body, 1);
    const uint8_t counter = bytes::At(body, 3), points = bytes::At(body, 4);
    SharkRecord& s = TheSharkRecord();
    s.SetByte(sub == 15 ? SharkRecord::TrainedTodayAt : SharkRecord::PlayedTodayAt, counter);
    s.SetByte(SharkRecord::PointsAt, points);
    // The gain is measured against the old record, so SetTraining has to come after it: going from
    // 120 to 135 announces 15.
    if (value != s.Training())
        notices::Notice("训练度上升"_gbk + std::to_string(static_cast<uint16_t>(value - s.Training())));
    s.SetTraining(value);
    if (auto* menu = find<TBolk_SharkMenu>()) {
        menu->texts[TBolk_SharkMenu::Training] = std::to_string(value);
        menu->texts[TBolk_SharkMenu::Points] = std::to_string(points);
    }
}

void Satiety(uint8_t value) {
    TheSharkRecord().SetByte(SharkRecord::SatietyAt, value);
    if (auto* menu = find<TBolk_SharkMenu>()) menu->texts[TBolk_SharkMenu::Satiety] = std::to_string(value);
}

void RaceStart() {
    // A second start during a race must not start the game again or close the room.
    if (RaceRunning()) return;
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->StartMiniGame(SharkRaceGame);
    auto* room = find<TBolk_SharkRaceMenu>();
    if (!room) return;
    // The room and its table are both marked before Close runs, so that it already finds the
    // closing to be the server's.
    if (room->table) room->table->closedByServer = true;
    room->closedByServer = true;
    room->Close();
}

}  // namespace

bool IsSharkSubCode(uint8_t sub) { return (sub >= 14 && sub <= 40) || sub == 52; }

void HandleSharkMessage(const std::string& body) {
    const uint8_t sub = bytes::At(body, 0);
    SharkRecord& s = TheSharkRecord();
    switch (sub) {
        case 14:
            // An incomplete record is not taken.
            if (body.size() < 1 + SharkRecord::Bytes) return;
            s.Assign(std::string_view(body).substr(1, SharkRecord::Bytes));
            return;
        case 15:
        case 19: return Training(sub, body);
        case 16: return Satiety(bytes::At(body, 1));
        case 17:
        case 21:
            s.Clear();
            if (auto* menu = find<TBolk_SharkMenu>()) menu->Close();
            return;
        case 18: {
            const uint8_t satiety = bytes::At(body, 1);
            // The eight bytes after the satiety, 2 to 9 of the body, are stored unread.
            s.SetRaw(SharkRecord::Value18At, bytes::Slice(body, 2, 8));
            return Satiety(satiety);
        }
        case 20: return s.SetName(std::string_view(body).substr(1));
        case 22: {
            const std::string_view values = bytes::Slice(body, 1, 5);
            // The order of this table is the order of the bytes in the message: strength at 1,
            // speed at 2, and so on to the points at 5.
            const size_t at[] = {SharkRecord::StrengthAt, SharkRecord::SpeedAt, SharkRecord::StaminaAt,
                                 SharkRecord::BurstAt, SharkRecord::PointsAt};
            for (size_t i = 0; i < 5; ++i) s.SetByte(at[i], static_cast<uint8_t>(values[i]));
            if (auto* menu = find<TBolk_SharkMenu>()) menu->RefreshAttributes();
            return;
        }
        case 23: case 24: case 25: case 26: case 27: case 29: case 30: case 34: case 35:
            // While a race runs, the room's messages are dropped; otherwise the room window is
            // fetched and handles them.
            if (RaceRunning()) return;
            return FormInstance<TBolk_SharkRaceMenu>().HandleMessage(sub, body);
        case 28:
            // The start comes before the lookup below, so the race just made receives message 28
            // itself as its first one.
            RaceStart();
            [[fallthrough]];
        case 31: case 32: case 33: case 36: case 37:
            // Without a race (a start the host refused) they are dropped.
            if (TBolk_SharkRace* race = RunningSharkRace()) race->HandleMessage(sub, std::string_view(body).substr(1));
            return;
        case 38: case 39: case 40:
            // The answer names no item and relies on the menu's selection, so it counts while the
            // menu is shown.
            if (auto* menu = find<TBolk_SharkMenu>(); menu && menu->visible) menu->HandleItemResult(sub, body);
            return;
        case 52:
            // Three u16 values, at 1, 3 and 5.
            for (size_t i = 0; i < 3; ++i) s.after[i] = bytes::GetU16(body, 1 + 2 * i);
            return;
        default:
            return;
    }
}
