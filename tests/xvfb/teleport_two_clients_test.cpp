// Two players on the practice server, the watcher in a real window: the second player casts a teleport to
// its remembered point with the requests the 乾坤诀 list sends (ask for the point, cast to it). The window
// shows the caster in its casting action with the casting picture loaded, and once the caster's release
// moves it away, the caster leaves the watcher's map.
#include "xvfb_two_clients.h"

#include <memory>

#include "base/bytes.h"
#include "world/zor_manmanager.h"

namespace {

const Tzor_Man* TtcMan(int32_t id) {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->FindMan(id) : nullptr;
}

// 185/33 of the practice server: the cast shown for that character.
bool TtcCastFor(const roadpeer::SecondPlayer& p, int32_t id) {
    for (const std::string& m : p.OfType(185))
        if (m.size() == 6 && static_cast<uint8_t>(m[0]) == 33 && bytes::GetI32(m, 1) == id) return true;
    return false;
}

struct TeleportTwoClients : XvfbTwoClients {};

TEST_F(TeleportTwoClients, TheWatcherSeesTheCastAndTheCasterLeavesItsMap) {
    maxFrames = 6000;
    InGame();
    SecondLogsIn();
    // The list's memorised-point line asks for the point, and its confirmation casts to it (value 2).
    Do("the caster asks for its memorised point", [this] { second.link.QueueMessage(roadpeer::Raw({153, 32, 0})); });
    Then("the point offered", [this] {
        for (const std::string& m : second.OfType(185))
            if (!m.empty() && static_cast<uint8_t>(m[0]) == 32) return true;
        return false;
    });
    Do("the caster casts to it", [this] { second.link.QueueMessage(roadpeer::Raw({153, 34, 2})); });
    Then("the caster's own cast answered", [this] { return TtcCastFor(second, second.ownId); });
    auto sawCasting = std::make_shared<bool>(false);
    Then("the watcher's window shows the casting", [this, sawCasting] {
        const Tzor_Man* caster = TtcMan(second.ownId);
        *sawCasting = caster && caster->action == Tzor_Man::Teleporting && caster->teleportFlag != 0 &&
                      caster->castingPicture != nullptr;
        return *sawCasting;
    });
    // A client sends its near release (33) once its release picture has played.
    Do("the caster's release", [this] { second.link.QueueMessage(roadpeer::Raw({153, 33, 0})); });
    Then("the caster moved by a scene entry", [this] { return !second.OfType(8).empty(); });
    Then("the caster gone from the watcher's map", [this] { return TtcMan(second.ownId) == nullptr; });
    EXPECT_EQ(Run(), 0);
    EXPECT_TRUE(*sawCasting);
}

}  // namespace
