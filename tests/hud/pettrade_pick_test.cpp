// The pet-trade pick: what a click on a character or an NPC does while the pick is armed.
#include <gtest/gtest.h>

#include "base/gbk.h"
#include "base/global.h"
#include "hud/pettrade_pick.h"
#include "hud/zor_noteform.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapobject.h"

namespace {

// Puts an object under the pointer, calls the pet-trade handler and checks which of three things
// follows: a request among the queued messages, a refusal notice, or a pick that stays armed. The
// fixture supplies the windows and managers the handler works with, and a fake link whose queue
// stands in for the server. Three characters are known: 1 is the own one, 2 has pet kind 0 and 4
// has pet kind 12. Number 99 is not added, so a click on it is a click on an unknown character.
struct PetTradePick : ::testing::Test {
    WireFakeLink link;
    Made<Tzor_Commute> commute{link.Factory()};
    Made<Tzor_MsgSender> sender;
    Made<Tzor_MenuHandler> windows;
    Made<Tzor_NoteForm> notes;
    Made<Tzor_Cursor> cursor;
    Made<Tzor_ManManager> men;
    Tzor_CommuteTestView view{*commute};

    PetTradePick() {
        men->ownId = 1;
        men->AddMan(1);
        men->AddMan(2);
        men->FindMan(2)->petKind = 0;
        men->AddMan(4);
        men->FindMan(4)->petKind = 12;
    }
    // Arms the pick and clicks the object.
    void Click(Tzor_Object* object) {
        // Armed afresh for each click, so an earlier click that ended the pick cannot affect this
        // one. The handler is then called directly, which means the armed flag afterwards is the
        // handler's own doing.
        cursor->BeginPickTarget(PickPetTradeTarget);
        windows->SetUnderPointer(object);
        PickPetTradeTarget();
    }
    // SetUnderPointer takes a pointer, so the tests keep the returned object in a local that lives
    // through the click.
    static Tzor_MapObject Character(int32_t id, bool own = false) {
        Tzor_MapObject o(Tzor_MapObject::Kind::Character);
        o.characterId = id;
        o.own = own;
        return o;
    }
    std::vector<std::string> Sent() const { return {view.normalList.begin(), view.normalList.end()}; }
};

TEST_F(PetTradePick, APlayerWithoutAPetIsAskedForAndThePickEnds) {
    auto target = Character(2);
    Click(&target);
    // The last four bytes are the id 2, low byte first. The explicit length 6 keeps the zero
    // bytes, which a plain C string would end at.
    EXPECT_EQ(Sent(), (std::vector<std::string>{std::string("\x97\x15\x02\x00\x00\x00", 6)}));
    EXPECT_FALSE(cursor->pickArmed);
    EXPECT_TRUE(notes->notices.empty());
}

TEST_F(PetTradePick, APlayerWithAPetIsRefusedAndThePickEnds) {
    auto target = Character(4);
    Click(&target);
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(notes->notices.size(), 1u);
    EXPECT_EQ(notes->notices[0].text, "无法与身上已有Q宝的玩家进行交易"_gbk);
    EXPECT_FALSE(cursor->pickArmed);
}

TEST_F(PetTradePick, OwnUnknownNpcAndNothingKeepThePickArmed) {
    auto own = Character(1, true);
    auto unknown = Character(99);
    Tzor_MapObject npc(Tzor_MapObject::Kind::Npc);
    for (Tzor_Object* o : {static_cast<Tzor_Object*>(&own), static_cast<Tzor_Object*>(&unknown),
                           static_cast<Tzor_Object*>(&npc), static_cast<Tzor_Object*>(nullptr)}) {
        Click(o);
        EXPECT_TRUE(cursor->pickArmed);
    }
    EXPECT_TRUE(Sent().empty());
    // Notices are not cleared between the four clicks, so one notice in total means the other
    // three clicks were silent.
    ASSERT_EQ(notes->notices.size(), 1u);
    EXPECT_EQ(notes->notices[0].text, "欲进行Q宝交易请点选玩家"_gbk);
}

}  // namespace
