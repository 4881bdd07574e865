// Remembered points, famous-place casts and the teleport moves of the practice server.
#include "devserver/practice_teleport.h"

#include "base/bytes.h"
#include "devserver/practice_conference.h"
#include "devserver/practice_world.h"

namespace {

constexpr uint16_t PtFarMap = 2000;
constexpr uint8_t PtCastAction = 2;  // shown with the near release, answered by the client's 153/33

std::string PtMessage(uint8_t type, uint8_t sub) { return std::string{static_cast<char>(type), static_cast<char>(sub)}; }

// Lists the messages already in the outcome, so it must be called after they are added.
void PtLog(PracticeTeleportOutcome& a, const std::string& what, std::string_view read) {
    a.log = what + ", read " + PracticeHexBytes(read);
    for (const std::string& m : a.toSpeaker) a.log += " | to the caster: " + PracticeHexBytes(m);
    for (const std::string& m : a.toOthers) a.log += " | to the others: " + PracticeHexBytes(m);
}

}  // namespace

// Works as two steps tied by the player's id: a cast stores its destination, and a release takes
// it out and hands it back as the move. The outcome's move is set by a release alone; the other
// requests leave the player in place.
PracticeTeleportOutcome PracticeTeleports::Answer(int32_t id, uint16_t scene, uint16_t x, uint16_t y,
                                                  std::string_view message) {
    PracticeTeleportOutcome a;
    if (message.size() < 2 || static_cast<uint8_t>(message[0]) != 153) return a;
    const uint8_t sub = static_cast<uint8_t>(message[1]);
    const PracticeWorld& world = ThePracticeWorld();
    switch (sub) {
        case 31: {
            remembered_[id] = {scene, x, y};
            a.toSpeaker.push_back(PtMessage(185, 31) + '\x01');
            PtLog(a, "teleport point remembered on map " + std::to_string(scene), message);
            return a;
        }
        case 32: {
            // The starting point is written at first need and then kept, so a player who has not
            // sent 31 gets map 2000 with the world's x and y.
            if (!remembered_.count(id)) remembered_[id] = {PtFarMap, world.x, world.y};
            const PracticeTeleportMove& p = remembered_[id];
            std::string m = PtMessage(185, 32);
            bytes::PutU16(m, p.map);
            bytes::PutU16(m, p.x);
            bytes::PutU16(m, p.y);
            a.toSpeaker.push_back(m);
            PtLog(a, "remembered point offered", message);
            return a;
        }
        case 34: {
            // The kind is the third byte, so a two-byte cast is turned away before that byte is
            // read.
            if (message.size() < 3) {
                a.log = "teleport cast cut short: " + PracticeHexBytes(message);
                return a;
            }
            const uint8_t value = static_cast<uint8_t>(message[2]);
            if (value == 2) {
                if (!remembered_.count(id)) remembered_[id] = {PtFarMap, world.x, world.y};
                // A copy: remembering another point between the cast and the release does not
                // change where this cast goes. A second cast does, as it replaces the entry.
                casting_[id] = remembered_[id];
            } else if (value == 1 || value == 3) {
                // From map 2000 the cast goes to 1000, from any other map to 2000, with the
                // world's x and y either way.
                casting_[id] = {scene == PtFarMap ? uint16_t{1000} : PtFarMap, world.x, world.y};
            } else {
                a.log = "teleport cast of unknown kind " + std::to_string(value) + ": " + PracticeHexBytes(message);
                return a;
            }
            std::string m = PtMessage(185, 33);
            bytes::PutU32(m, static_cast<uint32_t>(id));
            bytes::PutU8(m, PtCastAction);
            a.toSpeaker.push_back(m);
            a.toOthers.push_back(m);
            PtLog(a, "teleport cast to map " + std::to_string(casting_[id].map), message);
            return a;
        }
        case 30:
        case 33: {
            const auto at = casting_.find(id);
            // A cast is good for one release: the entry is erased below, so a repeated 30 or 33
            // ends here with only a log line.
            if (at == casting_.end()) {
                a.log = "teleport release without a cast: " + PracticeHexBytes(message);
                return a;
            }
            // Copied before the erase, which destroys the element the iterator points to.
            const PracticeTeleportMove to = at->second;
            casting_.erase(at);
            std::string entry(1, char(8));
            bytes::PutU16(entry, to.map);
            bytes::PutU16(entry, to.x);
            bytes::PutU16(entry, to.y);
            bytes::PutU8(entry, 4);
            a.toSpeaker.push_back(entry);
            a.toSpeaker.push_back(std::string(1, char(49)));
            // The players it leaves behind see it go (5: id, reason 0).
            std::string gone(1, char(5));
            bytes::PutU32(gone, static_cast<uint32_t>(id));
            bytes::PutU8(gone, 0);
            a.toOthers.push_back(gone);
            // The caller learns the new place from here; this class does not track where the
            // player stands.
            a.move = to;
            PtLog(a, "teleported to map " + std::to_string(to.map), message);
            return a;
        }
        default: return a;
    }
}
