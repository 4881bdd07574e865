/*
 * Shows the player's character sheet as a set of pages. The constructor creates the labels once
 * and files them by page; Refresh copies the role's data into them, and ShowPage makes one page's
 * group visible. Pages 3 and 4 are painted in Draw, which also decides whether their buttons
 * appear. Refresh sets advancedMode and lastPage, on which NextPage and PrevPage depend, so it has
 * to run whenever the role's skills change. The sheet mostly reads the role, but Refresh also
 * stores the carried weight back into it.
 */
#include "artwin/zor_infoform.h"

#include <algorithm>

#include "account/feature_confirm.h"
#include "account/zor_dialogs.h"
#include "account/zor_newrole.h"
#include "artwin/info_panel_rules.h"
#include "artwin/info_point_pages.h"
#include "artwin/rald_exchangepoint.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "hud/hud_button.h"
#include "player/npc_data.h"
#include "player/zor_role.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"
#include "ui/zor_scroll.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

using namespace infopanel;

namespace {

constexpr int32_t Row = 17;
constexpr size_t SectNameBytes = 30;
constexpr int32_t SwiftPetKind = 52008;

const Tzor_Man* OwnMan() {
    const auto* men = find<Tzor_ManManager>();
    // The result is null while there is no own character, so callers fall back on the role's data
    // or on empty text.
    return men ? men->OwnCharacter() : nullptr;
}

std::string Num(int64_t v) { return std::to_string(v); }
std::string Pair(int64_t a, int64_t b) { return Num(a) + "/" + Num(b); }

// "无" for a name that is empty once its blanks are trimmed.
std::string NameOrNone(const std::string& name) {
    return name.find_first_not_of(' ') == std::string::npos ? "无"_gbk : name;
}

}  // namespace

Tzor_InfoForm::Tzor_InfoForm() : InfoPanelForm(Pages) {
    scrollBar = new TDask_ScrollBar(this);
    scrollBar->SetBounds(420, 166, 25, 170);
    scrollBar->SetItemCount(5);
    scrollBar->ScrollToTop();
    scrollBar->SetVisible(false);
    for (int32_t i = 1; i <= 5; ++i) {
        auto* b = MakeHudButton<Tzor_AddButton>(this, 400, 147 + 20 * i, 11, 11, "lottery3");
        // The buttons are numbered 1 to 5 like the stunts, so addButtons[0] is not filled here and
        // loops over the array start at 1.
        b->id = i;
        b->OnPress = [](int32_t stunt) {
            const auto* role = find<Tzor_Role>();
            // The role is looked up at the moment of the press, and the number is checked because
            // it becomes an index into stuntPoints one lower.
            if (!role || stunt < 1 || stunt > 5) return;
            AskRemoveSkillPoints(stunt, role->stuntPoints[static_cast<size_t>(stunt - 1)],
                                 Trald_ExchangePoint::StuntName(stunt));
        };
        b->SetVisible(false);
        addButtons[static_cast<size_t>(i)] = b;
    }
    weaponButton = MakeHudButton<Tzor_AddButton>(this, 348, 290, 15, 15, "cwugon22");
    weaponButton->id = 1;
    weaponButton->OnPress = [](int32_t key) { OpenWeaponAttributes(key); };
    weaponButton->SetVisible(false);
    // ShowPage walks the label groups and the add buttons, so both have to exist before it is
    // called.
    BuildLabels();
    ShowPage();
    prevButton->SetVisible(false);
    visible = false;
}

Tzor_InfoForm::~Tzor_InfoForm() { forget<Tzor_InfoForm>(this); }

void Tzor_InfoForm::BuildLabels() {
    BuildSharedLabels();
    // Page 1, below the shared labels.
    Caption(1, 217, 255, 0, "武器强度"_gbk);
    weaponStrength = Value(1, 300, 255, 96);
    Caption(1, 217, 272, 0, "防具强度"_gbk);
    armourStrength = Value(1, 300, 272, 96);
    Caption(1, 217, 289, 0, "杀气"_gbk);
    killAura = Value(1, 267, 289, 64);
    Caption(1, 217, 306, 0, "学习点数"_gbk);
    learningPoints = Value(1, 307, 306, 80);
    Caption(1, 217, 323, 0, "实战经验"_gbk);
    combatExperience = Value(1, 307, 323, 80);
    // Page 2.
    Caption(2, 217, 136, 0, "配偶"_gbk);
    spouse = Value(2, 287, 136, 128);
    Caption(2, 217, 153, 0, "师承"_gbk);
    master = Value(2, 287, 153, 128);
    Caption(2, 217, 170, 0, "门派"_gbk);
    sectName = Value(2, 287, 170, 128);
    Caption(2, 217, 187, 0, "门派位阶"_gbk);
    sectRank = Value(2, 287, 187, 128);
    Caption(2, 217, 204, 0, "门派技能"_gbk);
    sectSkill = Value(2, 289, 204, 64);
    Caption(2, 233, 221, 0, "等级"_gbk);
    sectSkillLevel = Value(2, 265, 221, 32, 2);
    Caption(2, 305, 221, 0, "熟练度"_gbk);
    sectSkillProficiency = Value(2, 353, 221, 72, 2);
    Caption(2, 217, 238, 0, "组织"_gbk);
    orgName = Value(2, 287, 238, 128);
    Caption(2, 217, 255, 0, "组织位阶"_gbk);
    orgRank = Value(2, 287, 255, 128);
    Caption(2, 217, 272, 0, "组织头衔"_gbk);
    orgTitle = Value(2, 287, 272, 128);
    Caption(2, 217, 289, 0, "PK值"_gbk);
    pkValue = Value(2, 287, 289, 128);
    Caption(2, 217, 306, 0, "江湖历练"_gbk);
    experience = Value(2, 287, 306, 128);
    Caption(2, 217, 323, 0, "善恶度"_gbk);
    goodEvil = Value(2, 287, 323, 128);
    // Page 3: five rows and seven empty ones.
    static const std::array<const std::string*, 5> page3 = {&"配合度"_gbk, &"默契值"_gbk, &"合体对象"_gbk, &"自宫"_gbk,
                                                            &"娱乐币"_gbk};
    std::array<Tzor_FixedLabel*, 5> page3Values{};
    // Rows are 17 apart, from 136 for row 0 to 323 for row 11, the height where the columns of
    // pages 1 and 2 also end.
    for (int32_t k = 0; k < 12; ++k) {
        const int32_t y = 136 + Row * k;
        if (k < 5) {
            Caption(3, 217, y, 80, *page3[static_cast<size_t>(k)]);
            page3Values[static_cast<size_t>(k)] = Value(3, 309, y, 128);
        } else {
            Label(3, 217, y, 80, Yellow, {});
            Label(3, 309, y, 128, White, {});
        }
    }
    // The order of these five must match the order of the captions in page3.
    cooperation = page3Values[0];
    rapport = page3Values[1];
    partner = page3Values[2];
    castrated = page3Values[3];
    playCoins = page3Values[4];
    // Pages 5 to 10.
    auto skillRow = [this](int32_t pg, int32_t r, int32_t y, int32_t nameX, int32_t nameW, int32_t levelX, int32_t thirdX) {
        // The three labels are kept under page and row so that Refresh can refill them without
        // searching. Pages 5 to 7 count their rows from 1, below a heading at 136; pages 8 to 10
        // count from 0 and start at 153.
        SkillRow& row = rows[static_cast<size_t>(pg)][static_cast<size_t>(r)];
        row.name = Label(pg, nameX, y, nameW, Yellow, {});
        row.level = Label(pg, levelX, y, 32, White, {}, 2);
        row.third = Label(pg, thirdX, y, 88, White, {}, 2);
    };
    Caption(5, 217, 136, 64, "一般技能"_gbk);
    Caption(5, 297, 136, 32, "等级"_gbk);
    Caption(5, 363, 136, 48, "熟练度"_gbk);
    for (int32_t r = 1; r <= 11; ++r) {
        skillRow(5, r, 136 + Row * r, 233, 32, 293, 335);
        // The names on pages 5, 8 and 9 do not change and are set here once; Refresh fills in just
        // the levels and proficiencies. Pages 6, 7 and 10 get their names during Refresh.
        rows[5][static_cast<size_t>(r)].name->SetCaption(LifeSkillName(r));
    }
    Caption(6, 217, 136, 192, "进阶技能"_gbk);
    Caption(6, 329, 136, 32, "等级"_gbk);
    Caption(6, 383, 136, 48, "熟练度"_gbk);
    for (int32_t r = 1; r <= 11; ++r) skillRow(6, r, 136 + Row * r, 217, 192, 323, 332);
    Caption(7, 217, 136, 64, "进阶技能"_gbk);
    Caption(7, 297, 136, 32, "等级"_gbk);
    Caption(7, 363, 136, 48, "熟练度"_gbk);
    for (int32_t r = 1; r <= 11; ++r) skillRow(7, r, 136 + Row * r, 217, 64, 293, 335);
    Caption(8, 297, 136, 32, "等级"_gbk);
    Caption(8, 363, 136, 48, "熟练度"_gbk);
    for (int32_t r = 0; r <= 10; ++r) {
        skillRow(8, r, 153 + Row * r, 217, 64, 293, 335);
        rows[8][static_cast<size_t>(r)].name->SetCaption(BasicArtName(r));
    }
    Caption(9, 297, 136, 64, "等级"_gbk);
    Caption(9, 363, 136, 64, "熟练度"_gbk);
    for (int32_t r = 0; r <= 5; ++r) {
        skillRow(9, r, 153 + Row * r, 217, 64, 293, 335);
        // Basic arts 0 to 10 fill page 8 and 11 to 14 continue here in rows 0 to 3; literacy and
        // trading take rows 4 and 5. Refresh splits the arts at the same point.
        rows[9][static_cast<size_t>(r)].name->SetCaption(r < 4 ? BasicArtName(11 + r) : r == 4 ? "读书识字"_gbk : "交易之道"_gbk);
    }
    Label(9, 217, 255, 208, Yellow, "-----------状态-----------"_gbk);
    for (int32_t k = 0; k < 4; ++k) statusLines[static_cast<size_t>(k)] = Label(9, 217, 272 + Row * k, 224, Yellow, {});
    Caption(10, 217, 136, 320, "三阶技能"_gbk);
    Caption(10, 297, 136, 32, "等级"_gbk);
    Caption(10, 363, 136, 48, "熟练度"_gbk);
    for (int32_t r = 0; r <= 11; ++r) skillRow(10, r, 153 + Row * r, 234, 192, 297, 332);
}

void Tzor_InfoForm::ShowPage() {
    // The page number is used as an index by the callers' data, so a number outside the range
    // changes nothing on screen.
    if (page < 0 || page >= Pages) return;
    for (int32_t g = 0; g < Pages; ++g)
        for (Tzor_FixedLabel* l : groups[static_cast<size_t>(g)]) l->SetVisible(g == page);
    // The scroll bar and the add buttons are not part of a label group, so they are switched
    // separately. On page 4 Draw can still hide the buttons again.
    scrollBar->SetVisible(page == 4);
    for (int32_t i = 1; i <= 5; ++i) addButtons[static_cast<size_t>(i)]->SetVisible(page == 4);
}

void Tzor_InfoForm::NextPage() {
    // The qualifier is required: inside the class the plain name would find this method and not
    // the function that works out the page. The arrows are set after the step, so they describe
    // the page just reached.
    page = infopanel::NextPage(page, advancedMode, lastPage);
    prevButton->SetVisible(true);
    if (page == lastPage) nextButton->SetVisible(false);
    ShowPage();
}

void Tzor_InfoForm::PrevPage() {
    // The mode is passed in both directions, so that stepping back follows the same choice of
    // advanced pages as stepping forward.
    page = infopanel::PrevPage(page, advancedMode);
    nextButton->SetVisible(true);
    if (page == 0) prevButton->SetVisible(false);
    ShowPage();
}

void Tzor_InfoForm::SetVisible(bool on) {
    Tzor_Form::SetVisible(on);
    if (!on) return;
    // The page survives while the sheet is hidden, so the arrows are worked out from it when the
    // sheet is shown again.
    prevButton->SetVisible(page != 0);
    nextButton->SetVisible(page != lastPage);
    // The weapon button stays hidden until Draw has placed it for page 3.
    weaponButton->SetVisible(false);
    ShowPage();
}

void Tzor_InfoForm::FillSect(const Tzor_Role& role, uint16_t s) {
    if (s == 0) {
        sectName->SetCaption("无"_gbk);
        sectRank->SetCaption("无"_gbk);
        sectSkill->SetCaption("无"_gbk);
        return;
    }
    auto* sects = find<Tzor_FactionManager>();
    // A missing manager and an unknown sect both end as a null faction, and the captions then stay
    // as they were.
    const int32_t at = sects ? sects->IndexOfId(s) : -1;
    const Tzor_Faction* faction = at >= 0 ? sects->GetFaction(at) : nullptr;
    if (!faction) return;
    if (faction->name.empty()) {
        sectName->SetCaption("无"_gbk);
    } else {
        std::string text = faction->name;
        // The suffix is added before the cut, so with a long sect name it is the suffix that gets
        // shortened.
        if (role.lifeDisciple != 0) text += "(终身弟子)"_gbk;
        // The cut keeps whole characters: a half character would turn the label's end into garbage.
        sectName->SetCaption(CutGbkWhole(text, SectNameBytes));
    }
    // Offices 1 to 4 are tried in order and the first one held wins; -1 stands for a member
    // without office and is passed to RankName as it is.
    int32_t rank = -1;
    for (int32_t r = 1; r <= 4 && rank < 0; ++r)
        if (sects->IsOfficer(s, role.id, r)) rank = r;
    std::string rankText = RankName(rank);
    // For ids above 100 the office is replaced by the title in the player's own record. The text
    // is cleared first, so without such a record the rank is blank and does not show the office.
    if (faction->id > 100) {
        rankText.clear();
        const Tzor_Man* own = OwnMan();
        if (const Tzor_Player* record = own ? own->Player() : nullptr) rankText = record->sectTitle;
    }
    sectRank->SetCaption(rankText);
    sectSkill->SetCaption(SectSkillName(s));
}

void Tzor_InfoForm::FillAdvancedPage(const Tzor_Role& role, int32_t pg, int32_t firstEntry, int32_t count) {
    for (int32_t r = 1; r <= 11; ++r) {
        SkillRow& row = rows[static_cast<size_t>(pg)][static_cast<size_t>(r)];
        // Rows beyond count are blanked, because labels keep their text between refreshes. With
        // firstEntry 11 and count 5, rows 1 to 5 show entries 11 to 15 and rows 6 to 11 are
        // emptied.
        if (r > count) {
            row.name->SetCaption({});
            row.level->SetCaption({});
            row.third->SetCaption({});
            continue;
        }
        const LifeSkillEntry& e = role.lifeSkills[static_cast<size_t>(firstEntry + r - 1)];
        row.name->SetCaption(AdvancedCaption(e.group, e.skill));
        // An entry with neither level nor experience shows a blank instead of 0; with experience
        // alone it shows level 0.
        const bool none = e.level == 0 && e.experience == 0;
        row.level->SetCaption(none ? std::string() : Num(e.level));
        row.third->SetCaption(AdvancedPercent(e.level, e.experience));
    }
}

void Tzor_InfoForm::FillStatusLines(const Tzor_Role& role) {
    // One stored time has two meanings: with a due time it is the start, without one it is the
    // possible time, and the other value is 0. Refresh makes the same split when it builds the
    // list, and the two must agree for the lines to fit their entries.
    const double start = role.dueTime != 0 ? role.pregnancyTime : 0;
    const double possible = role.dueTime == 0 ? role.pregnancyTime : 0;
    // Refresh has already blanked the lines, so with a third-tier page present they stay empty.
    // This relies on lastPage being set before the call.
    if (lastPage == 10) return;
    if (statusList.empty()) {
        statusLines[0]->SetCaption("无"_gbk);
        return;
    }
    // Four lines: the first four entries show; the others wait for one of these to clear.
    for (size_t i = 0; i < statusLines.size() && i < statusList.size(); ++i)
        statusLines[i]->SetCaption(StatusLineText(statusList[i], role.statuses, start, possible));
}

void Tzor_InfoForm::Refresh() {
    Tzor_Role* rolePtr = find<Tzor_Role>();
    if (!rolePtr) return;
    Tzor_Role& role = *rolePtr;
    const Tzor_Man* own = OwnMan();
    // 1. Name, birthday, sex, nickname.
    nameLabel->SetCaption(own ? own->GetName() : role.GetName());
    birthday->SetCaption(Num(role.birthDate[4]) + "月"_gbk + Num(role.birthDate[5]) + "日"_gbk);
    // Other values leave the caption unchanged.
    if (role.Attr(64) == 1) sex->SetCaption("男"_gbk);
    else if (role.Attr(64) == 2) sex->SetCaption("女"_gbk);
    nickname->SetCaption(own ? own->GetNickname() : std::string());
    // 2. Vitals; the load is kept in 16 bits, so a heavier load shows and stores 65,535.
    vitals[0]->SetCaption(Pair(role.Attr(22), role.Attr(21)));
    vitals[1]->SetCaption(Pair(role.Attr(24), role.Attr(23)));
    vitals[2]->SetCaption(Pair(role.Attr(26), role.Attr(25)));
    vitals[3]->SetCaption(Pair(role.Attr(27), role.Attr(28)));
    const int32_t load = std::clamp<int32_t>(role.GetCarriedWeight(), 0, 0xFFFF);
    role.StoreAttr(50, load);
    vitals[4]->SetCaption(Pair(load, role.GetMaxLoad()));
    // 3. Page 1.
    learningPoints->SetCaption(Num(role.Attr(40)));
    killAura->SetCaption(Num(role.Attr(55)));
    combatExperience->SetCaption(Num(role.GetTotalCombatExperience()));
    satiety->SetCaption(Num(role.Attr(52)));
    water->SetCaption(Num(role.Attr(54)));
    weaponStrength->SetCaption(Num(role.Attr(47)));
    armourStrength->SetCaption(Num(role.Attr(48)));
    money->SetCaption(Num(role.Attr(60)));
    fame->SetCaption(Num(role.Attr(61)));
    // The seven base attributes are numbers 30 to 36, in the order of the labels.
    for (int32_t k = 0; k < 7; ++k) baseAttributes[static_cast<size_t>(k)]->SetCaption(Num(role.Attr(30 + k)));
    // 4, 5. Spouse and master.
    spouse->SetCaption(role.Attr(67) != 0 ? role.spouseName : "无"_gbk);
    const uint16_t s = role.GetSect();
    // In sects 1 to 99 the master is a computer-controlled character found by the number in
    // attribute 66; otherwise he is a player whose name the role carries. An attribute of 0 shows
    // "无", while a missing character table gives an empty caption.
    if (s >= 1 && s <= 99) {
        const int64_t npc = role.Attr(66);
        const auto* npcs = find<Tzor_NpcData>();
        master->SetCaption(npc == 0 ? "无"_gbk : npcs ? npcs->FaceOf(static_cast<uint16_t>(npc)).name : std::string());
    } else {
        master->SetCaption(role.masterId != 0 ? role.masterName : "无"_gbk);
    }
    // 6, 7. Sect.
    FillSect(role, s);
    sectSkillLevel->SetCaption(Num(role.Attr(73)));
    sectSkillProficiency->SetCaption(Num(role.Attr(74)));
    // 8. Warnings.
    killAura->SetFontColor(SectWarning(s, 1, role.Attr(55)) ? Red : White);
    // The spouse is reset to white with no test, while PK value and good or evil turn red when the
    // sect's rule warns.
    spouse->SetFontColor(White);
    pkValue->SetFontColor(SectWarning(s, 3, role.Attr(56)) ? Red : White);
    goodEvil->SetFontColor(SectWarning(s, 4, role.Attr(69)) ? Red : White);
    // 9. Organisation.
    const uint16_t g = role.GetOrganizationId();
    if (g == 0) {
        orgName->SetCaption("无"_gbk);
        orgRank->SetCaption("无"_gbk);
        orgTitle->SetCaption("无"_gbk);
    } else if (auto* orgs = find<Tzor_OrgManager>(); orgs && orgs->IndexOfId(g) >= 0) {
        orgName->SetCaption(orgs->GetOrg(orgs->IndexOfId(g))->name);
        orgRank->SetCaption(RankName(orgs->GetOwnRank()));
        // The directory keeps no member titles.
        orgTitle->SetCaption("无"_gbk);
    }
    // 10. PK value, experience, good and evil, page 3.
    pkValue->SetCaption(Num(role.Attr(56)));
    experience->SetCaption(Num(role.Attr(68)));
    goodEvil->SetCaption(Num(role.Attr(69)));
    cooperation->SetCaption(Num(role.Attr(82)));
    rapport->SetCaption(Num(role.Attr(84)));
    partner->SetCaption(NameOrNone(role.secondPartnerName));
    castrated->SetCaption(role.Attr(37) == 1 ? "有"_gbk : "无"_gbk);
    playCoins->SetCaption(Num(role.entertainmentCoins));
    // 11. Life skills and basic arts.
    for (int32_t r = 1; r <= 11; ++r) {
        // Level and proficiency lie side by side in the attributes: row 1 reads 190 and 191, row
        // 11 reads 210 and 211.
        rows[5][static_cast<size_t>(r)].level->SetCaption(Num(role.Attr(190 + 2 * (r - 1))));
        rows[5][static_cast<size_t>(r)].third->SetCaption(Num(role.Attr(191 + 2 * (r - 1))));
    }
    for (int32_t k = 0; k <= 14; ++k) {
        // The 15 arts run on across two pages: art 10 goes to page 8, row 10, and art 11 to page
        // 9, row 0, with attributes 122 and 123.
        SkillRow& row = k <= 10 ? rows[8][static_cast<size_t>(k)] : rows[9][static_cast<size_t>(k - 11)];
        row.level->SetCaption(Num(role.Attr(100 + 2 * k)));
        row.third->SetCaption(Num(role.Attr(101 + 2 * k)));
    }
    // 12. The swift pet adds three levels of 基本身法.
    Tzor_FixedLabel* agilityLevel = rows[8][7].level;
    // The colour goes back to white first, because the pet may have left since the last refresh.
    agilityLevel->SetFontColor(White);
    if (own && own->pet && own->petKind == SwiftPetKind) {
        agilityLevel->SetFontColor(Yellow);
        // Attribute 114 is the level of art 7, which the loop above has already written as a plain
        // number, so this has to come after it. Level 40 becomes "40+3" on screen; the role's own
        // value is not changed.
        agilityLevel->SetCaption(Num(role.Attr(114)) + "+3");
    }
    // 13. Literacy and trading.
    rows[9][4].level->SetCaption(Num(role.Attr(170)));
    rows[9][4].third->SetCaption(Num(role.Attr(171)));
    rows[9][5].level->SetCaption(Num(role.Attr(172)));
    rows[9][5].third->SetCaption(Num(role.Attr(173)));
    // 14. Status list.
    const double start = role.dueTime != 0 ? role.pregnancyTime : 0;
    const double possible = role.dueTime == 0 ? role.pregnancyTime : 0;
    // The list is kept in the form because FillStatusLines reads it further down.
    statusList = BuildStatusList(role.statuses, start, possible);
    // 15. Advanced pages.
    int32_t advanced = 0;
    // The comparison adds 1 for each entry that holds a skill.
    for (const LifeSkillEntry& e : role.lifeSkills) advanced += e.skill != 0;
    advancedMode = AdvancedMode(advanced);
    // Mode 1 fills page 6 from entries 0 to 10, and mode 2 adds entries 11 to 15 on page 7. In
    // mode 0 neither page is refilled.
    if (advancedMode >= 1) FillAdvancedPage(role, 6, 0, 11);
    if (advancedMode == 2) FillAdvancedPage(role, 7, 11, 5);
    // 16. Status lines and the third-tier names are cleared.
    for (Tzor_FixedLabel* l : statusLines) l->SetCaption({});
    for (SkillRow& row : rows[10]) row.name->SetCaption({});
    // 17, 18. Last page, then the third-tier page or the status lines.
    lastPage = std::any_of(role.lifeSkillTier3.begin(), role.lifeSkillTier3.end(), [](uint8_t l) { return l != 0; }) ? 10 : 9;
    if (lastPage == 10) {
        for (size_t i = 0; i < 11; ++i) {
            // A skill without a third-tier level leaves its row blank and the rows below do not
            // move up: a level at index 3 appears in row 3 under life skill 4's name.
            SkillRow& row = rows[10][i];
            const uint8_t level = role.lifeSkillTier3[i];
            row.name->SetCaption(level != 0 ? LifeSkillName(static_cast<int32_t>(i) + 1) : std::string());
            row.level->SetCaption(level != 0 ? Num(level) : std::string());
            row.third->SetCaption(level != 0 ? Num(role.lifeSkillTier3Exp[i]) : std::string());
        }
    }
    FillStatusLines(role);
    // 19.
    if (page == 0) prevButton->SetVisible(false);
    else if (page == lastPage) nextButton->SetVisible(false);
    // The pages in use may just have changed, so the visible group and the buttons are set again.
    ShowPage();
}

void Tzor_InfoForm::Draw() {
    const auto* role = find<Tzor_Role>();
    const Tzor_Man* own = OwnMan();
    portrait.Draw(left, top, role, own ? own->GetFace() : 0);
    // The button is hidden at the start of each drawing and shown again only when page 3 asks for
    // it, so it does not linger after a page change or when the weapon no longer offers it.
    weaponButton->SetVisible(false);
    if (role && page == 3) {
        WeaponPointPage w;
        w.hasSect = role->GetSect() != 0;
        w.weaponItem = role->equipment[6].item;
        w.weaponValue = role->equipment[6].value;
        for (int32_t k = 0; k < 4; ++k) w.entries[static_cast<size_t>(k)] = RaisedAttributeWeapon(k + 1);
        // Drawing the page also yields the button's place, tag and visibility, since these depend
        // on what was drawn. The tag replaces the id given in the constructor.
        const WeaponAttributeButton b = DrawWeaponPointPage(w);
        weaponButton->SetLeft(b.x);
        weaponButton->SetTop(b.y);
        weaponButton->id = b.tag;
        weaponButton->SetVisible(b.shown);
    }
    if (role && page == 4) {
        SkillPointPage p;
        for (int32_t n = 1; n <= 5; ++n) p.names[static_cast<size_t>(n - 1)] = Trald_ExchangePoint::StuntName(n);
        p.points = role->stuntPoints;
        p.remaining = role->stuntPointsLeft;
        p.thirdRebirth = role->thirdTurn != 0;
        p.readOnly = stateValue == 1;
        const bool buttons = DrawSkillPointPage(p);
        // This overrides ShowPage, which shows the five buttons whenever page 4 is chosen; the
        // page itself knows whether points can be taken back.
        for (int32_t i = 1; i <= 5; ++i) addButtons[static_cast<size_t>(i)]->SetVisible(buttons);
        if (!buttons) {
            prevButton->SetVisible(false);
            nextButton->SetVisible(false);
        }
    }
    // Without a role the rank is 0, which draws nothing, whereas the knowledge points below are
    // still drawn, as 0.
    const int32_t rank = role ? role->officialRank : 0;
    // Ranks above the named ten have no caption to draw.
    if (rank > 0 && rank <= 10)
        Painter().DrawText(2, left + 78, top + 72, 0, White, 0, 192, 20, "官衔"_gbk + ":" + OfficialRankName(rank), true);
    Painter().DrawText(0, left + 78, top + 370, 0, White, 0, 192, 20,
                       "学识点数"_gbk + ":" + Num(role ? role->knowledgePoints : 0), true);
}
