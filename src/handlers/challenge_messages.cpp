#include "handlers/challenge_messages.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "battle/kesh_fight.h"
#include "battle/handlers/battle_side_events.h"
#include "hud/zor_commandform.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// Free to take a challenge: not busy in action states 2 and 3, and not walking behind a group leader.
bool OwnFreeToAct() {
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    return !own || (own->IsFreeToAct() && own->action != 2 && own->action != 3);
}

}  // namespace

void HandleChallengeEntry(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t sub = in.U8();
    in.Require();
    if (sub >= 12) return;
    if (sub >= 3 && (sub >= 10 || find<TKesh_Fight>())) return HandleBattleSideEvent(body);
    int32_t challenger = 0;
    if (body.size() > 2) {
        // An id cut short by the end of the body names nobody.
        if (body.size() < 5) return;
        challenger = in.I32();
        if (challenger < 0) throw RangeError();
    }
    auto* directory = find<Tzor_PlayerManager>();
    Tzor_Player* player = directory ? directory->GetPlayer(directory->IndexOfId(challenger)) : nullptr;
    if (!player) return;
    const std::string prompt = player->GetName() + "想向你挑战，接战否？"_gbk;
    if (sub != 0 && sub != 2) return;
    if (!OwnFreeToAct()) return;
    auto* dialog = find<Tzor_OKCancelForm>();
    if (!dialog) return;
    dialog->AskWithId(challenger, prompt, [](bool ok, int32_t id) {
        if (auto* commands = find<Tzor_CommandForm>()) commands->AnswerChallenge(ok, id);
    });
}
