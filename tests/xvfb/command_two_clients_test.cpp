// Two players on the practice server, the first in a real window: commands carried from the command
// panel onto the shortcut row run from the row against the second player. A team is named through the
// panel, the invitation from the row reaches the second player and its answer forms the team on the
// first client; an emote from the row shows on the first client and reaches the second. Ctrl with the
// arrow keys turns the command and item pages, and the carried commands come back with their page.
#include "xvfb_two_clients.h"

#include <algorithm>
#include <memory>

#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "hud/zor_commandform.h"
#include "hud/zor_controlform.h"
#include "shell/zor_gameset.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_mapobject.h"

namespace {

constexpr int32_t TcPanelLeft = 150, TcPanelTop = 30;

int32_t TcCellX(int32_t column) { return TcPanelLeft + 85 + 40 * column + 18; }
int32_t TcCellY(int32_t row) { return TcPanelTop + 177 + 40 * row + 18; }
int32_t TcTabX(int32_t tab) { return TcPanelLeft + 33 + 50 * tab + 20; }
constexpr int32_t TcTabY = TcPanelTop + 153 + 10;
int32_t TcSlotX(int32_t slot) { return 190 + 42 * slot + 18; }
constexpr int32_t TcSlotY = 600 - 102 + 18;

bool TcSlotHolds(int32_t slot, int32_t command) {
    const auto* control = find<Tzor_ControlForm>();
    if (!control) return false;
    const auto& button = control->commandButtons[size_t(slot)];
    return !button.empty && button.commandCode == command;
}

const Tzor_Man* TcMan(int32_t id) {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->FindMan(id) : nullptr;
}

const Tzor_Party* TcOwnParty() {
    const auto* men = find<Tzor_ManManager>();
    auto* players = find<Tzor_PlayerManager>();
    auto* parties = find<Tzor_PartyManager>();
    if (!men || !players || !parties) return nullptr;
    const Tzor_Player* own = players->GetPlayer(players->IndexOfId(men->ownId));
    return own && own->partyId ? parties->FindParty(uint16_t(own->partyId)) : nullptr;
}

std::string TcId(int32_t id) {
    std::string s;
    bytes::PutI32(s, id);
    return s;
}

struct CommandTwoClients : XvfbTwoClients {
    int32_t first = 0;
    std::shared_ptr<std::pair<int32_t, int32_t>> onSecond = std::make_shared<std::pair<int32_t, int32_t>>();

    // Ctrl+4 shows the panel; a click turns to the team tab.
    void ShowTeamTab() {
        OpenByCtrlKey<Tzor_CommandForm>("the command panel", SDLK_4);
        Click("the team tab", TcTabX(2), TcTabY);
        Then("the team tab shown", [] { return the<Tzor_CommandForm>().currentTab == 2; });
    }

    // A right drag from a panel cell onto a shortcut slot.
    void CarryToSlot(const std::string& what, int32_t cx, int32_t cy, int32_t slot) {
        Drag(what, cx, cy, TcSlotX(slot), TcSlotY, SDL_BUTTON_RIGHT);
    }

    // The pointer goes over the second player's figure, as a player looks for it on the screen, and
    // clicks once the scene reports that figure under it.
    void ClickSecondPlayer(const std::string& what) {
        auto probe = std::make_shared<int32_t>(0);
        Then(what + ": point", [this, probe] {
            auto* windows = find<Tzor_MenuHandler>();
            const auto* object = windows ? dynamic_cast<const Tzor_MapObject*>(windows->UnderPointer()) : nullptr;
            if (*probe > 0 && object && object->kind == Tzor_MapObject::Kind::Character &&
                object->characterId == second.ownId)
                return true;
            const Tzor_Man* man = TcMan(second.ownId);
            const auto* map = find<Tzor_MapCtrl>();
            if (!man || !map) return false;
            const int32_t dy = -80 + (*probe)++ % 28 * 4;  // up the figure from its feet
            *onSecond = {man->x - map->viewX, man->y - map->viewY + dy};
            PushMove(onSecond->first, onSecond->second);
            return false;
        });
        Do(what + ": press", [this] { PushButton(true, onSecond->first, onSecond->second); });
        Do(what + ": release", [this] { PushButton(false, onSecond->first, onSecond->second); });
    }
};

TEST_F(CommandTwoClients, ATeamInvitationAndAnEmoteRunFromTheRowAndCtrlTurnsThePages) {
    maxFrames = 6000;
    InGame();
    Do("the second player logs in", [this] {
        first = the<Tzor_ManManager>().ownId;
        second.Start(server->Port());
        secondStarted = true;
    });
    Then("the second player on the scene", [this] { return second.ownId != 0 && TcMan(second.ownId); });
    // Both stand on the same spot at first: the first player walks aside so each can be pointed at (west:
    // the door into the hall lies east of the start).
    Click("walk aside", 400 - 160, 300);
    auto still = std::make_shared<std::pair<int32_t, int32_t>>(0, 0);
    Then("the walk ended aside", [this, still] {
        const Tzor_Man* own = TcMan(first);
        const Tzor_Man* other = TcMan(second.ownId);
        if (!own || !other || std::abs(own->x - other->x) < 50) return false;
        if (own->x != still->first) still->second = 0;
        still->first = own->x;
        return ++still->second > 10;
    });

    // The panel, the team tab, and the team is named through the shared text dialog.
    ShowTeamTab();
    Click("name a team", TcCellX(0), TcCellY(1));
    Then("the name asked", [] {
        auto* input = find<Tzor_TextInputForm>();
        return input && input->visible;
    });
    Do("type the name", [] { PushText("练习队"); });
    Do("enter", [] { PushKey(SDLK_RETURN); });
    Then("the team led by the first player", [this] {
        const Tzor_Party* party = TcOwnParty();
        return party && party->leaderId == first;
    });

    // The invitation and an emote carried onto the row (running a command put the panel away).
    ShowTeamTab();
    CarryToSlot("the invitation", TcCellX(1), TcCellY(1), 4);
    Then("slot 5 holds the invitation", [] { return TcSlotHolds(4, 2009); });
    Click("the emote tab", TcTabX(4), TcTabY);
    Then("the emote tab shown", [] { return the<Tzor_CommandForm>().currentTab == 4; });
    CarryToSlot("the emote", TcCellX(3), TcCellY(0), 5);  // "掌声鼓励"
    Then("slot 6 holds the emote", [] { return TcSlotHolds(5, 4003); });
    Click("close the panel", TcPanelLeft + 432 + 8, TcPanelTop + 70 + 8);
    Then("the panel closed", [] { return !the<Tzor_CommandForm>().visible; });

    // The invitation from the row reaches the second player; its answer forms the team.
    Click("the invitation slot", TcSlotX(4), TcSlotY);
    Then("the invitation waits for a player", [] { return the<Tzor_Cursor>().pickArmed; });
    ClickSecondPlayer("the second player");
    Then("the invitation reached the second player", [this] {
        const auto invitations = second.OfType(46);
        return !invitations.empty() && invitations.back() == TcId(first);
    });
    Do("the second player accepts", [this] { second.link.QueueMessage(roadpeer::Raw({45, 1}) + TcId(first)); });
    Then("the team has both players", [this] {
        const Tzor_Party* party = TcOwnParty();
        return party && party->leaderId == first &&
               std::find(party->members.begin(), party->members.end(), second.ownId) != party->members.end();
    });

    // The emote from the row: shown on the first player and told to the second.
    Click("the emote slot", TcSlotX(5), TcSlotY);
    Then("the emote waits for a target", [] { return the<Tzor_Cursor>().pickArmed && the<Tzor_Cursor>().mode == 7; });
    ClickSecondPlayer("the emote's target");
    Then("the first player shows the emote", [this] {
        const Tzor_Man* own = TcMan(first);
        return own && own->drawing.emoteShown;
    });
    Then("the second player sees it", [this] {
        std::string shown = TcId(first) + TcId(second.ownId);
        shown.push_back(3);
        const auto emotes = second.OfType(19);
        return std::find(emotes.begin(), emotes.end(), shown) != emotes.end();
    });

    // Ctrl with the arrow keys: the command page and the item page turn; the carried commands return
    // with the first command page.
    Do("ctrl down again", [] { HoldKeys(KMOD_LCTRL); });
    Do("ctrl+down", [] { PushKey(SDLK_DOWN); });
    Then("command page 2", [] { return the<Tzor_GameSet>().CommandPage == 2 && !TcSlotHolds(4, 2009); });
    Do("ctrl+right", [] { PushKey(SDLK_RIGHT); });
    Then("item page 2", [] { return the<Tzor_GameSet>().ShortcutPage == 2; });
    Do("ctrl+up", [] { PushKey(SDLK_UP); });
    Then("command page 1 with the carried commands", [] {
        return the<Tzor_GameSet>().CommandPage == 1 && TcSlotHolds(4, 2009) && TcSlotHolds(5, 4003);
    });
    Do("ctrl released", [] { HoldKeys(KMOD_NONE); });
    EXPECT_EQ(Run(), 0);
    EXPECT_FALSE(second.OfType(42).empty());
}

}  // namespace
