#pragma once
// The command panel's test bench: a fake wire with the request builders, the own role, character and
// directory record (id 5000) and the notice window, with what went out taken by Sent(); the pointer's
// pick answers from a field (a pick's handler runs at once, on the character `picked`) and SetTeam puts
// the own character into a party of the directory. Each test's fixture adds the panel.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "../ui/ui_fixture.h"
#include "base/frametick.h"
#include "hud/zor_commandform.h"
#include "hud/zor_noteform.h"
#include "scene_pick.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "ui/zor_cursor.h"
#include "support/wire_fake_socket.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

struct CommandPanelBench : ::testing::Test {
    // The clock first: the panel and its windows take their stamps when they are made.
    struct ClockStart {
        ClockStart() { FrameTick = 1'000'000; }
    } clockStart;
    uitest::RecordingPainter painter;
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_NoteForm> notes;
    Made<Tzor_Role> role;
    Made<Tzor_ManManager> men;
    Made<Tzor_PlayerManager> players;
    Made<Tzor_PartyManager> parties;
    Made<Tzor_Cursor> cursor;
    Tzor_CommuteTestView view{*commute};
    // The character a pick's click lands on (0: whatever is under the pointer), the picture the pointer
    // shows at the click (-1: the pick's own; Ctrl turns 10 into 2), and the picture the pick armed.
    int32_t picked = 0;
    int32_t pickShown = -1;
    int32_t pickPicture = -1;

    static constexpr int32_t OwnId = 5000;
    CommandPanelBench() {
        role->id = OwnId;
        men->ownId = OwnId;
        men->AddMan(OwnId);
        players->AddPlayer(OwnId);
    }

    Tzor_Man& Own() { return *men->OwnCharacter(); }
    // The own character's party as the directory's messages leave it: party `team` (0: none), led by
    // the own character or by 5999.
    void SetTeam(uint16_t team, bool leader) {
        players->GetPlayer(players->IndexOfId(OwnId))->partyId = static_cast<int16_t>(team);
        if (team == 0) return;
        Tzor_Party& party = *parties->GetParty(parties->AddParty(team));
        party.SetLeaderAndName(leader ? OwnId : 5999, "t");
        party.AddMember(OwnId);
    }

    // Every message queued since the last call, the urgent ones first. A pick the command armed is
    // finished first, by a click on the scene on `picked`.
    std::vector<std::string> Sent() {
        FinishPick();
        return view.TakeOutgoing();
    }
    void FinishPick() {
        if (const int32_t picture = scenepick::Click(picked, pickShown); picture >= 0) pickPicture = picture;
    }
    static std::string Wire(std::initializer_list<int> bytes) {
        std::string s;
        for (int v : bytes) s.push_back(static_cast<char>(v));
        return s;
    }
};
