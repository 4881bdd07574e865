// Effects that talk with the player (pages, a question, a conversation), a teaching master, a
// mini-game start, and the NPC-service dispatch.
#include <algorithm>
#include <string>

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "world/scene_events/vosk_effects.h"
#include "world/zor_scene.h"

namespace {

void DlgNotice(const std::string& text) {
    notices::Notice(text, 0);
}

// An installed hook takes full charge of the description. The fallback fills in only presence,
// number and name, so the teaching table keeps its default. A null pointer or another object type
// yields the default description.
EffectNpc DlgDescribe(Tzor_Object* npc) {
    if (!npc) return {};
    auto& h = TheEffectHooks();
    if (h.describeNpc) return h.describeNpc(npc);
    EffectNpc d;
    if (auto* o = dynamic_cast<TVosk_Object*>(npc)) {
        d.present = true;
        d.number = uint16_t(o->npcNumber);
        d.name = o->name;
    }
    return d;
}

// Without an event pack the text stays empty, so callers can still build their window.
std::string DlgText(int32_t number) {
    std::string text;
    if (auto* pack = find<TVosk_EventPack>()) pack->GetText(number, text);
    return text;
}

// Marks the dialogue as open on the event pack. Effects call it only after their refusal checks,
// so a refused effect does not leave the flag set.
void DlgOpen() {
    if (auto* pack = find<TVosk_EventPack>()) pack->dialogueOpen = true;
}

int32_t DlgOwnId() {
    auto& h = TheEventWorldHooks();
    return h.ownId ? h.ownId() : 0;
}
int32_t DlgFigure() {
    auto& h = TheEventWorldHooks();
    return h.ownFigure ? h.ownFigure() : 0;
}

void DlgOptionValue() {
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendOptionValue(5, 2);
}

std::string DlgSkillName(int32_t skill) {
    auto& h = TheEffectHooks();
    return h.skillName ? h.skillName(skill) : std::string();
}

// Sect names of the mini-game refusals, by sect number.
std::string DlgSectName(int32_t sect) {
    switch (sect) {
    case 11: return "武当派"_gbk;
    case 12: return "峨嵋派"_gbk;
    case 15: return "华山派"_gbk;
    case 19: return "恒山派"_gbk;
    case 25: return "古墓派"_gbk;
    case 32: return "血刀门"_gbk;
    case 33: return "星宿派"_gbk;
    case 36: return "灵鹫宫"_gbk;
    default: return {};
    }
}

// Joins the sect names with "或" (or) in the order given: {19, 36} yields "你不是恒山派或灵鹫宫弟子". Each
// number passed needs a case in DlgSectName, or its place in the sentence stays blank.
std::string DlgNotDisciple(std::initializer_list<int32_t> sects) {
    std::string text = "你不是"_gbk;
    bool first = true;
    for (int32_t s : sects) {
        if (!first) text += "或"_gbk;
        text += DlgSectName(s);
        first = false;
    }
    return text + "弟子"_gbk;
}

// Returns -1 for a missing skill, which keeps it apart from a skill held at level 0.
int32_t DlgSkillLevel(const Tzor_Role& role, uint16_t skill) {
    return role.HasSkill(skill) ? int32_t(role.GetSkillLevel(skill)) : -1;
}

// The sect's game with one required skill; false (and the refusal shown) when the skill is missing.
bool DlgNeedSkill(const Tzor_Role& role, uint16_t skill) {
    if (DlgSkillLevel(role, skill) >= 0) return true;
    DlgNotice("你没有"_gbk + DlgSkillName(skill) + "武功"_gbk);
    return false;
}

}  // namespace

// The one shared set of hooks, created on first use. A hook may be left empty, so test it before
// calling.
EffectHooks& TheEffectHooks() {
    static EffectHooks hooks;
    return hooks;
}

EffectRun RunTextPagesEffect(const TVosk_Effect& effect, Tzor_Object* npc) {
    DlgOpen();
    std::vector<std::string> pages;
    // At most 64 pages are shown; later texts are dropped.
    const size_t n = std::min<size_t>(effect.texts.size(), 64);
    for (size_t i = 0; i < n; ++i) {
        // Text number -1 makes an empty page instead of being skipped, so later pages keep their
        // positions.
        std::string page = effect.texts[i] == -1 ? std::string() : DlgText(effect.texts[i]);
        // The limit is in bytes, not characters: 250 bytes hold 125 double-byte GBK characters.
        if (page.size() > 250) page.resize(250);
        pages.push_back(std::move(page));
    }
    if (auto& show = TheEffectHooks().showPages) show(DlgDescribe(npc), pages);
    return EffectRun::Running;
}

EffectRun RunQuestionEffect(const TVosk_Effect& effect, Tzor_Object* npc) {
    static constexpr int32_t MerchantBarred[] = {10053, 10235, 11001, 12021, 15004, 15112, 19004, 19098,
                                                 23001, 23115, 25001, 25028, 26001, 32040, 33005, 33012,
                                                 36007, 36152, 45383, 54225, 54267, 54274};
    auto& h = TheEffectHooks();
    // Refused before DlgOpen and without a notice, so the script simply moves on past the
    // question.
    if (IsMerchantFigure(DlgFigure()) && std::count(std::begin(MerchantBarred), std::end(MerchantBarred), effect.number))
        return EffectRun::Ended;
    const EffectNpc who = DlgDescribe(npc);
    auto& world = TheEventWorldHooks();
    const int32_t map = world.ownMap ? world.ownMap() : 0;
    // On this map the NPC asks nothing until a boat manager exists. A missing hook counts as no
    // boat manager.
    if (map == 9804 && who.number == 39025 && !(h.boatManagerExists && h.boatManagerExists())) {
        DlgNotice("要先领船出海喔!"_gbk);
        return EffectRun::Ended;
    }
    DlgOpen();
    // 54186 asks its question under the text already on the window.
    std::string text = h.talkFirstPage ? h.talkFirstPage() : std::string();
    if (effect.number != 54186) text = DlgText(effect.number);
    std::vector<std::string> answers;
    // Answers keep the order of the effect's list, because the window reports back only a number,
    // which is handed to the scene as it is.
    for (const TextEvent& a : effect.answers) answers.push_back(DlgText(a.text));
    if (h.showQuestion)
        h.showQuestion(who, text, answers, [](int32_t answer) {
            if (auto* scene = find<Tzor_SceneCtrl>()) scene->AnswerTalkChoice(answer);
        });
    return EffectRun::Running;
}

// Builds two parallel lists in which entry i of one belongs to entry i of the other. A text of -1
// adds speaker 0 with an empty text, so the lists stay equal in length.
EffectRun RunConversationEffect(const TVosk_Effect& effect) {
    DlgOpen();
    std::vector<int32_t> speakers;
    std::vector<std::string> texts;
    for (const CodeValue& c : effect.choices) {
        const bool none = c.value == -1;
        speakers.push_back(none ? 0 : c.code);
        texts.push_back(none ? std::string() : DlgText(c.value));
    }
    if (auto& show = TheEffectHooks().showConversation) show(speakers, texts);
    return EffectRun::Running;
}

// Returns Ended on every path, even after opening the study window, so the script does not wait
// for the lesson to finish.
EffectRun RunTeachingEffect(Tzor_Object* npc) {
    auto& h = TheEffectHooks();
    auto& world = TheEventWorldHooks();
    if (IsGameMasterId(DlgOwnId()) || IsMerchantFigure(DlgFigure())) return EffectRun::Ended;
    // Comes before the remaining checks, so the character halts even when the lesson is then
    // refused.
    if (h.stopOwnCharacter) h.stopOwnCharacter();
    auto* role = find<Tzor_Role>();
    if (role && role->statuses[9] != 0) {
        DlgNotice("昏迷中......"_gbk);
        return EffectRun::Ended;
    }
    if ((h.studyWindowOpen && h.studyWindowOpen()) || (world.inTeam && world.inTeam())) return EffectRun::Ended;
    const EffectNpc who = DlgDescribe(npc);
    if (!who.present) return EffectRun::Ended;
    TeachingOffer offer;
    offer.masterNumber = who.number;
    // This master has one fixed offer and its teaching table is not read.
    if (who.number == 39032) {
        offer.names.push_back("读书识字"_gbk);
        offer.skills.push_back(55555);
        offer.limits.push_back(100);
    } else {
        // Only slots 3 to 15 are offered, and a shorter table ends the loop early. Empty slots are
        // skipped, and the three pushes must stay together because names, skills and limits share
        // an index.
        for (size_t slot = 3; slot <= 15 && slot < who.teaching.size(); ++slot) {
            const auto [skill, limit] = who.teaching[slot];
            if (skill == 0) continue;
            offer.names.push_back(DlgSkillName(skill));
            offer.skills.push_back(skill);
            offer.limits.push_back(limit);
        }
    }
    const int32_t master = h.ownMasterNumber ? h.ownMasterNumber() : 0;
    if (master != 0 && h.npcName) offer.ownMasterName = h.npcName(master);
    DlgOptionValue();
    if (h.openStudy) h.openStudy(offer);
    return EffectRun::Ended;
}

// Turns the effect's number into the game to start, or -1 when the player may not play. Most sect
// and skill refusals show their notice here, so the caller only has to end the effect.
int32_t MiniGameFor(int32_t n, uint8_t kind) {
    auto* role = find<Tzor_Role>();
    const int32_t sect = role ? role->GetSect() : 0;
    // Without a role this fails silently; with one, DlgNeedSkill shows the notice.
    auto needs = [&](uint16_t skill) { return role && DlgNeedSkill(*role, skill); };
    switch (n) {
    case 0: return 1;
    case 2: return 3;
    case 4:
        if (sect == 19) return needs(1904) ? 2 : -1;
        if (sect == 25 || sect == 36) return 2;
        DlgNotice(DlgNotDisciple({19, 36, 15}));
        return -1;
    case 5: {
        // Effects of kind 26 start this game without any sect or skill check.
        if (kind == 26) return 4;
        // Pairs of sect and the skill it requires: a member of sect 12 must have skill 1208.
        static constexpr std::pair<int32_t, uint16_t> Needs[] = {{11, 1103}, {12, 1208}, {15, 1509}, {32, 3204}, {36, 3604}};
        for (auto [s, skill] : Needs)
            if (sect == s) return needs(skill) ? 4 : -1;
        if (sect == 19 || sect == 26 || sect == 33) return 4;
        DlgNotice(DlgNotDisciple({19, 15, 32, 12, 11, 33, 36}));
        return -1;
    }
    case 6:
        if (sect == 25) return needs(2503) ? 5 : -1;
        DlgNotice(DlgNotDisciple({25}));
        return -1;
    case 7: {
        if (sect != 32) {
            DlgNotice(DlgNotDisciple({32}));
            return -1;
        }
        // Any missing role or skill becomes -1, so one test covers both.
        const int32_t level = role ? DlgSkillLevel(*role, 3202) : -1;
        if (level < 0) {
            DlgNotice("你没有"_gbk + DlgSkillName(3202) + "武功"_gbk);
            return -1;
        }
        if (level >= 1 && level <= 39) {
            DlgNotice(DlgSkillName(3202) + "等级不足"_gbk);
            return -1;
        }
        if ((level >= 51 && level <= 80) || level > 90) {
            DlgNotice(DlgSkillName(3202) + "等级不符"_gbk);
            return -1;
        }
        // Reached at level 0, 40 to 50 and 81 to 90: level 45 starts the game, while 60 was
        // refused above.
        return 6;
    }
    case 8:
        if (sect == 33) return 7;
        DlgNotice(DlgNotDisciple({33}));
        return -1;
    case 9: return 8;
    case 10: return 9;
    // Comparison 2 is "equal" in the role's numbering, so holding exactly one of item 50660
    // refuses the game. Without a role the game is allowed.
    case 18: return role && role->CompareItemCount(50660, 2, 1) ? -1 : 18;
    default:
        // These numbers are already game numbers and pass through unchanged; anything else is
        // refused without a notice.
        if ((n >= 11 && n <= 17) || (n >= 19 && n <= 35) || (n >= 46 && n <= 49) || (n >= 52 && n <= 54) || n == 60)
            return n;
        return -1;
    }
}

EffectRun RunMiniGameEffect(const TVosk_Effect& effect) {
    // Tested before MiniGameFor, so a game master is turned away without seeing a sect or skill
    // notice.
    if (IsGameMasterId(DlgOwnId())) return EffectRun::Ended;
    const int32_t game = MiniGameFor(effect.number, effect.kind);
    if (game == -1) return EffectRun::Ended;
    auto& h = TheEffectHooks();
    // Only the mini-game's end ends this effect: without a mini-game host it ends now, so later events
    // of the scene do not wait behind it until the scene changes.
    if (!h.startMiniGame) return EffectRun::Ended;
    if (h.setMessageMode) h.setMessageMode(3);
    DlgOptionValue();
    // Cleared before the start so that a win left from an earlier game is not taken for this one.
    if (h.clearMiniGameWon) h.clearMiniGameWon();
    if (h.startMiniGame) h.startMiniGame(game);
    return EffectRun::Running;
}

// The two lists work in opposite ways: a game master may use only the listed services, while a
// merchant may use all but the listed ones. Service 20 is therefore closed to both, and 13 is open
// to both.
EffectRun RunNpcServiceEffect(int32_t service) {
    static constexpr int32_t GameMasterServices[] = {13, 14, 18, 19, 37, 39, 48, 51, 52, 58, 84, 86, 87, 88, 89};
    static constexpr int32_t MerchantBarred[] = {20, 28, 128, 130, 131};
    if (IsGameMasterId(DlgOwnId()) &&
        !std::count(std::begin(GameMasterServices), std::end(GameMasterServices), service))
        return EffectRun::Ended;
    if (IsMerchantFigure(DlgFigure()) && std::count(std::begin(MerchantBarred), std::end(MerchantBarred), service))
        return EffectRun::Ended;
    if (service == 0) {
        // The server's talk result carries the script on; the effect waits behind it.
        if (auto* sender = find<Tzor_MsgSender>()) sender->SendNpcTalkConfirm();
        if (auto* pack = find<TVosk_EventPack>()) pack->FWaitAnswer = true;
        return EffectRun::Running;
    }
    // Confines the number to 1 to 236 before it reaches the hook; 0 was handled above.
    if (service < 0 || service > 236) return EffectRun::Ended;
    // The hook's answer decides whether the script waits: true keeps the effect running, false
    // ends it at once.
    return TheEffectHooks().runNpcService(service) ? EffectRun::Running : EffectRun::Ended;
}
