/*
 * Refills the one shared list window from a table row, and answers sect questions for the code
 * around it. FillListWindow first settles the two cases that depend on PendingSectRequest, then
 * finds the row by kind and sub-kind, copies its look onto the window, lets the row's callbacks
 * add lines from the message body, and shows the result. OpenChoiceList and ShowChoiceList bracket
 * the same work for callers that add their own lines in between. The pending request is one shared
 * number, set back to 0 once a fill has used it.
 */
#include "account/list_fills.h"

#include "account/dask_form.h"
#include "account/list_kinds.h"
#include "account/zor_textinput.h"
#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "platform/codepage.h"
#include "player/zor_role.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"

namespace {

constexpr uint8_t SectMembersRequest = 111;
constexpr uint8_t SectApprenticesRequest = 112;

std::string LfGbk(const char* utf8) { return utf8 ? platform::Utf8ToGbk(utf8) : std::string(); }

// Null when the role, the sect manager or a sect matching the role's id is absent; both rank
// checks read that as "no".
const Tzor_Faction* LfOwnSect() {
    auto* role = find<Tzor_Role>();
    auto* sects = find<Tzor_FactionManager>();
    if (!role || !sects) return nullptr;
    const int32_t at = sects->IndexOfId(role->GetSect());
    return at < 0 ? nullptr : sects->GetFaction(at);
}

// The member names of message 191 sub-code 48 become the suggestions of a sect name prompt.
void LfAskSectName(std::string_view data) {
    // While a prompt is open the message is dropped and the pending request stays as it was.
    if (find<TDask_TextInputForm>()) return;
    int32_t& pending = PendingSectRequest();
    // Copied by value: the answer lambda runs after pending has been cleared below, so it must
    // carry its own number.
    const int32_t request = pending;
    auto& dialog = TDask_TextInputForm::Open(0);
    static const std::string* const prompts[4] = {&"请输入要警告门派人员的名字"_gbk, &"请输入要取消警告门派人员的名字"_gbk,
                                                  &"请输入门派弟子的姓名"_gbk, &"请输入继位者的名字"_gbk};
    if (request >= 1 && request <= 4)
        dialog.AskText(*prompts[request - 1], [request](bool ok, const std::string& name) {
            if (auto& answer = TheListFillSources().sectNameAnswer) answer(request, ok, name);
        });
    bytes::Cursor in(data);
    in.Skip(2);
    // An entry takes 27 bytes: a length byte, 16 name bytes and 10 skipped ones. With 60 bytes
    // left, two names are read and the last 6 bytes ignored. A length of 20 is cut to the 16 bytes
    // of the field.
    while (in.Remaining() >= 27) {
        const uint8_t length = in.U8();
        const std::string_view field = in.Bytes(16);
        in.Skip(10);
        dialog.suggestions.emplace_back(field.substr(0, std::min<size_t>(length, 16)));
    }
    dialog.dropDown->SetItemCount(static_cast<int32_t>(dialog.suggestions.size()));
    pending = 0;
}

void LfSetText(std::string& text, uint16_t& color, const ListText& spec) {
    text = LfGbk(spec.text);
    color = spec.color;
}

}  // namespace

ListFillSources& TheListFillSources() {
    static ListFillSources sources;
    return sources;
}

std::string PadRight(std::string_view text, size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

std::string PadLeft(std::string_view text, size_t width) {
    std::string out;
    if (text.size() < width) out.assign(width - text.size(), ' ');
    out.append(text);
    return out;
}

bool IsOwnSectMaster() {
    const Tzor_Faction* sect = LfOwnSect();
    auto* role = find<Tzor_Role>();
    return sect && role && sect->masterId == role->id;
}

// Rank r holds places 2r-2 and 2r-1, so maxRank 2 checks places 0 to 3. A shorter officers array
// ends the search early.
bool IsOwnSectOfficer(int32_t maxRank) {
    const Tzor_Faction* sect = LfOwnSect();
    auto* role = find<Tzor_Role>();
    if (!sect || !role) return false;
    // Four ranks of two places each.
    for (int32_t place = 0; place < 2 * maxRank && place < static_cast<int32_t>(sect->officers.size()); ++place)
        if (sect->officers[static_cast<size_t>(place)] == role->id) return true;
    return false;
}

int32_t& PendingSectRequest() {
    static int32_t pending = 0;
    return pending;
}

void FillListWindow(uint8_t kind, uint8_t subKind, std::string_view data) {
    if (kind == 255 && subKind == 107) {
        LfAskSectName(data);
        return;
    }
    if (kind == 185 && subKind == 46) {
        // Both sect lists arrive as 185/46 and only the pending request tells them apart: 112
        // switches to row 47, 111 stays at 46, and anything else is dropped.
        int32_t& pending = PendingSectRequest();
        const int32_t request = pending;
        if (request == SectApprenticesRequest) subKind = 47;
        else if (request != SectMembersRequest) return;
        pending = 0;
    }
    const ListKindRow* row = FindListKind(kind, subKind);
    auto* list = find<TDask_Form>();
    if (!row || !list) return;

    list->CloseForRefill();
    list->SetBounds(row->left, row->top, row->width, row->height);
    list->backgroundName = row->background;
    LfSetText(list->title, list->titleColor, row->title);
    list->largeTitle = row->largeTitle;
    // A y of 0 in the row means "not given": the window keeps the position it has. The same holds
    // for the subtitle and third text.
    if (row->title.y) list->titleY = row->title.y;
    LfSetText(list->subtitle, list->subtitleColor, row->subtitle);
    list->subtitleX = row->subtitle.x;
    if (row->subtitle.y) list->subtitleY = row->subtitle.y;
    LfSetText(list->third, list->thirdColor, row->third);
    list->thirdX = row->third.x;
    if (row->third.y) list->thirdY = row->third.y;
    list->lineColor = row->lineColor;
    list->lineMargin = row->margin;
    list->hoverHighlight = row->hover;
    list->closeOnClick = row->closeOnClick;
    list->closeOnRightClick = row->closeOnRightClick;
    if (row->install) row->install(*list);
    for (const char* line : row->fixedLines)
        if (line) list->AddLine(LfGbk(line));
    // A reader that returns false stops here, after the window was reset but before it is shown.
    if (row->read && !row->read(*list, data)) return;

    list->ShowList(row->mode);
    if (row->mode == TDask_Form::FixedMode) {
        if (row->rowHeight) list->SetRowHeight(row->rowHeight);
        if (row->firstLineTop) list->SetFirstLineTop(row->firstLineTop);
    }
    if (row->hideClose) list->closeButton->SetVisible(false);
    if (row->afterShow) row->afterShow(*list);
}

void OpenChoiceList(TDask_Form& list, int32_t width, const std::string& title) {
    list.CloseForRefill();
    list.SetBounds(280, 140, width, 326);
    list.backgroundName = "cwugon2";
    list.title = title;
    list.titleColor = 2113;
    list.titleY = 42;
    list.lineColor = 31;
}

void ShowChoiceList(TDask_Form& list) {
    list.ShowList(TDask_Form::ScrollMode);
    list.SetRowHeight(20);
    list.SetFirstLineTop(58);
}
