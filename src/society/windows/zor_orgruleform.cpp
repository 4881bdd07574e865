/*
 * Shows an organisation's fifteen rules, five to a page, and lets an entitled member change them
 * one at a time in a separate editor. Each rule is kept as a numbered text split over two display
 * lines; ParseOrgRules and SplitRuleLine build the pair, RuleText and RuleBlock join it again.
 * EditShown passes a rule to the editor, whose callback returns the text to RuleEdited, which
 * stores it and marks the rules modified. Nothing goes to the server at that point: the whole
 * block is sent when the window is left for the ranks or closed. Modality passes from window to
 * editor and back.
 */
#include "society/windows/zor_orgruleform.h"

#include "account/zor_dialogs.h"
#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/texthelpers.h"
#include "featurewin/org_window_kit.h"
#include "society/windows/zor_orgrankform.h"
#include "hud/hud_button.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "player/zor_role.h"
#include "text/gbbig5.h"
#include "ui/dask_memo.h"
#include "ui/uipaint.h"
#include "ui/zor_label.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"

using orgwin::Pic;
using orgwin::Trim;

namespace {

// Covers the number and dot as well as the rule's own text.
constexpr size_t RuleEditBytes = 100;

// A set top bit marks the first byte of a two-byte character, in GBK and Big5 alike.
bool Lead(char c) { return (static_cast<uint8_t>(c) & 0x80) != 0; }

// The walk of the cuts: i from 1 while i < limit, two on a lead byte; the bytes before i.
size_t WholeCut(std::string_view text, size_t limit) {
    // i is a 1-based position, so i - 1 bytes lie before it. With limit 50, plain ASCII is cut at
    // 49 bytes, while two-byte characters step 1, 3 ... 49, 51 and give 50. A pair is thus never
    // split, provided the text starts on a character.
    size_t i = 1;
    while (i < limit) i += i <= text.size() && Lead(text[i - 1]) ? 2 : 1;
    // Clipped because the walk runs on past a text shorter than the limit.
    return std::min(i - 1, text.size());
}

bool Simplified() { return IsSimplifiedChinese(false); }

}  // namespace

// An entry under 50 bytes stays on one line. 60 ASCII bytes become 49 and 11. The second part is
// limited to 50, and bytes beyond it are not kept.
std::pair<std::string, std::string> SplitRuleLine(std::string_view entry) {
    if (entry.size() < 50) return {std::string(entry), {}};
    const size_t cut = WholeCut(entry, 50);
    return {std::string(entry.substr(0, cut)), CutGbkWhole(entry.substr(cut), 50)};
}

std::array<std::string, 15> ParseOrgRules(std::string_view body) {
    std::array<std::string, 15> rules;
    bytes::Cursor c(body);
    while (c.Remaining() > 0) {
        const uint8_t n = c.U8();
        const std::string_view text = c.Text8();
        // Checks the reads before the number is used, so a cut entry never reaches the array.
        c.Require();
        if (n < 1 || n > 15) throw RangeError("rule number outside 1..15");
        // The number sent selects the slot, so entries may come in any order and a repeated number
        // replaces the earlier text. The bytes 3, 2, "Hi" give "3.Hi" in slot 2.
        rules[n - 1] = std::to_string(n) + "." + std::string(text);
    }
    // A rule that wasn't sent still gets its number, such as "4.", so no slot is returned empty.
    for (size_t i = 0; i < rules.size(); ++i)
        if (rules[i].empty()) rules[i] = std::to_string(i + 1) + ".";
    return rules;
}

std::vector<std::string> SplitMemoLines(std::string_view body) {
    std::vector<std::string> lines;
    // 70 ASCII bytes become lines of 29, 29 and 12. The last piece is added even when empty, so
    // the result has at least one line and ShowRule may call back() on it.
    while (body.size() > 30) {
        const size_t cut = WholeCut(body, 30);
        lines.emplace_back(body.substr(0, cut));
        body.remove_prefix(cut);
    }
    lines.emplace_back(body);
    return lines;
}

// ---- the rule editor ----

Tzor_EditOrgRule::Tzor_EditOrgRule(uint8_t aTitleSwitch) : titleSwitch(aTitleSwitch) {
    SetBounds(214, 209, 353, 217);
    picture = Pic("org016", "org016s");
    titlePicture = Pic("myteam07", "myteam08");
    okButton = MakeHudButton<Tzor_ModalButton>(this, 120, 169, 48, 20, orgwin::PicName("org007", "org007s"), [this] { Ok(); });
    cancelButton =
        MakeHudButton<Tzor_ModalButton>(this, 189, 169, 48, 20, orgwin::PicName("org008", "org008s"), [this] { Cancel(); });
    memo = new TDask_Memo(this);
    memo->SetBounds(49, 57, 252, 100);
    memo->SetMaxLength(30);
    memo->visible = memo->enabled = true;
}

Tzor_EditOrgRule::~Tzor_EditOrgRule() = default;

void Tzor_EditOrgRule::ShowRule(const std::string& text, Callback aCallback, Tzor_GrBasic* anOpener) {
    callback = std::move(aCallback);
    opener = anOpener;
    visible = true;
    if (auto* m = find<Tzor_MenuHandler>()) {
        m->SetFocus(memo);
        m->SetModal(true, this);
    }
    // The editor works in GB on a simplified display; Ok converts back to Big5, so the two
    // conversions must stay paired.
    const std::string shown = Simplified() ? Big5ToGb(text) : text;
    // The number stays out of the memo, where it could be altered: "12.No fees" gives prefix "12"
    // and body "No fees". Only the first dot counts. Without one, the whole text becomes the
    // prefix and the memo starts empty.
    const size_t dot = shown.find('.');
    prefix = dot == std::string::npos ? shown : shown.substr(0, dot);
    const std::string body = dot == std::string::npos ? std::string() : shown.substr(dot + 1);
    std::vector<std::string> lines = SplitMemoLines(body);
    memo->lines = lines;
    // The last line becomes the current one, and its text is what SetText loads below.
    memo->currentIndex = static_cast<int32_t>(lines.size()) - 1;
    memo->topLine = 0;
    memo->SetText(lines.back());
}

std::string Tzor_EditOrgRule::EditedText() const {
    std::string text = prefix + ".";
    // The line being typed is in currentLine and may differ from the stored list, so it is put
    // into a copy; the memo itself stays unchanged.
    std::vector<std::string> lines = memo->lines;
    if (memo->currentIndex >= 0 && static_cast<size_t>(memo->currentIndex) < lines.size())
        lines[static_cast<size_t>(memo->currentIndex)] = memo->currentLine;
    for (const std::string& line : lines) text += Trim(line);
    return CutGbkWhole(text, RuleEditBytes);
}

// Modality is released first, then the callback stores the text, and only then does the opener
// become modal again. Without an opener that last step is skipped.
void Tzor_EditOrgRule::Ok() {
    const std::string text = Simplified() ? GbToBig5(EditedText()) : EditedText();
    const Callback cb = callback;
    if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(false, this);
    if (cb) cb(true, text);
    if (auto* m = find<Tzor_MenuHandler>(); m && opener) m->SetModal(true, opener);
}

void Tzor_EditOrgRule::Cancel() {
    const Callback cb = callback;
    if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(false, this);
    // The opener's callback also hears of a cancel; RuleEdited ignores it because ok is false.
    if (cb) cb(false, "");
    if (auto* m = find<Tzor_MenuHandler>(); m && opener) m->SetModal(true, opener);
}

void Tzor_EditOrgRule::Draw() {
    Painter().DrawPic(picture, left, top, true);
    if (titleSwitch == 1) Painter().DrawPicRect(titlePicture, left + 172, top + 17, {0, 0, 62, 40}, true);
}

void Tzor_EditOrgRule::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}

void Tzor_EditOrgRule::MouseDown(uint8_t shift, int32_t x, int32_t y) {
    if (!(shift & LeftButton) && shift != 0) return;
    dragging = 1;
    // The grab point inside the form is kept, so the form doesn't jump to the pointer: pressed at
    // x 250 with left 214 gives 36, and a drag to 300 puts left at 264.
    dragX = x - left;
    dragY = y - top;
}

void Tzor_EditOrgRule::MouseDrag(uint8_t, int32_t x, int32_t y) {
    if (!dragging) return;
    left = x - dragX;
    top = y - dragY;
}

void Tzor_EditOrgRule::MouseUp(uint8_t, int32_t, int32_t) {
    dragging = 0;
    // Applied on release only. A form dropped wholly outside the 800 by 600 area is pulled back
    // until 20 pixels show: with width 353, a left of -353 becomes -333.
    if (left >= 800) left = 780;
    if (left <= -width) left = 20 - width;
    if (top >= 600) top = 580;
    if (top < -height) top = 20 - height;
}

// ---- the rules window ----

Tzor_OrgRuleForm::Tzor_OrgRuleForm() {
    SetBounds(65, 37, 692, 500);
    SetBorderWidth(8);
    UseFrameStyle2();
    picture = Pic("org001", "org001s");
    MakeHudButton<Tzor_ModalButton>(this, 183, 426, 148, 28, orgwin::PicName("org002", "org002s"), [this] { ViewRanks(); });
    // A plain button: switching edit mode on keeps the window shown.
    MakeHudButton(this, 353, 426, 148, 28, orgwin::PicName("org003", "org003s"), [this] { Edit(); });
    MakeHudButton<Tzor_CloseButton>(this, 640, 28, 16, 16, "cls002", [this] { CloseRules(); });
    previousButton = MakeHudButton(this, 236, 390, 36, 20, "arr201", [this] { PreviousPage(); });
    nextButton = MakeHudButton(this, 406, 390, 36, 20, "arr202", [this] { NextPage(); });
    // k is captured by value, and the row is passed 1-based, as EditShown expects.
    for (int32_t k = 0; k < 5; ++k)
        editButtons[static_cast<size_t>(k)] = MakeHudButton(this, 60, 117 + 50 * k, 48, 20, "org014", [this, k] { EditShown(k + 1); });
    nameLabel = new Tzor_FixedLabel(this);
    nameLabel->SetBounds(266, 40, 144, 20);
    nameLabel->SetFontColor(0xFFFF);
    nameLabel->autoAlign = false;
    nameLabel->visible = true;
}

Tzor_OrgRuleForm::~Tzor_OrgRuleForm() {
    forget<Tzor_OrgRuleForm>(this);
    // The editor is registered separately and owned here: it gives up modality and its
    // registration before it is deleted, so the handler keeps no pointer to it.
    if (editor) {
        if (auto* m = find<Tzor_MenuHandler>()) {
            m->SetModal(false, editor);
            m->RemoveForm(editor);
        }
        delete editor;
    }
}

void Tzor_OrgRuleForm::Open(std::string_view body) {
    if (find<Tzor_OrgRuleForm>()) return;
    ParseOrgRules(body);  // a malformed body ends the message before anything opens
    auto& form = make<Tzor_OrgRuleForm>();
    if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(&form);
    form.ShowRules(body, [](bool, const std::string& word) {
        if (auto* orgs = find<Tzor_OrgManager>()) orgs->OnRuleMenu(word);
    });
}

void Tzor_OrgRuleForm::ShowRules(std::string_view body, Callback aCallback) {
    // Parsed into a local first, so a body that raises leaves the lines already held unchanged.
    const std::array<std::string, 15> rules = ParseOrgRules(body);
    for (size_t i = 0; i < rules.size(); ++i) std::tie(line1[i], line2[i]) = SplitRuleLine(rules[i]);
    // The first seat holding the own id tells whether the own character leads.
    const auto* role = find<Tzor_Role>();
    auto* orgs = find<Tzor_OrgManager>();
    const Tzor_Organization* org = role && orgs ? orgs->GetOrg(orgs->IndexOfId(role->GetOrganizationId())) : nullptr;
    leader = 0;
    if (org) {
        orgName = org->name;
        leader = OwnOrgFirstSeatRank() == 1;
    }
    const int32_t l = static_cast<int32_t>(orgName.size());
    nameLabel->SetCaption(orgName);
    nameLabel->SetBounds(8 * l < 144 ? 266 + (144 - 8 * l) / 2 : 266, 40, 144, 20);
    orgwin::ShowModal(this);
    callback = std::move(aCallback);
}

// Rule numbers are 1-based; one outside 1 to 15 gives an empty text.
std::string Tzor_OrgRuleForm::RuleText(int32_t n) const {
    if (n < 1 || n > 15) return {};
    return Trim(line1[static_cast<size_t>(n - 1)]) + Trim(line2[static_cast<size_t>(n - 1)]);
}

// The position in the block replaces the number: "3.No fees" leaves as "No fees" in slot 2, and a
// bare "4." as an empty string. Later dots in a rule survive, as only the first is cut at.
std::array<std::string, 15> Tzor_OrgRuleForm::RuleBlock() const {
    std::array<std::string, 15> block;
    for (size_t i = 0; i < block.size(); ++i) {
        const std::string first = Trim(line1[i]);
        const size_t dot = first.find('.');
        block[i] = (dot == std::string::npos ? std::string() : first.substr(dot + 1)) + Trim(line2[i]);
    }
    return block;
}

void Tzor_OrgRuleForm::RuleEdited(bool ok, const std::string& text) {
    if (!ok) return;
    const size_t dot = text.find('.');
    if (dot == std::string::npos) return;
    int32_t n = 0;
    for (size_t i = 0; i < dot; ++i) {
        // Testing n before each further digit keeps it at 159 or less, so a long run of digits
        // can't overflow.
        if (text[i] < '0' || text[i] > '9' || n > 15) return;
        n = n * 10 + (text[i] - '0');
    }
    // Text equal to the present rule is not a change, so confirming without an edit causes no
    // sending.
    if (n < 1 || n > 15 || RuleText(n) == text) return;
    modified = 1;
    std::tie(line1[static_cast<size_t>(n - 1)], line2[static_cast<size_t>(n - 1)]) = SplitRuleLine(text);
}

void Tzor_OrgRuleForm::SendIfModified(bool quota) {
    if (!modified) return;
    // Going to the ranks uses up a request from the quota and sends nothing when none is left;
    // closing the window passes false and skips this test.
    if (quota) {
        auto* role = find<Tzor_Role>();
        if (!role || role->TakeRequestQuota() == 0) return;
    }
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendOrgRules(RuleBlock());
}

void Tzor_OrgRuleForm::Finish(bool withCallback, bool ok, const std::string& word) {
    const Callback cb = callback;
    orgwin::CloseForm(this);
    if (withCallback && cb) cb(ok, word);
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendOptionValue(5, 1);
}

void Tzor_OrgRuleForm::ViewRanks() {
    // Has to come before Finish, since the block is built from this form's lines.
    SendIfModified(true);
    Finish(true, true, "ViewRank");
}

void Tzor_OrgRuleForm::Edit() {
    // Edit mode only shows the five row buttons, which Update does on its next run. Any other rank
    // gets the notice, and the window closes without its callback.
    if (OwnOrgRank() == 1) {
        editing = 1;
        return;
    }
    orgwin::Notice("第一位阶才能修改"_gbk);
    Finish(false, false, "");
}

void Tzor_OrgRuleForm::CloseRules() {
    SendIfModified(false);
    Finish(true, false, "");
}

void Tzor_OrgRuleForm::PreviousPage() {
    if (firstShown == 1) return;
    // Pages start at 1, 6 and 11, and lastShown has to stay 4 above firstShown.
    firstShown = firstShown == 11 ? 6 : 1;
    lastShown = static_cast<uint8_t>(firstShown + 4);
}

void Tzor_OrgRuleForm::NextPage() {
    if (lastShown == 15) return;
    const uint8_t next = static_cast<uint8_t>(firstShown + 5);
    if (line1[next - 1].empty()) return;
    firstShown = next;
    lastShown = static_cast<uint8_t>(next + 4);
}

void Tzor_OrgRuleForm::EditShown(int32_t k) {
    if (!(editing || leader) || k < 1 || k > 5) return;
    // The window gives up modality before the editor takes it; passing this as opener is how it
    // comes back.
    if (auto* m = find<Tzor_MenuHandler>()) m->SetModal(false, this);
    if (!editor) {
        editor = new Tzor_EditOrgRule(0);
        if (auto* m = find<Tzor_MenuHandler>()) m->AddForm(editor);
    }
    // Row 3 of the page that starts at 6 is rule 8.
    const int32_t n = firstShown + k - 1;
    // The window is looked up again when the editor answers, not captured, so an answer without a
    // rules window does nothing.
    editor->ShowRule(RuleText(n), [](bool ok, const std::string& text) {
        if (auto* rules = find<Tzor_OrgRuleForm>()) rules->RuleEdited(ok, text);
    }, this);
}

void Tzor_OrgRuleForm::Draw() {
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    // The rules are kept and sent in Big5 as they came; a simplified display draws them as GB.
    const bool convert = Simplified();
    for (int32_t k = 0; k < 5; ++k) {
        const int32_t n = firstShown + k;
        const std::string& kept1 = line1[static_cast<size_t>(n - 1)];
        const std::string& kept2 = line2[static_cast<size_t>(n - 1)];
        const std::string first = convert ? Big5ToGb(kept1) : kept1;
        const std::string second = convert ? Big5ToGb(kept2) : kept2;
        paint.DrawText(0, left + 135, top + 128 + 50 * k, 0, 0x0841, 0, 600, 20, first, true);
        if (!second.empty())
            paint.DrawText(0, left + 135, top + 153 + 50 * k, 0, 0x0841, 0, 600, 20, std::string(n < 10 ? 2 : 3, ' ') + second, true);
    }
}

void Tzor_OrgRuleForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    previousButton->visible = firstShown != 1;
    nextButton->visible = lastShown != 15;
    const bool edits = editing || leader;
    for (int32_t k = 0; k < 5; ++k) {
        Tzor_Button* b = editButtons[static_cast<size_t>(k)];
        // Worked out on each update, so a change of editing or leader needs no other refresh.
        b->visible = b->enabled = edits;
        const std::string& first = line1[static_cast<size_t>(firstShown + k - 1)];
        // A first line ending in a dot gets the other picture: a rule with no text, such as "7.",
        // or one whose first line happens to end in a dot.
        b->picture = Pic(!first.empty() && first.back() == '.' ? "org015" : "org014");
    }
    Draw();
    RecordWhenUnderPointer(manager);
    UpdateChildren(manager);
}
