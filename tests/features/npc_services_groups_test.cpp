// The family, organisation, event and parameterised services: for a role and world state, what each sends,
// shows, opens or leaves running, in the order its checks are made.
#include <functional>

#include "account/dask_form.h"
#include "features/service_bench.h"
#include "player/battle_services.h"
#include "world/zor_man.h"
#include "world/zor_scene.h"

namespace {

using F = ServiceFact;

// One row of a service table. RunTable calls state on a fresh bench, runs the service and compares
// the three lists whole and in order, so an empty list asserts that nothing was sent, said or
// opened.
struct Case {
    const char* what;
    int32_t service;
    std::function<void(ServiceBench&)> state;
    std::vector<std::string> sent;
    std::vector<std::string> notices;
    // The defaults let a row stop after its notices. Such a row still asserts that no window
    // opened and that the service ended.
    std::vector<std::string> opened = {};
    ServiceResult result = ServiceResult::Ended;
};

struct GroupBench : ServiceBench {
    void SetUp() override {
        ServiceBench::SetUp();
        Items({50060, 50521, 50606, 58384, 44025, 44015, 44170, 53071, 58216, 58943, 33250, 37309, 37310, 37311,
               37312, 37313},
              30);
        Items({51869, 51870, 64609, 64637, 64019}, 40);
        // The refusal of service 154 begins with the role's name, so the "154 resting" row relies
        // on this value.
        role->name = "Ann"_gbk;
    }
    // Runs each case from a fresh role and world.
    void RunTable(std::initializer_list<Case> cases, bool param = false, int32_t p = 0) {
        // The rows share one bench, so whatever a row changes has to be undone before the next.
        // The row's own state runs after all the clearing, otherwise its facts and items would be
        // wiped before the service saw them.
        for (const Case& c : cases) {
            // A failed comparison then names its row, as all rows fail at the same source lines.
            SCOPED_TRACE(c.what);
            Reset();
            facts.clear();
            openWindows.clear();
            // Reset leaves the bag as it was; ElixirConversionSkipsHeldOnes counts on that.
            // Without this line a token given in one row would let the next one pass.
            role->ClearBag();
            for (int32_t code : {43, 60, 61, 65, 67, 68, 70}) role->StoreAttr(code, 0);
            role->currentPet = 0;
            role->pets = {};
            role->stuntPoints = {};
            // Rows with nullptr test the service against the cleared state itself, and calling an
            // empty std::function would throw.
            if (c.state) c.state(*this);
            // The two entry points number their services separately: 37 without a parameter opens
            // a window and stays running, while 37 with parameter 1 sends a message and ends. The
            // value p is used only when param is set.
            const ServiceResult r = param ? RunParamNpcService(c.service, p) : RunNpcService(c.service);
            EXPECT_EQ(r, c.result);
            EXPECT_EQ(Sent(), c.sent);
            EXPECT_EQ(notices, c.notices);
            EXPECT_EQ(opened, c.opened);
        }
    }
    // Puts a pet in slot 1 and makes it the current one. It sets no facts, so a row that also
    // needs HasPetObject has to set that itself, as the pet helper in FamilyTable does.
    void Pet(int32_t growth, int32_t money, uint8_t mood, uint8_t fatigue) {
        role->currentPet = 1;
        // Starts from an empty record so that fields not set below do not carry over from an
        // earlier pet.
        role->pets[1] = PetRecord{};
        role->pets[1].state = 1;
        role->pets[1].kind = 52001;
        role->pets[1].growth = growth;
        role->pets[1].money = money;
        role->pets[1].moodValue = mood;
        role->pets[1].fatigue = fatigue;
    }
};

// Services 79 and 80 give this one text for every shortage tested here. The text therefore cannot
// tell which check refused, and each refusing row differs from the passing one in a single value.
const char* const Training = "Q宝成长值不足或修行学费不足也有可能太疲劳或情绪不好 无法修行";

// Limits are tested in pairs, the last refused value beside the first accepted one: 1999 and 2000
// money for service 28, fatigue 200 and 199 for service 79. A changed limit or a swapped < and <=
// breaks one row of the pair.
TEST_F(GroupBench, FamilyTable) {
    // Only entry 3 has a key, 12. In the rows of service 143 a weapon carrying 12 therefore finds
    // its entry and 12 goes out in the message, while one carrying 77 finds none and the service
    // ends without a word.
    TheServiceHooks().attributeWeaponKey = [](int32_t e) { return e == 3 ? std::optional<uint16_t>(12) : std::nullopt; };
    // Builds a row's state from growth, money, mood and fatigue, so that the rows of services 79
    // and 80 read as their limits.
    auto pet = [](int32_t g, int32_t m, uint8_t mood, uint8_t f) {
        // Captured by copy, because the setter runs long after this helper has returned and its
        // parameters are gone.
        return [=](ServiceBench& b) {
            // The cast holds because RunTable hands over *this, which is a GroupBench.
            static_cast<GroupBench&>(b).Pet(g, m, mood, f);
            b.facts[F::HasPetObject] = 1;
        };
    };
    // Everything the meridian relaxing asks at its bounds, but the group level of `low` at 119 and the
    // ninth equipped skill `art`.
    auto relaxable = [](int32_t low, int32_t art = 4025) {
        return [=](ServiceBench& b) {
            for (int32_t code : {43, 61, 68}) b.role->StoreAttr(code, 20000000);
            // Writes the even codes 100 to 128. A low of 0 matches none of them, so all stand at
            // 120 and pass. With low 110 that one gets 119 and the service refuses; with low 112
            // it still sends, which shows that 112 is not among the codes it checks.
            for (int32_t code = 100; code < 130; code += 2) b.role->StoreAttr(code, code == low ? 119 : 120);
            // With 4025 here the service goes through; the row that passes 4022 is refused for its
            // art although every level is high enough.
            b.role->StoreAttr(93, art);
        };
    };
    // The two rows of service 130 both spend 210 points, once as 210 and once as 200 + 10, so the
    // second also shows that the entries are summed. With the third turn set, 210 is no longer the
    // end and the window opens.
    RunTable({
        {"20 married", 20, [](ServiceBench& b) { b.role->StoreAttr(67, 9); }, {}, {"你已婚"}},
        {"20 sect 10 with two tokens", 20,
         [](ServiceBench& b) { b.role->SetSect(10); b.Give(50060, 2); }, {}, {"俗家弟子才能结婚"}},
        {"20 single", 20, nullptr, {}, {"请慎重点选你的结婚对象"}},
        {"28 money 1999", 28, [](ServiceBench& b) { b.Money(1999); }, {}, {"钱不够"}},
        {"28 money 2000", 28, [](ServiceBench& b) { b.Money(2000); }, {B({138, 1})}, {}},
        {"23 no mercenary", 23, nullptr, {}, {"目前无佣兵跟随,无法使用此指令"}},
        {"42 pet with money, away", 42,
         [](ServiceBench& b) {
             // The pet is both away and holding 5 money. The row fixes which of the two gets the
             // answer: the money.
             static_cast<GroupBench&>(b).Pet(0, 5, 0, 0);
             b.facts[F::PetAway] = 1;
         },
         {}, {"目前Q宝还有金钱或物品,无法寄养"}},
        {"42 no pet", 42, nullptr, {}, {"目前无Q宝跟随,无法使用此指令"}},
        {"42 money 999", 42, [](ServiceBench& b) { static_cast<GroupBench&>(b).Pet(0, 0, 0, 0); b.Money(999); },
         {}, {"银两不足,无法使用此功能"}},
        {"42 stored", 42, [](ServiceBench& b) { static_cast<GroupBench&>(b).Pet(0, 0, 0, 0); b.Money(1000); },
         {B({151, 10})}, {}},
        {"43 pet on hand", 43, [](ServiceBench& b) { static_cast<GroupBench&>(b).Pet(0, 0, 0, 0); }, {},
         {"身上已有一只Q宝,无法再领取,请先寄养"}},
        {"68 riding", 68, [](ServiceBench& b) { b.facts[F::HasMount] = 1; b.facts[F::Riding] = 1; },
         {B({159, 2, 2}), B({159, 4})}, {}},
        {"67 mount already", 67, [](ServiceBench& b) { b.facts[F::HasMount] = 1; }, {}, {"已有马匹跟随"}},
        {"79 at the bounds", 79, pet(30000, 30000, 50, 199), {B({151, 27, 0})}, {}},
        {"79 fatigue 200", 79, pet(30000, 30000, 50, 200), {}, {Training}},
        {"79 growth 29999", 79, pet(29999, 30000, 50, 199), {}, {Training}},
        {"80 at the bounds", 80, pet(5000, 3000, 50, 199), {}, {}, {W(ServiceWindow::PetSkillChoice, 0)}},
        {"80 money 2999", 80, pet(5000, 2999, 50, 199), {}, {Training}},
        {"114 owl for a merchant", 114,
         [](ServiceBench& b) { b.facts[F::MerchantFigure] = 1; b.facts[F::LevelValue] = 76; },
         {B({158, 50})}, {}},
        {"114 owl held", 114,
         [](ServiceBench& b) { b.facts[F::MerchantFigure] = 1; b.Give(58384); }, {}, {"已经有一支枭了"}},
        {"118 inner power at 119", 118, relaxable(110), {}, {"基本内功等级不足 无法舒精活脉"}},
        {"118 lightness at 119", 118, relaxable(114), {}, {"基本身法等级不足 无法舒精活脉"}},
        {"118 dodging at 119", 118, relaxable(124), {}, {"基本内功等级不足 无法舒精活脉"}},
        {"118 parrying at 119", 118, relaxable(126), {}, {"基本内功等级不足 无法舒精活脉"}},
        {"118 stabbing at 119 is not asked", 118, relaxable(112), {B({158, 56})}, {}},
        {"118 an art that leaves the vitals alone", 118, relaxable(0, 4022), {}, {"勾选影响精气神的内功,无法舒精活脉"}},
        {"118 relaxed already", 118, [](ServiceBench& b) { b.facts[F::MeridianRelaxed] = 1; }, {},
         {"你已经是舒精活脉状态 还来找我做什么"}},
        {"118 relaxes", 118, relaxable(0), {B({158, 56})}, {}},
        {"130 210 spent", 130, [](ServiceBench& b) { b.role->stuntPoints = {210, 0, 0, 0, 0}; }, {},
         {"无剩余绝技点数"}},
        {"130 210 spent, extended", 130,
         [](ServiceBench& b) { b.role->stuntPoints = {200, 10, 0, 0, 0}; b.role->SetThirdTurn(1); }, {}, {},
         {W(ServiceWindow::StuntPoints, 0)}},
        {"143 no weapon", 143, nullptr, {}, {"请先装备属性武器"}},
        {"143 no matching entry", 143,
         [](ServiceBench& b) {
             // Money and item are the same as in the matching row below, so the weapon's second
             // field alone decides the outcome.
             b.role->equipment[6] = {15903, 77, 1, 0};
             b.Money(300000);
             b.Give(44015);
         },
         {}, {}},
        {"143 matching entry", 143,
         [](ServiceBench& b) {
             b.role->equipment[6] = {15903, 12, 1, 0};
             b.Money(300000);
             b.Give(44015);
         },
         {B({49, 57, 12, 0})}, {}},
        {"183 without an ancient weapon", 183, nullptr, {}, {"请先装备上古武器"}},
        {"148 hungry shark", 148, [](ServiceBench& b) { b.facts[F::SharkPresent] = 1; b.facts[F::SharkSatiety] = 10; },
         {}, {"饱食度不足，无法参与比赛..."}},
        {"219 online", 219, [](ServiceBench& b) { b.facts[F::OnlineUnits] = 1199; }, {}, {"上线时数不足"}},
    });
}

// Covers what a table row cannot: questions that are answered later, and the player picks. The
// kept answer may be called several times, each call judging the state of that moment.
TEST_F(GroupBench, FamilyAnswersAndPicks) {
    role->StoreAttr(67, 9);
    // Replaces the whole fact lookup, so every fact but SpouseNamed reads 0 here.
    TheServiceHooks().fact = [](ServiceFact f) { return f == F::SpouseNamed ? 1 : 0; };
    // The spouse is on line when the player directory knows the spouse's name.
    Made<Tzor_PlayerManager> players;
    role->SetPartnerName(true, "Wife");
    // Nobody is in the directory yet, so the first yes is refused. The same answer succeeds once
    // the player has been added, which shows that the spouse is looked up on answering and not on
    // asking.
    RunNpcService(21);
    ASSERT_EQ(asked, (std::vector<std::string>{"你确定要离婚吗？"}));
    answer(true);
    EXPECT_EQ(notices, (std::vector<std::string>{"此人目前不在线上"}));
    // The id goes out lowest byte first: 0x01020304 becomes 4, 3, 2, 1 at the end of the message.
    players->GetPlayer(players->AddPlayer(0x01020304))->SetName("Wife");
    answer(true);
    EXPECT_EQ(Sent(), (std::vector<std::string>{B({138, 11, 4, 3, 2, 1})}));

    Reset();
    role->StoreAttr(67, 0);
    TheServiceHooks().fact = nullptr;
    // For sect 23 a warning comes first, and the pick must not start before it is answered.
    role->SetSect(23);
    RunNpcService(20);
    EXPECT_EQ(asked, (std::vector<std::string>{"贵门派结婚会触发叛派，确定要结婚吗？"}));
    EXPECT_TRUE(picks.empty());
    Reset();
    role->SetSect(1);
    // The money is in place, so the missing online time is what holds the pick back. With 1200
    // units below it starts; FamilyTable has 1199 refused.
    Money(10000);
    RunNpcService(219);
    EXPECT_TRUE(picks.empty()) << "online time is short";
    TheServiceHooks().fact = [](ServiceFact f) { return f == F::OnlineUnits ? 1200 : 0; };
    RunNpcService(219);
    EXPECT_EQ(picks, (std::vector<int>{static_cast<int>(PlayerPick::Treasure)}));
}

TEST_F(GroupBench, ElixirConversionSkipsHeldOnes) {
    Made<TDask_Form> list;
    Give(37310);
    RunNpcService(216);
    EXPECT_EQ(list->LineCount(), 4);
    ASSERT_TRUE(list->onClick);
    list->onClick(2);
    EXPECT_EQ(Sent(), (std::vector<std::string>{B({49, 175, 7, 3})}));
    Reset();
    Give(37312);
    RunNpcService(216);
    EXPECT_EQ(list->LineCount(), 3);
    list->onClick(3);
    EXPECT_EQ(Sent(), (std::vector<std::string>{B({49, 175, 7, 5})}));
    list->onClick(4);
    EXPECT_EQ(Sent().size(), 1u);
}

// Many refusals here are silent, such as 58 in a team or 59 with ship type 7. Their rows are empty
// on purpose and fail if a notice or message appears.
TEST_F(GroupBench, OrganisationTable) {
    // The Bright Peak join goes to the battle door.
    struct Door final : BattleServices {
        // The row "47 arena token" sends, says and opens nothing, so this flag is its one visible
        // trace.
        bool arena = false;
        void RequestArenaEntry() override { arena = true; }
    } door;
    // The slot holds a pointer to a local object, so it has to be emptied again before the test
    // returns.
    BattleServicesSlot().Install(&door);
    // For service 212 the last value of item 64609 decides: 0 signs up, 1 means signed up already.
    // Service 121 sends 101 for sect 15 but 120 unchanged for sect 120.
    RunTable({
        {"37 stays running", 37, nullptr, {}, {}, {W(ServiceWindow::HqMaterials, 0)}, ServiceResult::Running},
        {"47 dialogue open", 47, [](ServiceBench& b) { b.openWindows.insert(ServiceWindow::HqNpcTalk); }, {}, {}},
        {"47 Bright-Peak running", 47, [](ServiceBench& b) { b.facts[F::BrightPeakState] = 1; }, {}, {},
         {W(ServiceWindow::HqNpcTalk, 3)}},
        {"47 arena token", 47, [](ServiceBench& b) { b.Give(53071); }, {}, {}},
        {"58 in a team", 58, [](ServiceBench& b) { b.facts[F::InTeam] = 1; }, {}, {}},
        {"59 ghost speedboat", 59, [](ServiceBench& b) { b.facts[F::ShipType] = 7; }, {}, {}},
        {"59 any other ship", 59, nullptr, {B({156, 50, 1})}, {}},
        {"64 shipyard on map 66", 64, [](ServiceBench& b) { b.facts[F::OwnMap] = 66; }, {}, {},
         {W(ServiceWindow::ShipyardMenu, 25)}},
        {"63 in the casino", 63, [](ServiceBench& b) { b.facts[F::InCasino] = 1; }, {}, {"请先离开娱乐场"}},
        {"86 simplified", 86, [](ServiceBench& b) { b.facts[F::SimplifiedDisplay] = 1; }, {}, {}},
        {"86 no group", 86, nullptr, {}, {"你尚未组队无法报名"}},
        {"87 not the leader", 87, [](ServiceBench& b) { b.facts[F::InGroup] = 1; }, {}, {"你不是队长"}},
        {"86 leader", 86, [](ServiceBench& b) { b.facts[F::InGroup] = 1; b.facts[F::GroupLeader] = 1; },
         {B({155, 11})}, {}},
        {"121 sect 15", 121, [](ServiceBench& b) { b.role->SetSect(15); }, {B({155, 8, 101, 0, 0, 0})}, {}},
        {"121 sect 120", 121, [](ServiceBench& b) { b.role->SetSect(120); }, {B({155, 8, 120, 0, 0, 0})}, {}},
        {"127 money 299", 127, [](ServiceBench& b) { b.facts[F::OnlineUnits] = 1200; b.Money(299); }, {},
         {"玩家身上无足够金额！"}},
        {"212 signs up", 212, [](ServiceBench& b) { b.Money(5000); b.role->AddItem(64609, 0, 0, 0); },
         {B({49, 173})}, {}},
        {"212 signed up", 212, [](ServiceBench& b) { b.Money(5000); b.role->AddItem(64609, 0, 0, 1); }, {},
         {"您已经报名过了。"}},
        {"217 six members", 217,
         [](ServiceBench& b) {
             b.facts[F::OnlineUnits] = 576;
             b.facts[F::InTeam] = 1;
             b.facts[F::GroupLeader] = 1;
             // Six is the lowest GroupMembers value that passes, while the refusal for five speaks
             // of seven people.
             b.facts[F::GroupMembers] = 6;
             b.Give(58943);
         },
         {B({49, 176})}, {}},
        {"217 five members", 217,
         [](ServiceBench& b) {
             b.facts[F::OnlineUnits] = 576;
             b.facts[F::InTeam] = 1;
             b.facts[F::GroupLeader] = 1;
             b.facts[F::GroupMembers] = 5;
         },
         {}, {"组队人数未满七人"}},
        {"232 no organisation", 232, [](ServiceBench& b) { b.role->StoreAttr(43, 50000000); }, {},
         {"没有组织不能使用"}},
        {"48 misc request", 48, nullptr, {B({148, 8})}, {}},
        {"132 while the headquarters war runs", 132, [](ServiceBench& b) { b.facts[F::HqWarFlag] = 1; }, {},
         {"你码帮帮忙!外面打得火热,您跑来里面乘凉..."}},
        {"132 not the sea headquarters' owners", 132, nullptr, {}, {"你不是海上总坛组织人员"}},
    });
    // Read after the whole table, as the flag is not cleared between rows. It shows that the door
    // was reached, not by which row.
    EXPECT_TRUE(door.arena);
    BattleServicesSlot().Install(nullptr);
}

TEST_F(GroupBench, ShipNameAndBombBoatAskFirst) {
    Made<Tzor_SceneCtrl> scene;  // the ship name goes out through the scene controller's answer
    RunNpcService(78);
    ASSERT_TRUE(textAnswer);
    // A name of nothing but spaces counts as empty and a cancelled box is ignored whatever it
    // holds. Neither may send.
    textAnswer(true, "   ");
    textAnswer(false, "Junk");
    EXPECT_TRUE(Sent().empty());
    // The blanks matter only for the emptiness check; the name itself goes out untrimmed, with
    // both spaces.
    textAnswer(true, " Junk ");
    EXPECT_EQ(Sent(), (std::vector<std::string>{B({152, 12}) + " Junk "}));
    Reset();
    RunNpcService(133);
    EXPECT_EQ(asked, (std::vector<std::string>{"要买爆炸船吗?(一艘2万)"}));
    answer(false);
    EXPECT_TRUE(Sent().empty());
    answer(true);
    EXPECT_EQ(Sent(), (std::vector<std::string>{B({158, 72})}));
}

// Shared by this table and the parameterised one. The text speaks of 25 hours, the fact is counted
// in units: 1199 is refused and 1200 passes.
const char* const NeedOnline = "上线时数,需大于25小时才能开启此战役";

TEST_F(GroupBench, EventTable) {
    auto online = [](ServiceBench& b) { b.facts[F::OnlineUnits] = 1200; };
    // The cool-down row stores 3 in item 51869 and expects 15 minutes in the text, so each unit
    // stands for 5. For service 176 the combat limit lies at 4999999: that value passes and the
    // next check, the fame, answers instead.
    RunTable({
        {"124 cool-down", 124, [](ServiceBench& b) { b.role->AddItem(51869, 0, 0, 3); }, {},
         {"已开启过此战役,尚需等待 15分,方可在启动"}},
        {"124 online 1199", 124, [](ServiceBench& b) { b.facts[F::OnlineUnits] = 1199; }, {}, {NeedOnline}},
        {"128 NPC of another service", 128, [](ServiceBench& b) { b.facts[F::NpcNumber] = 59005; }, {}, {}},
        {"126 that NPC", 126, [](ServiceBench& b) { b.facts[F::NpcNumber] = 59010; }, {B({49, 12, 3})}, {}},
        {"176 combat 4999998", 176, [](ServiceBench& b) { b.role->StoreAttr(43, 4999998); }, {}, {"实战不足500万"}},
        {"176 combat 4999999", 176, [](ServiceBench& b) { b.role->StoreAttr(43, 4999999); }, {}, {"名声不足5万"}},
        {"198 value word 3", 198, [](ServiceBench& b) { b.facts[F::NpcNumber] = 60918; b.facts[F::NpcValueWord] = 3; },
         {}, {}},
        {"198 inside the maze", 198,
         [](ServiceBench& b) {
             b.facts[F::NpcNumber] = 60918;
             // Value word 2 lets the request through on this map; the row above has 3 and gets
             // silence.
             b.facts[F::NpcValueWord] = 2;
             b.facts[F::OwnMap] = 15940;
         },
         {B({49, 180, 3, 2})}, {}},
        {"101 already open", 101,
         [](ServiceBench& b) { b.Give(58216); b.openWindows.insert(ServiceWindow::SlotMachine); }, {}, {}},
        {"101 opens", 101, [](ServiceBench& b) { b.Give(58216); }, {}, {}, {W(ServiceWindow::SlotMachine, 1)}},
        {"101 no ticket", 101, nullptr, {}, {"身上无拉霸卷"}},
        {"222 token in a team", 222, [](ServiceBench& b) { b.role->AddItem(64637, 0, 0, 1); b.facts[F::InTeam] = 1; },
         {B({49, 182, 1})}, {}},
        {"222 in a team", 222, [](ServiceBench& b) { b.facts[F::InTeam] = 1; }, {}, {"不可组队"}},
        {"226 merchant", 226, [](ServiceBench& b) { b.facts[F::MerchantFigure] = 1; }, {}, {}},
        {"154 resting", 154, [](ServiceBench& b) { b.role->AddItem(64019, 0, 0, 2); }, {},
         {"Ann 休息是为了走更长远的路，请等现实时间3小时再来打吧！毕竟哪来那么多辽国兵让你杀！"}},
        {"154 goes", 154, online, {B({209, 1, 1})}, {}},
        {"156 elsewhere", 156, nullptr, {}, {}},
        {"203 prestige 1", 203, [](ServiceBench& b) { b.facts[F::Prestige] = 1; }, {}, {"声望值太低.."}},
        {"233 plain", 233, nullptr, {B({49, 201})}, {}},
    });
}

// The seed differs from run to run, so these messages cannot be compared whole as in the tables.
// The fixed parts are checked byte by byte and the seed only against its upper bound.
TEST_F(GroupBench, EventBattlesCarryTheirNumberKindAndSeed) {
    struct Battle { int32_t service; int64_t npc; uint32_t battle; uint8_t kind; uint32_t seedBelow; };
    for (const Battle& c : {Battle{124, 0, 819100, 14, 113465536}, Battle{125, 0, 999911, 15, 113465536},
                            Battle{128, 59024, 57021, 3, 99999}}) {
        SCOPED_TRACE(c.service);
        Reset();
        // Assigns the whole map, so no fact of the battle before is left over.
        facts = {{F::OnlineUnits, 1200}, {F::NpcNumber, c.npc}};
        RunNpcService(c.service);
        ASSERT_EQ(Sent().size(), 1u);
        const std::string m = Sent()[0];
        // The seed's four bytes start at 15, so 19 bytes are the least that can be read below.
        ASSERT_GE(m.size(), 19u);
        // Reads four bytes, lowest first: BD DE 00 00 gives 57021. The casts to uint8_t keep bytes
        // of 0x80 and above from being sign-extended where char is signed.
        auto u32 = [&](size_t at) {
            return uint32_t(uint8_t(m[at])) | uint32_t(uint8_t(m[at + 1])) << 8 | uint32_t(uint8_t(m[at + 2])) << 16 |
                   uint32_t(uint8_t(m[at + 3])) << 24;
        };
        EXPECT_EQ(uint8_t(m[0]), 48);
        EXPECT_EQ(u32(1), 0u);
        EXPECT_EQ(m.substr(5, 6), B({1, 1, 0, c.kind, 0, 0}));
        EXPECT_EQ(u32(11), c.battle);
        EXPECT_LT(u32(15), c.seedBelow);
    }
}

// The parameter of service 10 is cut to one byte: 300 goes out as 44, 0, 0, 0. In the row of
// service 49 the role id 0x0102 goes out in four bytes as 2, 1, 0, 0. Numbers without a service,
// 53 and -1, must end quietly.
TEST_F(GroupBench, ParameterisedTable) {
    struct P { Case c; int32_t p; };
    const P cases[] = {
        {{"4 for a game master", 4, [](ServiceBench& b) { b.facts[F::GameMaster] = 1; b.role->StoreAttr(70, 3); },
          {B({148, 8})}, {}}, 1},
        {{"5 for a game master", 5, [](ServiceBench& b) { b.facts[F::GameMaster] = 1; }, {}, {}}, 1},
        {{"5 opens the route", 5, nullptr, {}, {}, {W(ServiceWindow::CartTicket, 7)}}, 7},
        {{"39 merchant", 39, [](ServiceBench& b) { b.facts[F::MerchantFigure] = 1; }, {}, {}}, 2},
        {{"39 p 1", 39, nullptr, {}, {}}, 1},
        {{"39 p 2 online", 39, nullptr, {}, {NeedOnline}}, 2},
        {{"37 p 1", 37, nullptr, {B({49, 28, 1})}, {}}, 1},
        {{"37 p 5 ends itself", 37, nullptr, {}, {}}, 5},
        {{"37 p 9", 37, nullptr, {}, {}}, 9},
        {{"33 p 4", 33, nullptr, {B({163, 18, 0x7F, 0xE3, 0, 0, 200, 30})}, {}}, 4},
        {{"33 p 9", 33, nullptr, {}, {}}, 9},
        {{"10 p 300", 10, nullptr, {B({155, 8, 44, 0, 0, 0})}, {}}, 300},
        {{"52 p 2 money 399999", 52, [](ServiceBench& b) { b.Give(33250); b.Money(399999); }, {}, {"金钱不足"}}, 2},
        {{"52 p 2", 52, [](ServiceBench& b) { b.Give(33250); b.Money(400000); }, {B({49, 193, 2})}, {}}, 2},
        {{"52 p 4 without the box", 52, nullptr, {}, {"身上无聚宝盒"}}, 4},
        {{"36 p 3", 36, nullptr, {B({158, 47})}, {}}, 3},
        {{"44 p 1 not the owner", 44, nullptr, {}, {"你不是海上总坛组织人员"}}, 1},
        {{"48 p 8", 48, nullptr, {}, {}}, 8},
        {{"49 p 1", 49, [](ServiceBench& b) { b.role->id = 0x0102; },
          {B({49, 174, 3, 2, 1, 0, 0, 0x58, 2, 0, 0, 1, 0})}, {}}, 1},
        {{"3 not a chief", 3, [](ServiceBench& b) { b.facts[F::OrgRank] = 2; }, {}, {"非帮主"}}, 1},
        {{"53 no row", 53, nullptr, {}, {}}, 1},
        {{"-1 no row", -1, nullptr, {}, {}}, 1},
    };
    // RunTable takes one parameter for all its rows, so each case runs as a table of its own.
    for (const P& c : cases) RunTable({c.c}, true, c.p);
}

TEST_F(GroupBench, PracticeStaysRunningAndBidsAskTheAmount) {
    int32_t practice = 0;
    TheServiceHooks().startPointerPractice = [&](int32_t s) { practice = s; };
    EXPECT_EQ(RunParamNpcService(12, 5), ServiceResult::Running);
    EXPECT_EQ(practice, 5);

    // Rank 1 may bid; the parameterised table shows rank 2 refused as not being the chief.
    facts[F::OrgRank] = 1;
    int32_t target = -1;
    TheServiceHooks().setBidTarget = [&](int32_t t) { target = t; };
    // The bid itself is the organisation manager's, which paces it and checks its slot.
    std::vector<std::pair<bool, int32_t>> bids;
    TheServiceHooks().sendBid = [&](bool ok, int32_t price) { bids.emplace_back(ok, price); };
    // The target is handed over as soon as the service runs, before any amount is entered.
    RunParamNpcService(3, 4);
    EXPECT_EQ(target, 4);
    ASSERT_EQ(asked, (std::vector<std::string>{"请输入要竞标的价钱"}));
    numberAnswer(true, 0);
    numberAnswer(false, 500);
    // Cut to 32 bits this amount would be 0. It arrives as a refused bid of 0 and not as a valid
    // one.
    numberAnswer(true, int64_t{1} << 32);
    numberAnswer(true, 70000);
    // All four answers reach the hook, the refused ones with false. Only a confirmed amount that
    // is above 0 and fits comes through as true.
    EXPECT_EQ(bids, (std::vector<std::pair<bool, int32_t>>{{false, 0}, {false, 500}, {false, 0}, {true, 70000}}));
    EXPECT_TRUE(Sent().empty());
    // The hook refers to the local bids, so it is removed before they go out of scope.
    TheServiceHooks().sendBid = nullptr;
}

// The list is opened once and the facts change between clicks, so the checks must run on each
// click. A service that judged only on opening would let the owners join after all.
TEST_F(GroupBench, SiegeSideRefusesTheOwnersAndTheGhostBoat) {
    Made<TDask_Form> list;
    facts = {{F::HqWarFlag, 1}};
    role->StoreAttr(70, 5);
    RunParamNpcService(44, 2);
    ASSERT_EQ(list->LineCount(), 3);
    facts[F::SeaHqOwnOrg] = 1;
    list->onClick(1);
    // The owner check has to pass first, otherwise the second click would repeat its notice and
    // not reach the ship check.
    facts[F::SeaHqOwnOrg] = 0;
    facts[F::ShipType] = 7;
    list->onClick(1);
    EXPECT_EQ(notices, (std::vector<std::string>{"总坛组织人员 无法加入攻方", "幽灵快艇不能参战"}));
    facts[F::ShipType] = 1;
    list->onClick(1);
    list->onClick(2);
    EXPECT_EQ(Sent(), (std::vector<std::string>{B({158, 71, 2}), B({158, 71, 1})}));
}

}  // namespace
