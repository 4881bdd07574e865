/*
 * Reads the first byte of a message as a sub-code and carries out that case, either in place or
 * through a helper that gets the rest of the body or the cursor already past the sub-code.
 * Creating a joint move runs through several of them: invitation, answer with a battle request,
 * self-challenge, creation window, light preview and result. Between those messages the progress
 * is kept in the command form (chosen set, partner, whether to invite again), in the role's busy
 * flag and in the shared self-create state. Windows are looked up when needed, and a closed one
 * usually just skips its step.
 */
#include "base/notices.h"
#include "handlers/martial.h"

#include <array>
#include <string_view>
#include <vector>

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/random.h"
#include "base/texthelpers.h"
#include "battle/kesh.h"
#include "handlers/helpers.h"
#include "base/scene_need.h"
#include "sea/sea_base.h"
#include "hud/zor_commandform.h"
#include "artwin/dask_buildlight.h"
#include "artwin/dask_drillwugon.h"
#include "artwin/dask_lightform.h"
#include "artwin/dask_mainwugon.h"
#include "artwin/rald_editlight.h"
#include "features/world/command_rules.h"
#include "martial/quen_kf_unit.h"
#include "net/msgsender.h"
#include "net/netcommon.h"
#include "platform/codepage.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_scene.h"

namespace {

// Records in one full part of the own table; part k therefore starts at index 2700 * k.
constexpr size_t MarPartRecords = 2700;

void MarNotice(const char* utf8) { notices::Notice(platform::Utf8ToGbk(utf8), 0); }

std::string MarName(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
    return p ? p->GetName() : std::string();
}

bool MarKnown(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    return players && players->IndexOfId(id) >= 0;
}

// Whole records only: a cut last record is left out.
std::vector<SelfCreatedArt> MarRecords(std::string_view rest) {
    std::vector<SelfCreatedArt> list;
    for (size_t at = 0; at + SelfCreatedArt::Bytes <= rest.size(); at += SelfCreatedArt::Bytes)
        list.push_back(SelfCreatedArt::Parse(rest.substr(at, SelfCreatedArt::Bytes)));
    return list;
}

// Called when an answer, a refusal or a final result arrives, since each of these ends the wait
// that the flag stands for.
void MarClearBusy() {
    if (auto* role = find<Tzor_Role>()) role->SetCreationBusy(false);
}

bool MarCreationWindowOpen() { return find<TDask_MainWugon>() != nullptr; }

// Mode 1 a new creation; mode 4 the partner mode, side 1 or 2, with the two partner ids. A window of
// another mode closes first: one creation window at a time.
void MarOpenCreationWindow(int32_t mode, int32_t side, const std::string& partners) {
    TDask_MainWugon::CloseInstance();
    // Side and partner ids count in mode 4 alone; any other mode value opens a plain new creation
    // and ignores both.
    if (mode == 4) TDask_MainWugon::Open(4, side, partners);
    else TDask_MainWugon::Open(1, -1);
}

// The creation ends (10, 11): the creation window, the light choice and animation, the preview.
void MarCloseCreationWindows() {
    TDask_MainWugon::CloseInstance();
    TRALD_KFDemo::ClosePreview();
    TDask_LightForm::Close();
}

// The light of an art the player already owns changes; the scene becomes the light editor. Nothing
// names which art (no request of the client asks for a light change), so it is the first of the own
// self-created arts.
void MarOpenLightChange() {
    // A light choice that is already open is kept, so a repeated message does not restart the
    // change.
    if (find<TDask_LightForm>()) return;
    auto* kf = find<TQuen_KFManager>();
    // Stays 0 when there is no manager or no own art with a number; entries numbered 0 are empty
    // places and are skipped.
    uint16_t art = 0;
    if (kf)
        for (const SelfCreatedArt& own : kf->OwnSelfCreated)
            if (own.Number != 0) {
                art = own.Number;
                break;
            }
    auto* form = new TDask_LightForm();
    adopt<TDask_LightForm>(form);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(form);
    auto& design = make<TDask_BuildLight>();
    design.StartLightChange(art);
    form->FillSounds(design.SoundCount);
    form->SetVisible(true);
    if (auto* scene = find<Tzor_SceneCtrl>()) scene->sceneKind = 11;
}

// The joint move's light preview. For the own art the light choice hides while it plays and a running
// preview is left to play on; for the partner's, the creation window hides and a running preview
// restarts in mode 2.
void MarLightPreview(int32_t caster, int32_t partner, uint8_t sound, std::string_view layers) {
    // Fewer than four layer bytes leave the remaining lights at 0. The cast through uint8_t keeps
    // a byte such as 200 from turning into -56 where char is signed.
    std::array<int32_t, 4> lights{};
    for (size_t i = 0; i < 4 && i < layers.size(); ++i) lights[i] = static_cast<uint8_t>(layers[i]);
    auto* preview = find<TRALD_EditLight>();
    if (caster == OwnCharacterId()) {
        if (auto* form = find<TDask_LightForm>()) form->SetVisible(false);
        if (!preview) make<TRALD_EditLight>().Start(caster, partner, 1, SelfArtSoundEntry(sound), lights);
        return;
    }
    if (auto* window = find<TDask_MainWugon>()) window->SetVisible(false);
    if (preview) return preview->Start(caster, partner, 2, SelfArtSoundEntry(sound), lights);
    // With no preview running, the partner's art starts in mode 1 just like the own one; mode 2 is
    // for restarting an existing preview.
    make<TRALD_EditLight>().Start(caster, partner, 1, SelfArtSoundEntry(sound), lights);
}

// Takes points off attribute 40 without letting it go below zero: 70,000 less 65,200 leaves 4,800,
// while 50,000 less 65,200 leaves 0.
void MarLearningPoints(int64_t drop) {
    auto& role = NeedForMessage<Tzor_Role>();
    const int64_t points = role.Attr(40);
    role.StoreAttr(40, points < drop ? 0 : points - drop);
}

// Reads the inviter and the set in two steps, because a player who is already creating declines
// with the inviter's id alone and has no use for the set.
void MarPartnerInvitation(bytes::Cursor& in) {
    const int32_t inviter = in.I32();
    in.Require();
    if (inviter < 0) throw RangeError();
    if (MarCreationWindowOpen()) {
        // The byte 2 after the id is a refusal by the rule of MarPartnerAnswer, where 1 is the one
        // value that accepts.
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendMartialArtCommand(6, PackDWord(static_cast<uint32_t>(inviter)) + '\x02');
        return;
    }
    const uint8_t set = in.U8();
    in.Require();
    // MarOpenSet writes the same field for a solo creation, so the set chosen last is the one that
    // counts.
    if (auto* panel = find<Tzor_CommandForm>()) panel->creationSet = set;
    if (!MarKnown(inviter)) return;
    if (auto* dialog = find<TDask_OKCancelForm>())
        dialog->AskWithId(inviter, MarName(inviter) + "想要邀你共创合体技武功"_gbk, &AnswerComboSkillInvite, 30);
}

void MarPartnerAnswer(bytes::Cursor& in) {
    // Cleared before anything is read, so that a body cut short, which makes Require throw, still
    // releases the flag.
    MarClearBusy();
    const int32_t partner = in.I32();
    const uint8_t answer = in.U8();
    in.Require();
    if (partner < 0 || !MarKnown(partner)) return;
    auto* panel = find<Tzor_CommandForm>();
    // Acceptance leads to a battle request against the partner rather than straight to the
    // creation window; that window opens later, from the self-challenge result.
    if (answer == 1) {
        if (panel) panel->partnerId = partner;
        if (auto* sender = find<Tzor_MsgSender>()) {
            Tzor_MsgSender::BattleSetup setup;
            setup.kind = 1;
            setup.optionA = 0;
            setup.optionB = 1;
            setup.mode = 9;
            setup.optionC = 2;
            setup.optionD = 6;
            setup.battlegroundId = 11002;
            setup.randomSeed = ClientRandom(99999);
            sender->SendBattleRequest(partner, setup, 0, 0);
        }
        TheSelfCreateState().BattleRequested = true;
        return;
    }
    // A refusal also gives up the chosen set, so no set number is left over from the failed
    // attempt.
    if (panel) panel->creationSet = 0;
    notices::Notice(MarName(partner) + "不答应跟你共创合体技"_gbk, 0);
}

// The first byte tells a solo challenge (1) from one with a partner (2), the second success (1)
// from failure (2). The partner form goes on to read a player id, so that id is required after the
// solo cases are done.
void MarSelfChallenge(bytes::Cursor& in, std::string_view body) {
    const uint8_t first = in.U8(), second = in.U8();
    in.Require();
    auto* sender = find<Tzor_MsgSender>();
    if (first == 1 && second == 1)
        if (auto* window = find<TDask_MainWugon>()) window->AdvanceAfterChallenge();
    if (first == 1 && second == 2) {
        MarNotice("自我挑战失败");
        TDask_MainWugon::CloseInstance();
        if (sender) sender->SendMartialArtCommand(10, {});
    }
    if (first != 2) return;
    const int32_t id = in.I32();
    in.Require();
    const bool own = id == OwnCharacterId();
    if (second == 1) {
        // Offset 3 skips the sub-code and the two selector bytes. The id just read is the first of
        // the two partner ids found there, so the player it names takes side 1 and the other one
        // side 2.
        MarOpenCreationWindow(4, own ? 1 : 2, std::string(bytes::Slice(body, 3, 8)));
    } else if (second == 2) {
        // For the player named by the id the notice says that the partner failed. On the other
        // side it is the own failure, and that side sends command 10.
        if (own) {
            MarNotice("对方自我挑战失败");
        } else {
            MarNotice("自我挑战失败");
            if (sender) sender->SendMartialArtCommand(10, {});
        }
        // Both sides forget the partner, whichever of them failed.
        if (auto* panel = find<Tzor_CommandForm>()) panel->partnerId = 0;
    }
}

// The reason is an index into the texts: 3 shows the fourth entry, too little combat experience.
// Reasons 0 and 2 have no text, and those from 16 up lie outside the table, so all of these pass
// without a notice.
void MarRefusal(uint8_t reason) {
    static constexpr std::array<const char*, 16> texts{
        nullptr,        "被邀请人条件不符", nullptr,        "实战经验不足", "基本内功不足", "名声不足",
        "江湖历练不足", "悟性不足",         "学习点数不足", "精不足",       "神不足",       "内力不足",
        "没有此种类的武功", "对方在自创武功状态", "基本武功不符或等级不足", "线上同时创合体技人数过多"};
    MarClearBusy();
    if (reason < texts.size() && texts[reason]) MarNotice(texts[reason]);
    auto* panel = find<Tzor_CommandForm>();
    // The creation window answers the question: OK picks another partner, Cancel ends the creation.
    if (reason >= 3 && reason <= 14 && panel && panel->inviteAgain && MarCreationWindowOpen())
        TDask_MainWugon::AskInvite();
    // The wish to invite again is used up by one refusal, whether or not the question was asked.
    if (panel) panel->inviteAgain = false;
}

// Here set is the number of sets the player already has, so the next one to create is set + 1;
// with three there is no room left.
void MarOpenSet(uint8_t set) {
    static constexpr std::array<const char*, 7> reasons{nullptr, "实战经验不足", "基本内功不足", "名声不足",
                                                        "江湖历练不足", "悟性不足", "学习点数不足"};
    if (set >= 3) {
        MarNotice("自创武功套数已满，每个人最多3套");
        return;
    }
    // The conditions of the three sets are the server's too: it refuses an unmet one itself (182/14).
    int32_t met = 0, reason = 0;
    // Stops at the first set whose conditions fail, so met counts the sets in an unbroken row from
    // 1 and reason belongs to set met + 1. With sets 1 and 2 met and 3 failing, met is 2: a player
    // with one set goes on to create set 2, a player with two is told why set 3 is refused.
    for (uint8_t s = 1; s <= 3; ++s) {
        reason = cmdrule::CheckSelfMadeSetRequirements(s);
        if (reason != 0) break;
        ++met;
    }
    if (set < met) {
        if (auto* panel = find<Tzor_CommandForm>()) panel->creationSet = static_cast<uint8_t>(set + 1);
        MarOpenCreationWindow(1, 0, std::string());
        return;
    }
    // Reached with a nonzero reason, since passing all three checks makes met 3, which is above
    // any set that gets this far. The range test keeps an unlisted reason from indexing past the
    // texts.
    if (reason >= 1 && reason <= 6) MarNotice(reasons[static_cast<size_t>(reason)]);
}

// Part k of the own table: it grows or shrinks to 2700 * k + the records sent, written from 2700 * k.
void MarTablePart(TQuen_KFManager& kf, size_t part, std::string_view rest) {
    // Part 1 with 100 records gives a table of 2,800 entries, with indexes 2700 to 2799 written.
    // Because resize also cuts, parts have to arrive in rising order: a part 1 coming after part 2
    // would drop what part 2 stored. If earlier entries are missing, the gap is filled with
    // default records.
    std::vector<SelfCreatedArt> records = MarRecords(rest);
    std::vector<SelfCreatedArt> table = kf.OwnSelfCreated;
    table.resize(MarPartRecords * part + records.size());
    std::copy(records.begin(), records.end(), table.begin() + static_cast<std::ptrdiff_t>(MarPartRecords * part));
    kf.ReplaceOwnSelfCreated(std::move(table));
}

// Practice saved before a scene change comes back with its window, its refill and, when one was
// hired, the page boy.
void MarResumePractice() {
    const StageHelperState& saved = HelperState();
    // The own list can arrive more than once; an open practice window means that practice is
    // already running and must not be set up again.
    if (saved.resumeKind != 1 || find<TDask_DrillWugon>()) return;
    auto& window = make<TDask_DrillWugon>();
    if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(&window);
    window.Open(0);
    window.ResumePractice(saved.practiceFlag != 0, saved.savedValues);
    auto* role = find<Tzor_Role>();
    if (!role) return;
    role->SetAutoWorkStage(1);
    // One of these bits is enough: flags of 18 (16 + 2) go on to the hiring, flags of 8 stop here
    // with the practice resumed.
    if (!(saved.resumeFlags & (2 | 4 | 16))) return;
    // With less than 1000 the practice goes on without the page boy; only the hiring is given up.
    if (role->Money() < 1000) {
        MarNotice("金钱不足 无法雇用书僮");
        return;
    }
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendServiceRequest55(1);
    role->SetPageBoy(true);
}

}  // namespace

void HandleSelfCreatedArts(const std::string& body) {
    bytes::Cursor in(body);
    const uint8_t sub = in.U8();
    in.Require();
    const std::string_view rest = std::string_view(body).substr(1);
    TKesh& screen = BattleScreen();
    screen.lastArtsSubCode = sub;
    // The answer to a war-value request has come, so its pending mark goes before the contents are
    // read.
    if (sub <= 2) screen.requestPending[sub] = false;
    switch (sub) {
    case 0: screen.warState = bytes::At(rest, 0); break;
    case 1:
        // The message lists the numbers of the gates that are set, so the old flags are wiped
        // first and a gate not listed ends up false. Numbers from GateCount up are skipped to stay
        // inside the array.
        screen.gateFlags = {};
        for (char c : rest)
            if (static_cast<uint8_t>(c) < TKesh::GateCount) screen.gateFlags[static_cast<uint8_t>(c)] = true;
        break;
    case 2: {
        const uint16_t field = in.U16();
        // Checked before the store, so a cut body leaves the previous battlefield in place.
        in.Require();
        screen.warBattlefield = field;
        break;
    }
    case 3:
        // Replaces the whole table, so an empty list clears it. Practice is resumed afterwards,
        // when the new arts are in place.
        NeedForMessage<TQuen_KFManager>().ReplaceOwnSelfCreated(MarRecords(rest));
        MarResumePractice();
        break;
    case 4: MarNotice(bytes::At(rest, 0) == 1 ? "自创一般武学成功" : "自创一般武学失败"); break;
    case 5: MarPartnerInvitation(in); break;
    case 6: MarPartnerAnswer(in); break;
    case 7: MarSelfChallenge(in, body); break;
    case 8:
        if (auto* window = find<TDask_MainWugon>()) window->SetPartnerChoice(rest);
        break;
    case 9: {
        // The two reads happen from left to right, so the owner comes first in the body.
        const int32_t owner = in.I32(), value = in.I32();
        const std::string_view segments = in.Bytes(4);
        const uint8_t light = in.U8();
        in.Require();
        if (owner < 0 || value < 0) throw RangeError();
        // The light names run 1..120; another number has no preview.
        if (light >= 1 && light <= 120) MarLightPreview(owner, value, light, segments);
        break;
    }
    case 10:
    case 11: {
        MarClearBusy();
        const uint8_t result = bytes::At(rest, 0);
        if (sub == 10) MarNotice(result == 1 ? "自创合体技成功" : "自创合体技失败");
        else if (result == 1) MarNotice("自创者取消，自创武功失败");
        else if (result == 2) MarNotice("对方离线，自创武功失败");
        // The windows close for every result value, including those of sub-code 11 that have no
        // notice.
        MarCloseCreationWindows();
        break;
    }
    case 12:
        if (bytes::At(rest, 0) == 1) MarOpenLightChange();
        else MarNotice("非创始者");
        break;
    case 13:
        if (bytes::At(rest, 0) == 1) {
            MarNotice("修改光影成功");
            // The cost is taken on success alone; a failed change leaves the points as they were.
            MarLearningPoints(10'000);
        } else {
            MarNotice("修改光影失败");
        }
        break;
    case 14: MarRefusal(bytes::At(rest, 0)); break;
    case 15: {
        const uint16_t art = in.U16(), level = in.U16();
        in.Require();
        NeedForMessage<Tzor_Role>().SetArtLevel(art, level, 0);
        MarLearningPoints(65'200);
        break;
    }
    case 16: {
        SelfCreatedArt art;
        art.Number = in.U16();
        art.BaseIndex = in.U8();
        art.Kept = in.U8();
        for (auto& l : art.Layers) l = in.U8();
        art.Sound = in.U8();
        // Checked before the name is taken, because the name is whatever remains and has no length
        // of its own; up to here every field must be present.
        in.Require();
        art.Name = CutGbkWhole(in.Rest(), 14);
        NeedForMessage<TQuen_KFManager>().PutOwnSelfCreated(art);
        break;
    }
    case 17: TheSelfCreateState().CreationWait = false; break;
    case 18: MarOpenSet(bytes::At(rest, 0)); break;
    case 19: NeedForMessage<TQuen_KFManager>().AddFighterStatuses(rest); break;
    case 20: {
        // The sea headquarters' no-battle flag: while it is set the map's draw pass ends a sea-base
        // editing run.
        TheSeaBaseState().noBattle = bytes::At(rest, 0) == 1;
        break;
    }
    default:
        // Sub-code 3 carries the start of the table, so these follow on from it: 21 is part 1 and
        // starts at index 2700, 27 is part 7 and starts at 18,900.
        if (sub >= 21 && sub <= 27) MarTablePart(NeedForMessage<TQuen_KFManager>(), sub - 20u, rest);
        break;
    }
}
