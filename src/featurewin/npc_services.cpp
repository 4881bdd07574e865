/*
 * Runs NPC services from table rows: a service number is looked up, the row's checks are made in
 * order, and its action is called only when they let it through. Plain services are searched in
 * four tables with an empty context, while parameterised ones come from their own table, where p
 * can choose the row. Checks read the role, the open windows and the facts behind ServiceHooks.
 * The helpers for bytes, notices and windows are shared with the files that hold the rows.
 */
#include "featurewin/npc_services.h"

#include <array>
#include <string_view>

#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "base/random.h"
#include "featurewin/service_rows.h"
#include "net/msgsender.h"
#include "net/zor_comm.h"
#include "player/role_lookups.h"
#include "player/zor_role.h"

namespace svc {

Tzor_MsgSender& Sender() { return the<Tzor_MsgSender>(); }

void Open(ServiceWindow w, int32_t arg) { TheWindowOpeners().Open(w, arg); }
bool IsOpen(ServiceWindow w) { return TheWindowOpeners().IsOpen(w); }

void QueueBytes(std::string m) { the<Tzor_Commute>().QueueMessage(std::move(m)); }

void Notice(const std::string& gbk, int32_t colour) {
    notices::Notice(gbk, static_cast<uint8_t>(colour));
}

void NoticeUtf8(const char* utf8) { Notice(platform::Utf8ToGbk(utf8)); }

std::string Le32(uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}
std::string Le16(uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }

void SendNpcBattle(int32_t battle, uint8_t kind) {
    Tzor_MsgSender::BattleSetup s;
    s.kind = 1;
    s.optionA = 1;
    s.mode = kind;
    s.battlegroundId = battle;
    // Duels draw their seed from a narrower range than the timed event battles.
    s.randomSeed = kind == 3 ? ClientRandom(99999) : ClientRandom(113465536);
    Sender().SendBattleRequest(0, s, 0, 0);
}

void OpenRow(const Row& r, const Ctx&) { Open(r.window, r.arg); }
void QueueRowBytes(const Row& r, const Ctx&) {
    // The stored length is passed along because a message may hold a zero byte, as 151, 27, 0
    // does; a plain C string would stop there.
    QueueBytes(std::string(reinterpret_cast<const char*>(r.bytes.b.data()), r.bytes.n));
}
void Nothing(const Row&, const Ctx&) {}

// A hook that is not wired reads as 0, so a check that wants the fact set refuses and one that
// wants it clear passes.
int64_t FactOf(ServiceFact f) {
    auto& h = TheServiceHooks();
    return h.fact ? h.fact(f) : 0;
}

namespace {

bool SvcCompare(int64_t v, Cmp c, int64_t b) {
    switch (c) {
        case Cmp::Gt: return v > b;
        case Cmp::Ge: return v >= b;
        case Cmp::Lt: return v < b;
        case Cmp::Le: return v <= b;
        case Cmp::Eq: return v == b;
        case Cmp::Ne: return v != b;
    }
    return false;
}

bool SvcPageHolds(const Tzor_Role& role, int32_t page, uint16_t item) {
    for (const InventorySlot& s : role.Page(page).slots)
        if (s.item == item && s.Carried()) return true;
    return false;
}

int64_t SvcRoleValue(const Tzor_Role& role, RoleValue v) {
    const PetRecord* pet = role.CurrentPet();
    switch (v) {
        case RoleValue::PetsFull: return role.HasMaxPets();
        case RoleValue::PetCarried: return pet != nullptr;
        case RoleValue::PetWithPlayer: return role.HasPetWithPlayer();
        // No pet counts as holding nothing, so a row that needs a pet must also check PetCarried.
        case RoleValue::PetHoldsNothing: return !pet || (pet->money == 0 && !role.PetHasItems());
        // Without a pet this and the pet values below read 0, which would satisfy an upper limit
        // such as fatigue below 200.
        case RoleValue::PetKind: return pet ? pet->kind : 0;
        case RoleValue::PetGrowth: return pet ? pet->growth : 0;
        case RoleValue::PetMoney: return pet ? pet->money : 0;
        case RoleValue::PetMood: return pet ? pet->moodValue : 0;
        case RoleValue::PetFatigue: return pet ? pet->fatigue : 0;
        case RoleValue::PetInnateExperience: return pet ? pet->innateExperience : 0;
        case RoleValue::MercenaryFollows: return role.CurrentMercenary() != nullptr;
        case RoleValue::MercenariesFull: return role.HasMaxMercenaries();
        case RoleValue::StuntSpent: return SumUltimateSkillPoints(role);
        case RoleValue::EquippedWeapon: return role.equipment[6].item;
        case RoleValue::BagItemsExceptFifth: return role.CountBagItemsExceptFifth();
        case RoleValue::EssenceBreathSpiritThird: {
            // Essence 22/21, qi (breath) 24/23, spirit 26/25; a third or more of each maximum.
            auto third = [&](int32_t cur, int32_t max) { return role.Attr(cur) * 3 >= role.Attr(max); };
            // Multiplying avoids a rounded third: with a maximum of 100, 33 fails (99) and 34
            // passes (102). The last test refuses a breath of 0, which a maximum of 0 would let
            // through.
            return third(22, 21) && third(24, 23) && third(26, 25) && role.Attr(24) >= 1;
        }
        case RoleValue::Married: return role.Attr(67) != 0 || FactOf(ServiceFact::SpouseNamed) != 0;
        case RoleValue::MarriedFully: return role.Attr(67) != 0 && FactOf(ServiceFact::SpouseNamed) != 0;
        case RoleValue::StuntPointsLeft:
            return UltimateSkillPointLimit(role) - SumUltimateSkillPoints(role);
        case RoleValue::AttributeWeaponEquipped: {
            const uint16_t w = role.equipment[6].item;
            return w >= 15901 && w <= 15906;
        }
        case RoleValue::InnerArtAllowed: {
            // The ninth equipped-skill entry (codes 85..99 in group order, the first at 85).
            const int64_t art = role.Attr(93);
            return art == 2202 || art == 2203 || art == 3004 || art == 3843 || (art >= 4023 && art <= 4032);
        }
    }
    return 0;
}

}  // namespace

// True when the check passes; otherwise its notice (if any) is shown.
bool Passes(const CheckRow& c, const Ctx& ctx) {
    Tzor_Role& role = the<Tzor_Role>();
    // A check bound to another sect passes, so a row can list one check per sect and only the
    // player's own is tested.
    if (c.onlySect && role.GetSect() != c.onlySect) return true;
    auto& h = TheServiceHooks();
    std::string suffix;
    bool ok = true;
    switch (c.kind) {
        case Check::None: return true;
        case Check::Quota: ok = role.TakeRequestQuota() != 0; break;
        case Check::Holds: {
            // CompareItemCount has its own codes: 2 for Eq, 1 for Lt and 0 for every other
            // comparison, so Gt, Le and Ne run the same test as Ge.
            const int32_t comparison = c.cmp == Cmp::Eq ? 2 : c.cmp == Cmp::Lt ? 1 : 0;
            ok = role.CompareItemCount(static_cast<uint16_t>(c.a), comparison, static_cast<int32_t>(c.b));
            break;
        }
        case Check::OnThirdPage: ok = SvcPageHolds(role, 3, static_cast<uint16_t>(c.a)); break;
        case Check::Attr: ok = SvcCompare(role.Attr(c.a), c.cmp, c.b); break;
        case Check::Fact: ok = SvcCompare(FactOf(static_cast<ServiceFact>(c.a)), c.cmp, c.b); break;
        case Check::Role: ok = SvcCompare(SvcRoleValue(role, static_cast<RoleValue>(c.a)), c.cmp, c.b); break;
        case Check::MoneyForNote: {
            const uint32_t cost = NoteRecordingCost(h.literacyLevel ? h.literacyLevel() : 0);
            ok = role.Money() >= cost;
            suffix = std::to_string(cost);
            break;
        }
        case Check::RankingClosed:
            ok = !(IsOpen(ServiceWindow::RankingMenu) || IsOpen(ServiceWindow::RankingBoard));
            break;
        case Check::Cooldown: {
            // Each remaining use stands for five minutes: 3 shows 15 in the notice. The text is
            // built here and the check returns at once, so the row's own notice is not used.
            const uint8_t uses = role.GetFifthBagItemUses(static_cast<uint16_t>(c.a));
            if (uses == 0) return true;
            Notice("已开启过此战役,尚需等待 "_gbk + std::to_string(uses * 5) + "分,方可在启动"_gbk, 2);
            return false;
        }
        case Check::FifthUnused: ok = role.GetFifthBagItemUses(static_cast<uint16_t>(c.a)) == 0; break;
        case Check::FifthUnusedNamed:
            if (role.GetFifthBagItemUses(static_cast<uint16_t>(c.a)) == 0) return true;
            if (c.notice) Notice(role.GetName() + " " + platform::Utf8ToGbk(c.notice));
            return false;
        // Passing alone skips nothing; SvcRun looks at this kind itself and leaves the remaining
        // checks out.
        case Check::PassIfFifthUsed: return true;
        case Check::WindowAbsent: ok = !IsOpen(static_cast<ServiceWindow>(c.a)); break;
        case Check::Param: ok = ctx.p >= c.a && ctx.p <= c.b; break;
        case Check::HoldsAny:
            // Starts refused and stops at the first number held between a and b, both included; an
            // empty range therefore refuses.
            ok = false;
            for (int64_t i = c.a; i <= c.b && !ok; ++i) ok = role.CompareItemCount(static_cast<uint16_t>(i), 0, 1);
            break;
        case Check::Slots: ok = SvcCompare(role.CountItemSlots(static_cast<uint16_t>(c.a)), c.cmp, c.b); break;
    }
    // A check without a notice refuses silently.
    if (!ok && c.notice) Notice(platform::Utf8ToGbk(c.notice) + suffix);
    return ok;
}

namespace {

const Row* SvcFindIn(std::span<const Row> rows, int32_t service, const Ctx& ctx) {
    for (const Row& r : rows) {
        if (r.service != service) continue;
        // Rows of one parameterised service are told apart by the parameter range they start with.
        const CheckRow& first = r.checks[0];
        // Only a Param check in first place selects a row; further down it is an ordinary check
        // that refuses. Both ends of the range count, and the first row that fits wins.
        if (first.kind == Check::Param && !(ctx.p >= first.a && ctx.p <= first.b)) continue;
        return &r;
    }
    return nullptr;
}

const Row* SvcFind(int32_t service) {
    const Ctx none{};
    // A number found in two tables runs the row of the earlier one. ParamRows is left out, since
    // RunParamNpcService searches it with its own context.
    for (auto rows : {StorageRows(), FamilyRows(), OrganisationRows(), EventRows()})
        if (const Row* r = SvcFindIn(rows, service, none)) return r;
    return nullptr;
}

ServiceResult SvcRun(const Row* row, const Ctx& ctx) {
    if (!row) return ServiceResult::Ended;
    const Tzor_Role& role = the<Tzor_Role>();
    for (const CheckRow& c : row->checks) {
        // With the item's uses above 0 the loop is left but the action still runs. Service 222
        // lists this check first, so its team, experience, money and online checks are then all
        // skipped.
        if (c.kind == Check::PassIfFifthUsed && role.GetFifthBagItemUses(static_cast<uint16_t>(c.a)) > 0) break;
        if (!Passes(c, ctx)) return ServiceResult::Ended;
    }
    row->action(*row, ctx);
    return row->running ? ServiceResult::Running : ServiceResult::Ended;
}

}  // namespace
}  // namespace svc

ServiceHooks& TheServiceHooks() {
    static ServiceHooks hooks;
    return hooks;
}

uint32_t NoteRecordingCost(int32_t literacy) {
    static constexpr uint32_t costs[] = {50000, 40000, 30000, 25000, 20000, 15000,
                                         10000, 9000,  8000,  7000,  6000,  5000};
    constexpr int32_t last = static_cast<int32_t>(std::size(costs)) - 1;
    // Level 0 or below pays 50000, 1 to 9 pays 40000 and 10 to 19 pays 30000. Level 100 gives
    // index 11, the last; 110 would give 12 and is cut back to 11.
    int32_t r = literacy <= 0 ? 0 : literacy / 10 + 1;
    if (r > last) r = last;
    return costs[r];
}

bool HasServiceRow(int32_t service) { return svc::SvcFind(service) != nullptr; }

ServiceResult RunNpcService(int32_t service) { return svc::SvcRun(svc::SvcFind(service), svc::Ctx{}); }

ServiceResult RunParamNpcService(int32_t service, int32_t p) {
    using svc::FactOf;
    // A game master keeps only services 2, 4, 6 and 12. The filters come before the lookup, so
    // these refusals end without a notice.
    if (FactOf(ServiceFact::GameMaster) && service != 2 && service != 4 && service != 6 && service != 12)
        return ServiceResult::Ended;
    if (FactOf(ServiceFact::MerchantFigure) && (service == 4 || service == 39)) return ServiceResult::Ended;
    const svc::Ctx ctx{p};
    return svc::SvcRun(svc::SvcFindIn(svc::ParamRows(), service, ctx), ctx);
}
