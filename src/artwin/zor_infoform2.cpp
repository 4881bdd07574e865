/*
 * Fills and turns the four-page panel. The constructor creates the labels through the base's
 * Caption, Value and Label; Refresh copies the role's current values into them, and ShowPage shows
 * the label group of the current page and hides the rest. NextPage, PrevPage and SetVisible keep
 * the two arrows in step with page, which runs from 0 to lastPage. Captions change only when
 * Refresh runs, whereas Draw fetches the face anew on each call.
 */
#include "artwin/zor_infoform2.h"

#include <algorithm>

#include "artwin/info_panel_rules.h"
#include "base/gbk.h"
#include "base/global.h"
#include "player/zor_role.h"
#include "ui/zor_button.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

using namespace infopanel;

namespace {

constexpr int32_t Row = 17;

// Null when there is no manager or no own character; Refresh then takes the name from the role,
// and Draw uses face 0.
const Tzor_Man* OwnMan() {
    const auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

std::string Num(int64_t v) { return std::to_string(v); }
std::string Pair(int64_t a, int64_t b) { return Num(a) + "/" + Num(b); }

}  // namespace

Tzor_InfoForm2::Tzor_InfoForm2() : InfoPanelForm(Pages) {
    BuildLabels();
    ShowPage();
    prevButton->SetVisible(false);
    // Sets the flag directly instead of calling SetVisible, so the label and arrow states just
    // prepared stay as they are.
    visible = false;
}

Tzor_InfoForm2::~Tzor_InfoForm2() { forget<Tzor_InfoForm2>(this); }

void Tzor_InfoForm2::BuildLabels() {
    BuildSharedLabels();
    // Page 1, below the shared labels.
    Caption(1, 217, 256, 0, "组织"_gbk);
    orgName = Value(1, 287, 256, 128);
    Caption(1, 217, 273, 0, "组织位阶"_gbk);
    orgRank = Value(1, 287, 273, 128);
    Caption(1, 217, 290, 0, "组织头衔"_gbk);
    orgTitle = Value(1, 287, 290, 128);
    Caption(1, 217, 307, 0, "江湖历练"_gbk);
    experience = Value(1, 287, 307, 128);
    Caption(1, 217, 324, 0, "娱乐币"_gbk);
    playCoins = Value(1, 287, 324, 128);
    Caption(2, 217, 136, 64, "修练点数"_gbk);
    practicePoints = Value(2, 320, 136, 80);
    // Rows run from y 153 (k = 1) to y 272 (k = 8) and start with empty text.
    for (int32_t k = 1; k <= 8; ++k) {
        Label(2, 217, 136 + Row * k, 64, Yellow, {});
        Label(2, 320, 136 + Row * k, 80, White, {});
    }
    Caption(3, 297, 136, 32, "等级"_gbk);
    Caption(3, 363, 136, 48, "熟练度"_gbk);
    static const std::array<const std::string*, 3> trades = {&"交易之道"_gbk, &"经商之道"_gbk, &"炼金术"_gbk};
    // Entry 0 of each pair is the level and entry 1 the proficiency; Refresh relies on this order
    // and on the order of the three names.
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t y = 153 + Row * k;
        Caption(3, 217, y, 0, *trades[static_cast<size_t>(k)]);
        tradeSkills[static_cast<size_t>(k)] = {Value(3, 293, y, 32, 2), Value(3, 335, y, 88, 2)};
    }
    Label(3, 217, 204, 208, Yellow, "-----------状态-----------"_gbk);
    statusLine = Label(3, 217, 323, 224, Yellow, {});
}

// An out-of-range page leaves the labels untouched. The arrows are not handled here, so callers
// set them.
void Tzor_InfoForm2::ShowPage() {
    if (page < 0 || page >= Pages) return;
    for (int32_t g = 0; g < Pages; ++g)
        for (Tzor_FixedLabel* l : groups[static_cast<size_t>(g)]) l->SetVisible(g == page);
}

void Tzor_InfoForm2::NextPage() {
    page = std::min(page + 1, lastPage);
    prevButton->SetVisible(true);
    if (page == lastPage) nextButton->SetVisible(false);
    ShowPage();
}

void Tzor_InfoForm2::PrevPage() {
    // Pages 1 and 0 both lead to 0, so page never becomes negative.
    page = page - 1 < 1 ? 0 : page - 1;
    nextButton->SetVisible(true);
    if (page == 0) prevButton->SetVisible(false);
    ShowPage();
}

void Tzor_InfoForm2::SetVisible(bool on) {
    Tzor_Form::SetVisible(on);
    if (!on) return;
    prevButton->SetVisible(page != 0);
    nextButton->SetVisible(page != lastPage);
    ShowPage();
}

// Without a role nothing is written and the old captions remain.
void Tzor_InfoForm2::Refresh() {
    Tzor_Role* rolePtr = find<Tzor_Role>();
    if (!rolePtr) return;
    Tzor_Role& role = *rolePtr;
    const Tzor_Man* own = OwnMan();
    const Tzor_Player* record = own ? own->Player() : nullptr;
    nameLabel->SetCaption(own ? own->GetName() : role.GetName());
    birthday->SetCaption(Num(role.birthDate[4]) + "月"_gbk + Num(role.birthDate[5]) + "日"_gbk);
    // Any value other than 1 or 2 keeps the caption already shown.
    if (role.Attr(64) == 1) sex->SetCaption("男"_gbk);
    else if (role.Attr(64) == 2) sex->SetCaption("女"_gbk);
    nickname->SetCaption(record ? record->nickname : std::string());
    vitals[0]->SetCaption(Pair(role.Attr(22), role.Attr(21)));
    vitals[1]->SetCaption(Pair(role.Attr(24), role.Attr(23)));
    vitals[2]->SetCaption(Pair(role.Attr(26), role.Attr(25)));
    // Here the lower attribute code comes first, unlike the three pairs above.
    vitals[3]->SetCaption(Pair(role.Attr(27), role.Attr(28)));
    // Keeps the load within 16 bits: 70000 is stored and shown as 65535. Refresh therefore also
    // writes to the role, in attribute 50.
    const int32_t load = std::clamp<int32_t>(role.GetCarriedWeight(), 0, 0xFFFF);
    role.StoreAttr(50, load);
    vitals[4]->SetCaption(Pair(load, role.GetMaxLoad()));
    satiety->SetCaption(Num(role.Attr(52)));
    water->SetCaption(Num(role.Attr(54)));
    money->SetCaption(Num(role.Attr(60)));
    for (int32_t k = 0; k < 7; ++k) baseAttributes[static_cast<size_t>(k)]->SetCaption(Num(role.Attr(30 + k)));
    fame->SetCaption(Num(role.Attr(61)));
    practicePoints->SetCaption(Num(role.practicePoints));
    const uint16_t g = role.GetOrganizationId();
    // Id 0 means no organisation. A nonzero id that the manager cannot find leaves the three
    // captions as they were.
    if (g == 0) {
        orgName->SetCaption("无"_gbk);
        orgRank->SetCaption("无"_gbk);
        orgTitle->SetCaption("无"_gbk);
    } else if (auto* orgs = find<Tzor_OrgManager>(); orgs && orgs->IndexOfId(g) >= 0) {
        orgName->SetCaption(orgs->GetOrg(orgs->IndexOfId(g))->name);
        orgRank->SetCaption(RankName(orgs->GetOwnRank()));
        orgTitle->SetCaption("无"_gbk);
    }
    experience->SetCaption(Num(role.Attr(68)));
    playCoins->SetCaption(Num(role.entertainmentCoins));
    tradeSkills[0][0]->SetCaption(Num(role.Attr(172)));
    tradeSkills[0][1]->SetCaption(Num(role.Attr(173)));
    tradeSkills[1][0]->SetCaption(Num(role.commerceLevel));
    tradeSkills[1][1]->SetCaption(Num(role.commerceProficiency));
    tradeSkills[2][0]->SetCaption(Num(role.alchemyLevel));
    tradeSkills[2][1]->SetCaption(Num(role.alchemyExperience));
    // One stored time serves two meanings, chosen by dueTime, so at most one of the two values is
    // nonzero. With dueTime 0 and pregnancyTime 5, start is 0 and possible is 5.
    const double start = role.dueTime != 0 ? role.pregnancyTime : 0;
    const double possible = role.dueTime == 0 ? role.pregnancyTime : 0;
    statusList = BuildStatusList(role.statuses, start, possible);
    lastPage = 3;
    // One line: it shows the first entry; the others follow as the earlier ones clear.
    statusLine->SetCaption(statusList.empty() ? std::string()
                                              : StatusLineText(statusList.front(), role.statuses, start, possible));
    // Only hides the arrow at either end; showing arrows again is left to the page turns and
    // SetVisible.
    if (page == 0) prevButton->SetVisible(false);
    else if (page == 3) nextButton->SetVisible(false);
    ShowPage();
}

void Tzor_InfoForm2::Draw() {
    const Tzor_Man* own = OwnMan();
    portrait.Draw(left, top, find<Tzor_Role>(), own ? own->GetFace() : 0);
}
