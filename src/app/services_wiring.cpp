#include "app/services_wiring.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "account/zor_dialogs.h"
#include "account/zor_textinput.h"
#include "base/errors.h"
#include "base/filelog.h"
#include "base/global.h"
#include "features/events/vosk_event.h"
#include "featurewin/npc_services.h"
#include "media/zor_file.h"
#include "player/pets.h"
#include "player/zor_role.h"
#include "world/battle_prep.h"
#include "world/scene_host.h"
#include "world/zor_directory.h"
#include "world/zor_scene.h"

namespace {

bool SwFigureIsMerchant(int64_t figure) { return (figure >= 11 && figure <= 18) || (figure >= 138 && figure <= 145); }

int64_t SwFact(ServiceFact f) {
    const Tzor_Role* role = find<Tzor_Role>();
    const Tzor_SceneCtrl* scene = find<Tzor_SceneCtrl>();
    const int32_t leader = TheSceneHost().OwnGroupLeader();
    switch (f) {
        case ServiceFact::GameMaster: return role && role->id >= 71 && role->id <= 400;
        case ServiceFact::MerchantFigure: return role && SwFigureIsMerchant(role->Attr(231));
        case ServiceFact::OwnMap: return scene ? scene->sceneNumber : 0;
        case ServiceFact::InTeam: return role && role->GetTeamId() != 0;
        case ServiceFact::InGroup: return leader != 0;
        case ServiceFact::GroupLeader: return role && leader != 0 && leader == role->id;
        case ServiceFact::TotalCombatExperience: return role ? role->Attr(43) : 0;
        case ServiceFact::HqWarFlag: return scene && scene->headquartersBattleRequested;
        // The other facts belong to subsystems this client does not hold yet; they answer "none".
        default: return 0;
    }
}

// The event engine's war record, in the shape the battle preparation reads.
const BattleWar* SwWarRecord(uint16_t effect) {
    static BattleWar war;
    TVosk_EventPack* pack = find<TVosk_EventPack>();
    if (!pack || effect >= pack->effects.size()) return nullptr;
    const TVosk_War& w = pack->effects[effect].war;
    war = BattleWar{};
    war.battle = w.battleNumber;
    war.outcome1 = w.outcome1Event;
    war.outcome0 = w.outcome0Event;
    war.kind = w.kindByte;
    war.side = w.sideByte;
    war.statusFlag = w.status.flag;
    war.statusValue = w.status.value;
    for (const WarEnemy& e : w.enemies) war.enemies.push_back({e.number, e.name, {e.value1, e.value2, e.count}});
    for (const WarSetting& s : w.status.settings) war.settings.push_back({s.kind, s.a, s.b, s.c, s.d});
    for (const WarSetting& s : w.status.extraSettings) war.extraSettings.push_back({s.kind, s.a, s.b, s.c, s.d});
    return &war;
}

std::optional<std::string> SwReadDataFile(const std::string& name) {
    const auto path = ResolveDataPath(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void SwWireServiceHooks() {
    ServiceHooks& h = TheServiceHooks();
    h.fact = SwFact;
    // The feature windows the services open belong to subsystems not in this client yet; the request is
    // kept in the log so a practice run shows which service asked for what.
    h.open = [](ServiceWindow w, int32_t arg) {
        LogInfo("service window " + std::to_string(static_cast<int>(w)) + " (" + std::to_string(arg) + ") not built");
    };
    h.askOkCancel = [](const std::string& text, std::function<void(bool)> answer) {
        if (auto* dialog = find<Tzor_OKCancelForm>())
            dialog->AskWithId(0, text, [answer](bool ok, int32_t) { answer(ok); });
    };
    h.askText = [](const std::string& prompt, std::function<void(bool, const std::string&)> answer) {
        if (auto* input = find<Tzor_TextInputForm>()) input->AskText(prompt, std::move(answer));
    };
    h.askNumber = [](const std::string& prompt, std::function<void(bool, int64_t)> answer) {
        if (auto* input = find<Tzor_TextInputForm>())
            input->AskNumber(prompt, 0, [answer](bool ok, int32_t n) { answer(ok, n); });
    };
    // A target outside a byte is kept as one no bid accepts.
    h.setBidTarget = [](int32_t target) {
        if (auto* orgs = find<Tzor_OrgManager>()) orgs->bidSlot = target >= 0 && target <= 9 ? uint8_t(target) : uint8_t{255};
    };
    h.sendBid = [](bool ok, int32_t price) {
        if (auto* orgs = find<Tzor_OrgManager>()) orgs->SendBid(ok, price);
    };
}

void SwWireBattlePrep() {
    BattlePrepHooks& h = TheBattlePrepHooks();
    h.ownId = [] {
        const Tzor_Role* role = find<Tzor_Role>();
        return role ? role->id : 0;
    };
    h.combatExperience = [] {
        const Tzor_Role* role = find<Tzor_Role>();
        return role ? role->Attr(43) : int64_t{0};
    };
    h.groupHasMembers = [] { return TheSceneHost().OwnGroupLeader() != 0; };
    h.warRecord = SwWarRecord;
    h.readDataFile = SwReadDataFile;
    h.setWaitResult = [](bool on) {
        if (auto* pack = find<TVosk_EventPack>()) pack->FWaitResult = on;
    };
}

}  // namespace

void WireServices() {
    SwWireServiceHooks();
    SwWireBattlePrep();
}
