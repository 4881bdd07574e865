/*
 * Applies the master and apprentice messages to the role, the art manager and the windows around
 * them. HandleApprenticeMessage picks the handler by sub type. Mode flags on the command panel
 * decide what becomes of a list of arts or a sect description: it belongs to learning, to
 * another's offer or to the own one. A master's offer sets one of these flags and fills the shared
 * ApprenticeState, which OfferViewWithInviter later copies into the view.
 */
#include "handlers/apprentice_messages.h"

#include <cmath>
#include <vector>

#include "account/feature_choice_master.h"
#include "account/zor_dialogs.h"
#include "artwin/dask_studywugon.h"
#include "artwin/wugon_train.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/texthelpers.h"
#include "hud/zor_commandform.h"
#include "martial/quen_kf_unit.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

namespace {

// The offer view (made and registered when missing) with the player who offered and the sect's features.
Tmirv_WuGonTrainInfo& OfferViewWithInviter() {
    Tmirv_WuGonTrainInfo& view = OfferView();
    const ApprenticeState& state = TheApprenticeState();
    // Copied afresh on every call. MasterOffer writes the state alone, so its player reaches the
    // view with the next list, description or features message.
    view.InviterId = static_cast<uint32_t>(state.counterpartId);
    view.InviterName = state.counterpartName;
    view.FeaturesKnown = state.featuresKnown;
    view.Features = state.features;
    return view;
}

// The master's own offer editor, made when missing.
void ShowOwnOffer() {
    if (find<Tmirv_WuGonTrain>()) return;
    auto* w = new Tmirv_WuGonTrain();
    adopt<Tmirv_WuGonTrain>(w);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(w);
}

using TeachEntry = TQuen_KFManager::TeachEntry;

CommandLearningFields* Modes() {
    auto* panel = find<Tzor_CommandForm>();
    return panel ? &panel->learning : nullptr;
}

std::string PlayerName(int32_t id, bool& known) {
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
    known = p != nullptr;
    return p ? p->GetName() : std::string();
}

// The own player record names a sect and the sect directory's flag byte has the value.
bool SectFlagIs(uint8_t value) {
    // False also when a directory, the own player or a sect is lacking, so SectFlagIs(0) is not
    // the opposite of SectFlagIs(1): a player without a sect gets false from both.
    auto* players = find<Tzor_PlayerManager>();
    const auto* men = find<Tzor_ManManager>();
    const auto* sects = find<Tzor_FactionManager>();
    const Tzor_Player* own = players && men ? players->GetPlayer(players->IndexOfId(men->ownId)) : nullptr;
    return own && sects && own->sectId != 0 && sects->pending == value;
}

std::string ArtName(const TQuen_KFManager* kf, uint16_t art) { return kf ? CutGbkWhole(kf->GetSkillName(art), 18) : std::string(); }

void ResultNotice(uint8_t result, const std::array<const char*, 5>& texts) {
    // Results count from 1, so result 2 shows the second text. 0, values above 5 and a null entry
    // show nothing. The texts arrive as UTF-8 and are converted here, unlike the _gbk literals
    // elsewhere.
    if (result >= 1 && result <= 5 && texts[result - 1u]) notices::Notice(platform::Utf8ToGbk(texts[result - 1u]));
}

// A sect member may not learn an outside art (id above 9999) whose limit is above 31.
bool LimitedForSect(const TQuen_KFManager& kf, uint16_t art) {
    // Art 10005 is held back with a limit of 32 but not with 31; without an entry in artLimits it
    // counts as unlimited. The table is filled by ArtLimits, so those limits have to arrive before
    // the list they filter.
    if (art <= 9999) return false;
    for (const auto& limit : kf.artLimits)
        if (limit.art == art) return limit.value > 31;
    return false;
}

// The lists hold 65 arts; pairs past them are dropped.
void AppendTeach(std::vector<TeachEntry>& list, TeachEntry entry) {
    if (list.size() >= TQuen_KFManager::TeachCapacity) return;
    list.push_back(std::move(entry));
}

// The payload is pairs of art and level, four bytes together; a shorter rest is ignored, so 10
// bytes give two pairs. Studying is tested first and wins over a viewed offer, and that path alone
// filters arts.
void TeachList(std::string_view payload) {
    auto* kf = find<TQuen_KFManager>();
    if (!kf) return;
    const CommandLearningFields* modes = Modes();
    const bool learning = modes && modes->studying;
    const bool viewing = modes && (modes->viewingOffer || modes->invited);
    bytes::Cursor in(payload);
    if (learning) {
        kf->teachList.clear();
        const bool filter = SectFlagIs(1);
        while (in.Remaining() >= 4) {
            const uint16_t art = in.U16(), level = in.U16();
            // Both numbers of a pair are read before the test, which keeps the cursor on the pair
            // boundary when an art is passed over.
            if (filter && LimitedForSect(*kf, art)) continue;
            AppendTeach(kf->teachList, {art, level, ArtName(kf, art)});
        }
        std::vector<StudyOffer> offers;
        for (const TeachEntry& e : kf->teachList) offers.push_back({e.name, e.art, e.level});
        const auto* role = find<Tzor_Role>();
        TDask_StudyWugon* window = find<TDask_StudyWugon>();
        if (!window) window = TDask_StudyWugon::Create();
        if (window)
            window->Open(std::move(offers), role ? role->masterName : std::string(), 1,
                         role ? static_cast<uint32_t>(role->masterId) : 0);
        return;
    }
    if (viewing) {
        kf->teachList.clear();
        while (in.Remaining() >= 4) {
            const uint16_t art = in.U16(), level = in.U16();
            AppendTeach(kf->teachList, {art, level, ArtName(kf, art)});
        }
        OfferViewWithInviter();
        return;
    }
    kf->ownTeachList.clear();
    while (in.Remaining() >= 4) {
        const uint16_t art = in.U16(), level = in.U16();
        AppendTeach(kf->ownTeachList, {art, level, ArtName(kf, art)});
    }
    // The edit list starts as a copy, and the list as received stays beside it.
    kf->ownTeachEdit = kf->ownTeachList;
    ShowOwnOffer();
    kf->teachChanged = true;
}

void SectDescription(std::string_view text) {
    const CommandLearningFields* modes = Modes();
    if (modes && modes->studying) return;
    if (modes && (modes->viewingOffer || modes->invited)) {
        OfferViewWithInviter().Fill(std::string(text));
        return;
    }
    if (auto* kf = find<TQuen_KFManager>()) {
        kf->sectDescription = CutGbkWhole(text, 100);
        kf->teachChanged = true;
    }
}

// Throws before the caller has stored anything, so a negative id changes neither the state nor the
// invited flag.
int32_t NonNegativeId(std::string_view payload, size_t at) {
    const int32_t id = bytes::GetI32(payload, at);
    if (id < 0) throw RangeError("apprentice message: negative id");
    return id;
}

void ApprenticeRequest(std::string_view payload) {
    ApprenticeState& state = TheApprenticeState();
    state.counterpartId = NonNegativeId(payload, 0);
    bool known = false;
    const std::string name = PlayerName(state.counterpartId, known);
    if (!known) return;
    // The answer uses the id handed back through the dialog, not the shared state, which a later
    // request may have overwritten.
    if (auto* ask = find<Tzor_OKCancelForm>())
        ask->AskWithId(state.counterpartId, name + "要拜你为师"_gbk,
                       [](bool ok, int32_t id) { AnswerApprenticeRequest(ok, id); });
}

void MasterOffer(std::string_view payload) {
    const int32_t id = NonNegativeId(payload, 0);
    if (CommandLearningFields* modes = Modes()) modes->invited = true;
    ApprenticeState& state = TheApprenticeState();
    state.counterpartId = id;
    bool known = false;
    std::string name = PlayerName(id, known);
    if (known) state.counterpartName = std::move(name);
}

// 80 % of a value, to the nearest whole number.
int64_t FourFifths(int64_t v) { return (v * 4 + 2) / 5; }

void Expelled() {
    notices::Notice("你的师父已经把你开除了"_gbk);
    auto* role = find<Tzor_Role>();
    if (!role) return;
    role->LeaveMaster();
    // The loss applies only to a member of a sect whose flag is 0; otherwise leaving the master is
    // all. The loop takes the even attributes 100, 102 and so on up to 128.
    if (!SectFlagIs(0)) return;
    for (int32_t g = 0; g < 15; ++g) role->StoreAttr(100 + 2 * g, FourFifths(role->Attr(100 + 2 * g)));
    role->ScaleSkillLevels(&FourFifths);
}

void LearnConditions(std::string_view payload) {
    auto* kf = find<TQuen_KFManager>();
    bytes::Cursor in(payload);
    const uint16_t art = in.U16();
    in.Require();
    if (!kf) return;
    // An art of 0 marks a free entry, and the first one is taken. Indexes that the message does
    // not name keep the values they had in that entry.
    TQuen_KFManager::LearnCondition* slot = nullptr;
    for (auto& c : kf->learnConditions)
        if (c.art == 0) {
            slot = &c;
            break;
        }
    // Every entry holds another art: the conditions have nowhere to go and are dropped.
    if (!slot) return;
    slot->art = art;
    while (in.Remaining() >= 5) {
        const uint8_t index = in.U8();
        const int32_t value = in.I32();
        // Only 26 conditions exist; a pair naming another index is dropped.
        if (index < TQuen_KFManager::ConditionValues) slot->values[index] = value;
    }
}

void MasterSet(std::string_view payload) {
    const int32_t id = bytes::GetI32(payload, 0);
    auto* role = find<Tzor_Role>();
    if (!role) return;
    role->SetMaster(id, CutGbkWhole(payload.substr(4), 16));
}

void ApprenticeList(std::string_view payload) {
    auto* role = find<Tzor_Role>();
    if (!role) return;
    // Cleared first, so a shorter list leaves no old names behind. The checks run entry by entry:
    // a negative id in the third throws with the first two already set.
    role->ClearApprentices();
    bytes::Cursor in(payload);
    for (size_t n = 0; !in.AtEnd(); ++n) {
        const int32_t id = in.I32();
        const std::string_view name = in.Text8();
        in.Require();
        if (id < 0) throw RangeError("apprentice list: negative id");
        if (n >= role->apprentices.size()) throw RangeError("apprentice list: more than 100");
        role->SetApprentice(n, id, CutGbkWhole(name, 16));
    }
}

void ArtLimits(std::string_view payload) {
    auto* kf = find<TQuen_KFManager>();
    if (!kf) return;
    bytes::Cursor in(payload);
    // The table holds 16 arts; triples past them are dropped.
    for (size_t n = 0; in.Remaining() >= 3 && n < kf->artLimits.size(); ++n) {
        const uint16_t art = in.U16();
        kf->artLimits[n] = {art, in.U8()};
    }
}

void SectFeatures(std::string_view payload) {
    ApprenticeState& state = TheApprenticeState();
    state.featuresKnown = true;
    for (size_t i = 0; i < payload.size(); ++i) {
        if (i >= state.features.size()) throw RangeError("sect features: more than 10");
        // The cast comes first because char may be signed: byte 200 has to count as 200 and give
        // 100. Byte 103 is stored as 3.
        state.features[i] = static_cast<uint8_t>(payload[i]) - 100;
    }
    OfferViewWithInviter();
}

void LearnResult(std::string_view payload) {
    bytes::Cursor in(payload);
    const uint16_t a = in.U16(), b = in.U16();
    const int32_t c = in.I32();
    const uint16_t d = in.U16(), e = in.U16();
    in.Require();
    auto* window = find<TDask_StudyWugon>();
    if (!window) return;  // no learning window to take it
    std::string text;
    // A separator follows every number, the last one too: 1, 2, 3, 4, 5 become 1@2@3@4@5@. The
    // widening to int64_t lets the mixed types share one list.
    for (int64_t v : {int64_t{a}, int64_t{b}, int64_t{c}, int64_t{d}, int64_t{e}}) text += std::to_string(v) + "@";
    window->ApplyLearnResult(text);
}

}  // namespace

ApprenticeState& TheApprenticeState() {
    static ApprenticeState state;
    return state;
}

// True means the sub type is known, even if the handler dropped the content, for example for want
// of a role. An unlisted one such as 29 gives false.
bool HandleApprenticeMessage(uint8_t sub, std::string_view payload) {
    switch (sub) {
        case 12: TeachList(payload); break;
        case 13:
            ResultNotice(bytes::At(payload, 0), {"对方愿意收你为徒", "对方不愿意收你为徒", "对方师徒关系未打开 不能收徒",
                                                 "对方尚未达到收徒资格", "对方已经达到收徒上限"});
            break;
        case 14:
            ResultNotice(bytes::At(payload, 0), {"对方愿意拜你为师", "对方不愿意拜你为师", "对方师徒关系未打开 不能拜师",
                                                 "对方已经有门派或师承", "你已经达到收徒上限"});
            break;
        case 15: SectDescription(payload); break;
        case 16: ApprenticeRequest(payload); break;
        case 17: MasterOffer(payload); break;
        case 18:
            ResultNotice(bytes::At(payload, 0),
                         {"开除徒弟成功", "寄给该徒弟的警告函未达3封,开除徒弟失败", nullptr, nullptr, nullptr});
            break;
        case 19: Expelled(); break;
        case 20:
            ResultNotice(bytes::At(payload, 0),
                         {"寄发警告函成功", "你今天已经寄过警告函给该徒弟了,寄发警告函失败", "你今天已经寄过3封警告函了,寄发警告函失败",
                          "你已经寄过3封警告函给该徒弟 寄发警告函失败", "对方物品已满 寄发警告函失败"});
            break;
        case 21:
            notices::Notice("你的师父寄警告函给你  目前你已经收到"_gbk + std::to_string(bytes::At(payload, 0)) +
                            "封警告函了"_gbk);
            break;
        case 22: notices::Notice("取消警告函成功"_gbk); break;
        case 23: notices::Notice("你的师父寄取消警告函给你"_gbk); break;
        case 24: LearnConditions(payload); break;
        case 25: MasterSet(payload); break;
        case 26: ApprenticeList(payload); break;
        case 27: ArtLimits(payload); break;
        case 28: SectFeatures(payload); break;
        case 30: LearnResult(payload); break;
        default: return false;
    }
    return true;
}
