#pragma once
// The transport over a fake link and the windows and services the incoming handlers write into, made
// as the game stage has them: for harnesses that run messages through the routing table.
#include "base/global.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "hud/zor_talkerpop.h"
#include "net/msgsender.h"
#include "net/ping.h"
#include "net/zor_comm.h"
#include "support/wire_fake_socket.h"

inline void MakeMessageWindows(WireFakeLink& link) {
    make<Tzor_Commute>(link.Factory());
    make<Tzor_MsgSender>();
    make<TPing>();
    make<Tzor_NoteForm>();
    make<Tzor_ControlForm>();
    make<Tzor_TalkerPop>();
}
