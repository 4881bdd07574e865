/*
 * Keeps the chat log, draws it and answers the pointer on it. A message is filed once in a ring of
 * whole texts and cut into rows, which carry link records and the number of their message. The
 * view is a first row, a row count and a thumb, moved together through LogScroll. Hover work is
 * part of drawing: the row under the pointer records the link it finds, and the tooltip step at
 * the end of the frame reads that record. A right click stores the line and sender that the menu's
 * actions use later. Notices run apart from the log, in a ticker.
 */
#include "hud/zor_noteform.h"

#include <algorithm>

#include "base/errors.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/global.h"
#include "hud/log_scroll.h"
#include "hud/chat_lists.h"
#include "hud/chat_options.h"
#include "hud/dask_notepop.h"
#include "hud/hud_button.h"
#include "hud/life_skill_line.h"
#include "hud/zor_controlform.h"
#include "itemwin/zor_iteminfoform.h"
#include "net/zor_comm.h"
#include "player/item_use_frame.h"
#include "player/zor_items.h"
#include "ui/uipaint.h"
#include "ui/zor_button.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/event_services.h"
#include "world/sea_services.h"
#include "world/zor_scene.h"

Hook<void(const std::string&)> Tzor_NoteForm::copyToClipboard{"Tzor_NoteForm.copyToClipboard"};

namespace {

// Columns are counted in bytes, so a double-byte character takes two.
constexpr int32_t ChatColumns = 31;
constexpr uint16_t WindowBackground = 0x0000;

// Text and cell colours of kinds 0..14; kind 16 takes entry 11.
constexpr std::array<uint16_t, 15> TextColours = {0x07EB, 0x07FE, 0xFFE0, 0x07D2, 0x9FE0, 0xFE04, 0xF01F, 0x07E0,
                                                  0xF816, 0xF800, 0xFFE0, 0x07E0, 0x07FF, 0xFFE0, 0xFFE0};
constexpr std::array<uint16_t, 15> CellColours = {0x07EB, 0x07FE, 0xFFE0, 0x07D2, 0x9FE0, 0xFE04, 0xF01F, 0x07E0,
                                                  0xF816, 0xF800, 0xF800, 0x001F, 0xF800, 0xFFE0, 0x001F};

// The active pop-up (a link's tooltip) closes when the pointer leaves the link.
void CloseTooltip() {
    if (auto* windows = find<Tzor_MenuHandler>()) windows->OpenPopup(nullptr);
}

bool MaskedMode() {
    const auto* link = find<Tzor_Commute>();
    return link && link->RestrictedMode();
}

// Chat kinds wrap by their links as shown; the rest, 14 to 16 among them, wrap as system text.
// DrawRow still treats 14 to 16 as chat rows, so display mode 3 can hide them.
bool IsChatKind(int32_t kind) { return (kind >= 0 && kind <= 9) || kind == 13; }
bool IsSystemKind(int32_t kind) { return kind >= 10 && kind <= 12; }

// The chat colour slot a kind takes from the options, -1 for a fixed colour.
int32_t ColourSlot(int32_t kind) {
    switch (kind) {
        case 1: return 0;
        case 3: return 1;
        case 4: return 3;
        case 5: return 4;
        case 6: return 5;
        case 7: return 2;
        case 9:
        case 13: return 6;
        case 15: return 7;
        default: return -1;
    }
}

void Text(int32_t x, int32_t y, int32_t style, uint16_t text, uint16_t cell, int32_t wrap, int32_t step,
          std::string_view s, bool transparent) {
    Painter().DrawText(0, x, y, style, text, cell, wrap, step, s, transparent);
}

}  // namespace

// The options' colour goes before the table. Kinds outside both, such as 20 or -3, take entry 0.
uint16_t NoteTextColour(int32_t kind) {
    const int32_t slot = ColourSlot(kind);
    if (slot >= 0) return TheChatOptions().ChatColour(slot);
    if (kind == 16) return TextColours[11];
    return kind >= 0 && kind < 15 ? TextColours[static_cast<size_t>(kind)] : TextColours[0];
}

uint16_t NoteCellColour(int32_t kind) {
    if (kind == 16) return CellColours[11];
    return kind >= 0 && kind < 15 ? CellColours[static_cast<size_t>(kind)] : CellColours[0];
}

size_t Tzor_NoteForm::ChatLine::LinkCount() const {
    return static_cast<size_t>(std::count_if(links.begin(), links.end(), [](const LinkRecord& l) { return !l.text.empty(); }));
}

Tzor_NoteForm::Tzor_NoteForm() {
    // The message window is where every notice of the models ends up while it exists.
    notices::Subscribe(this);
    // Comes before the buttons, because the down button is placed from height.
    SetBounds(DefaultLeft, DefaultTop, DefaultWidth, DefaultHeight);
    SetBorderWidth(8);
    fontColor = 0x001F;
    backColor = WindowBackground;
    visible = true;
    auto button = [this](int32_t x, int32_t y, const char* picture, Event onClick) {
        return MakeHudButton(this, x, y, 12, 12, picture, std::move(onClick));
    };
    modeButton_ = button(0, 4, "scr009", [this] { CycleMode(); });
    clearButton_ = button(0, -23, "scr009", [this] { ClearWithNotice(); });
    upButton_ = button(0, 20, "scr007", [this] { ScrollUp(); });
    downButton_ = button(0, height - 32, "scr008", [this] { ScrollDown(); });
    new LogThumb(this, 1, thumbTop, [this] { return ThumbMax(); }, [this](int32_t t) { ThumbMoved(t); }, [this] { PlaceThumb(); });
    menu = new TDask_NotePop(*this);
    if (auto* manager = find<Tzor_MenuHandler>()) manager->AddForm(menu);
}

// Leaves the notice list and the global registry first, so that no notice and no find reaches a
// window half destroyed. The menu is owned here; it is taken out of the handler before it is
// deleted, or the handler would keep a dead pointer.
Tzor_NoteForm::~Tzor_NoteForm() {
    notices::Unsubscribe(this);
    forget<Tzor_NoteForm>(this);
    if (menu) {
        if (auto* manager = find<Tzor_MenuHandler>()) manager->RemoveForm(menu);
        delete menu;
    }
}

UiPoint Tzor_NoteForm::GetClientOrigin() const { return {left, top + 8}; }

// ---- the log ----------------------------------------------------------------------------------------

std::string Tzor_NoteForm::ItemName(uint16_t item) {
    const auto* table = find<Tzor_ItemTable>();
    // An unknown item gives an empty name, which ConvertRowLinks takes as the sign to stop.
    return table && table->GetItemRecordIndex(item) > 0 ? table->NameOf(item) : std::string();
}

// Offers the choice in turn: first to the ship talk, then, while the control panel is not shown,
// to the team battle, at last to the panel. With the panel hidden and no taker the choice is
// dropped.
void Tzor_NoteForm::ChooseTalkTarget(int32_t playerId) {
    if (TheSeaServices().TakeShipTalkTarget(playerId)) return;
    auto* panel = find<Tzor_ControlForm>();
    const bool panelShows = panel && panel->visible;
    if (!panelShows && TheEventServices().TakeTeamBattleTalkTarget(playerId)) return;
    if (panelShows) panel->SetTalkTarget(playerId);
}

// Replaces the whole list, so it has to run before AddChatLine for the same message when that is
// called with checkLinks.
void Tzor_NoteForm::TakeItemLinks(std::string& text) { receivedLinks = chattext::TakeLinkBlock(text); }

bool Tzor_NoteForm::HasItemLink(const chattext::Descriptor& d) const {
    return std::find(receivedLinks.begin(), receivedLinks.end(), d) != receivedLinks.end();
}

// The raw text, with links as binary blocks, is what gets cut into rows; the shown text decides
// where chat rows break, since a link's name and its block can differ in length.
void Tzor_NoteForm::AddChatLine(const std::string& text, int32_t kind, int32_t senderId, uint8_t checkLinks) {
    const bool check = checkLinks != 0;
    auto accept = [this, check](const chattext::Descriptor& d) { return !check || HasItemLink(d); };
    std::vector<chattext::MessageLink> links;
    // Shown before anything changes: a sixth link raises here and the log stays as it was.
    std::string shown = chattext::ShowLinks(text, accept, ItemName, links);
    const size_t countBefore = chatLines.size();

    // The message ring: full, the oldest message goes; rows that pointed at it then have none.
    if (messages.size() >= RingSize) messages.pop_front();
    messages.push_back(chattext::CutToBytes(shown, MessageBytes));
    // Numbers go on rising and are not reused, also after ClearLog, so an old number cannot point
    // at a newer message.
    const uint64_t message = nextMessage++;

    // Rows of kind 9 carry no sender, so a double click on one picks no talk target.
    if (kind == 9) senderId = -1;
    std::string raw = text;
    bool continuation = false;
    while (!raw.empty()) {
        // The cut is an offset into raw in both cases. System text breaks at 27 columns, chat at
        // 31.
        size_t cut = IsChatKind(kind) ? chattext::ChatWrapPoint(shown, links, ChatColumns)
                                      : chattext::SystemWrapPoint(raw, ChatColumns - 4);
        // A row that could only hold the blanks of a continuation takes the whole rest: wrapping on
        // would only move the blanks.
        if (cut == 0 || (continuation && cut <= 4) || cut >= raw.size()) {
            AppendRow(raw, kind, senderId, check);
            chatLines.back().message = message;
            break;
        }
        AppendRow(raw.substr(0, cut), kind, senderId, check);
        chatLines.back().message = message;
        raw = "    " + raw.substr(cut);
        continuation = true;
        shown = chattext::ShowLinks(raw, accept, ItemName, links);
        // The sender stays with the first row; a click on a continuation finds none.
        senderId = -1;
    }
    // Follows the log only if its end was in view: with 25 rows before and 15 visible, firstLine
    // 10 scrolls, while at 9 the reader's place is kept.
    if (firstLine + visibleRows >= static_cast<int32_t>(countBefore)) ScrollToEnd();
}

void Tzor_NoteForm::AppendRow(std::string row, int32_t kind, int32_t senderId, bool check) {
    ChatLine line;
    line.text = ConvertRowLinks(std::move(row), check, line.links);
    line.kind = kind;
    line.senderId = senderId;
    if (chatLines.size() >= RingSize) {
        chatLines.pop_front();
        // The recorded link moves up with its row, or goes with it.
        if (hoverRecorded && --hoveredLine < 0) hoverRecorded = false;
    }
    chatLines.push_back(std::move(line));
}

// A link in the raw row is a zero byte followed by its descriptor. The bracketed name takes its
// place, and the record keeps the offset for drawing and for the pointer test. Links beyond
// LinksPerRow stay raw.
std::string Tzor_NoteForm::ConvertRowLinks(std::string row, bool check, std::array<LinkRecord, LinksPerRow>& out) const {
    size_t converted = 0;
    size_t at = 0;
    while (converted < LinksPerRow) {
        const size_t zero = row.find('\0', at);
        if (zero == std::string::npos || row.size() - zero < chattext::LinkBytes) break;
        chattext::Descriptor d;
        for (size_t k = 0; k < 5; ++k) d[k] = static_cast<uint8_t>(row[zero + 1 + k]);
        // A link that was not received is taken out and uses up no record; the search goes on at
        // the same place, where the following text has moved up.
        if (check && !HasItemLink(d)) {
            row.erase(zero, chattext::LinkBytes);
            at = zero;
            continue;
        }
        const std::string name = ItemName(chattext::ItemOf(d));
        if (name.empty()) break;  // the rest of the row stays as it is
        LinkRecord& link = out[converted++];
        link.text = "\xA1\xBE" + name + "\xA1\xBF";
        link.descriptor = d;
        // Earlier links are already replaced, so the byte offset is the shown column: a link at
        // byte 10 starts ten columns in.
        link.x = static_cast<uint16_t>(std::min<size_t>(zero * ColumnWidth, UINT16_MAX));
        row.replace(zero, chattext::LinkBytes, link.text);
        at = zero + link.text.size();
    }
    return row;
}

void Tzor_NoteForm::ClearLog() {
    // The record points into chatLines and must go with it.
    hoverRecorded = false;
    chatLines.clear();
    messages.clear();
    firstLine = 0;
    thumbTop = ThumbMin();
}

void Tzor_NoteForm::ClearWithNotice() {
    ClearLog();
    AddNotice("荧幕对话清除"_gbk, 0);
}

// Turns a message number into a ring index: with nextMessage 120 and 100 messages kept the oldest
// is 20, so 45 gives index 25 and 19 gives an empty text.
std::string Tzor_NoteForm::MessageOfLine(size_t line) const {
    if (line >= chatLines.size()) return {};
    const uint64_t oldest = nextMessage - messages.size();
    const uint64_t m = chatLines[line].message;
    if (m < oldest || m >= nextMessage) return {};
    return messages[static_cast<size_t>(m - oldest)];
}

void Tzor_NoteForm::NotifyFriendOnline(int32_t playerId, uint8_t online) {
    if (playerId >= 100 && playerId <= 300) return;
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(playerId)) : nullptr;
    const auto* friends = TheChatOptions().friendNames;
    if (!p || !friends || std::find(friends->begin(), friends->end(), p->name) == friends->end()) return;
    AddNotice("好友："_gbk + p->name + (online == 1 ? "  上线罗！"_gbk : "  下线罗！"_gbk), 0);
}

// ---- view -------------------------------------------------------------------------------------------

LogScroll Tzor_NoteForm::Scroll() {
    return LogScroll{firstLine, thumbTop, visibleRows, static_cast<int32_t>(chatLines.size()), ThumbMin(), ThumbMax()};
}

void Tzor_NoteForm::ScrollToEnd() { Scroll().ToEnd(); }
void Tzor_NoteForm::PlaceThumb() { Scroll().PlaceThumb(); }
void Tzor_NoteForm::ScrollUp() { Scroll().Up(); }
void Tzor_NoteForm::ScrollDown() { Scroll().Down(); }

void Tzor_NoteForm::ThumbMoved(int32_t top) { Scroll().FromThumb(top); }

void Tzor_NoteForm::CycleMode() {
    const auto* scene = find<Tzor_SceneCtrl>();
    const bool battle = scene && scene->sceneKind == 2;
    if (battle) {
        // In battle mode 2 is left out: 1 goes to 3 and anything else to 1, and framed keeps its
        // value.
        displayMode = displayMode == 1 ? 3 : 1;
        return;
    }
    displayMode = displayMode >= 3 ? 1 : displayMode + 1;
    framed = displayMode == 2;
}

void Tzor_NoteForm::ShowLogForChat() {
    displayMode = 1;
    framed = false;
    logVisible = true;
}

// y is the pointer's screen row; positions outside the limits are ignored, not clamped. Both cases
// end in resizeOffset, from which the height follows.
void Tzor_NoteForm::DragEdgeTo(int32_t edge, int32_t y) {
    if (edge == 1) {
        if (y < 74 || y > 342) return;
        // The height becomes 378 - (y - 64), so top + height is 442 for any y and the lower edge
        // holds still while the upper one moves. The limits give heights from 368 down to 100.
        resizeOffset = y - 64;
        top = y;
    } else {
        if (y < top + 100 || y > top + 358) return;
        // Here the height is y - top + 10, from 110 to 368.
        resizeOffset = top + 368 - y;
    }
    height = 378 - resizeOffset;
    visibleRows = (height - 44) / (LineHeight + 1);
    if (downButton_) downButton_->SetTop(height - 32);
    PlaceThumb();
}

// Gives a row of the window, not of the log; a caller that needs the log row adds firstLine. -1
// means outside the text area.
int32_t Tzor_NoteForm::RowUnderPointer(int32_t x, int32_t y) const {
    const UiRect area{left + 20, top + 32, left + 20 + ChatColumns * ColumnWidth, top + 32 + visibleRows * (LineHeight + 1)};
    return area.Holds(x, y) ? (y - top - 32) / (LineHeight + 1) : -1;
}

// ---- the ticker -------------------------------------------------------------------------------------

void Tzor_NoteForm::AddNotice(const std::string& text, uint8_t colour) { ticker.Add(text, colour, Columns(), FrameTick); }

void Tzor_NoteForm::StepTicker(uint32_t now) {
    // Steps even when system messages are switched off, so hidden notices keep running.
    ticker.Step(now);
    if (!TheChatOptions().ShowsSystemMessages()) return;
    for (const TickerPiece& p : ticker.Pieces(Columns()))
        Text(left + 20 + p.offset, top + 10, 0, NoticeTicker::TextColour(p.colour), NoticeTicker::CellColour(p.colour), width,
             LineHeight, p.text, true);
}

std::vector<Tzor_NoteForm::TickerPiece> Tzor_NoteForm::TickerPieces() const { return ticker.Pieces(Columns()); }

void Tzor_NoteForm::DrawOverlay() {
    // Draw steps the ticker for the framed window, so this must leave that case out or it would
    // run twice in a frame.
    if (!framed) StepTicker(FrameTick);
}

// ---- the chat-line menu's entries --------------------------------------------------------------------

std::string Tzor_NoteForm::CopiedText(const std::string& message) {
    // At most 90 bytes, and a double-byte character is never cut in half.
    size_t end = 0;
    // With 89 bytes taken, a double-byte character would make 91 and is left out whole. A lead
    // byte at the very end counts as one.
    while (end < message.size()) {
        const size_t step = static_cast<uint8_t>(message[end]) >= 0x80 && end + 1 < message.size() ? 2 : 1;
        if (end + step > CopyBytes) break;
        end += step;
    }
    // The message ring holds GBK whatever script the glyphs show (the text renderer finds each glyph by
    // the character's Big5 code itself), so the text is already in GB codes: a Big5-to-GB pass here
    // would turn every character into another one. The platform hands the system GBK as Unicode.
    return message.substr(0, end);
}

void Tzor_NoteForm::CopyLine() {
    if (clickedLine < 0) return;
    // Taken from the message ring, so a click on any row of a wrapped message copies the message
    // from its start, up to the limit.
    const std::string text = CopiedText(MessageOfLine(static_cast<size_t>(clickedLine)));
    if (copyToClipboard && !text.empty()) copyToClipboard(text);
}

void Tzor_NoteForm::AddSenderToBlockList() {
    if (clickedSender <= 0) return;
    ChatOptions& options = TheChatOptions();
    const int32_t own = options.ownId ? options.ownId() : 0;
    std::vector<chatlists::BlockEntry> list;
    if (!chatlists::LoadBlockList(options, own, list)) AddNotice("读档不完整"_gbk, 0);
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(clickedSender)) : nullptr;
    if (!p) return;
    const std::string id = std::to_string(clickedSender);
    if (std::any_of(list.begin(), list.end(), [&](const auto& e) { return e.id == id; })) {
        AddNotice("已经设定过"_gbk, 0);
        return;
    }
    list.push_back({id, p->GetName()});
    chatlists::SaveBlockList(options, own, list);
}

void Tzor_NoteForm::AddSenderToFriends() {
    // Ids up to 300 cannot become friends; this also turns away -1, the mark of a row without
    // sender.
    if (clickedSender <= 300) return;
    ChatOptions& options = TheChatOptions();
    auto* players = find<Tzor_PlayerManager>();
    const Tzor_Player* p = players ? players->GetPlayer(players->IndexOfId(clickedSender)) : nullptr;
    if (!p || !options.friendNames || !options.friendMarks || !options.friendIds) return;
    auto& names = *options.friendNames;
    if (std::find(names.begin(), names.end(), p->GetName()) != names.end()) {
        AddNotice("已经设定过"_gbk, 0);
        return;
    }
    std::vector<chatlists::FriendEntry> list;
    for (size_t i = 0; i < names.size(); ++i)
        list.push_back({i < options.friendMarks->size() ? (*options.friendMarks)[i] : NoPartnerMark, names[i],
                        i < options.friendIds->size() ? (*options.friendIds)[i] : "0"});
    list.push_back({NoPartnerMark, p->GetName(), std::to_string(clickedSender)});
    chatlists::SaveFriendList(options, options.ownId ? options.ownId() : 0, list);
}

// ---- drawing and the pointer -------------------------------------------------------------------------

int32_t Tzor_NoteForm::PointerX() const {
    auto* m = find<Tzor_MenuHandler>();
    return m ? m->pointerX : -1;
}
int32_t Tzor_NoteForm::PointerY() const {
    auto* m = find<Tzor_MenuHandler>();
    return m ? m->pointerY : -1;
}

// Order matters: background, scroll track, log, then the tooltip, which uses the link that DrawLog
// may just have recorded.
void Tzor_NoteForm::Draw() {
    UiPainter& paint = Painter();
    if (framed) {
        // The 368-row background fitted to the height: its top band and lower part after a drag of the
        // top edge, its upper part and bottom band otherwise.
        const int32_t bg = pictureNumbers_.Find(paint, "add015");
        // dragEdge outlasts the drag, so the picture stays fitted the same way. At height 300 the
        // lower part takes picture rows 78 to 368, which are 290 and with the band of 10 make 300.
        if (dragEdge == 1) {
            paint.DrawPicRect(bg, left, top, {0, 0, width, 10}, false);
            paint.DrawPicRect(bg, left, top + 10, {0, std::max(0, 378 - height), width, 368}, false);
        } else {
            // Equals height - 10, which leaves room for the bottom band, picture rows 358 to 368.
            const int32_t keep = 368 - resizeOffset;
            paint.DrawPicRect(bg, left, top, {0, 0, width, keep}, false);
            paint.DrawPicRect(bg, left, top + keep, {0, 358, width, 368}, false);
        }
    }
    const int32_t track = pictureNumbers_.Find(paint, "scr004");
    paint.DrawPicRect(track, left + 1, top + 44, {0, 0, 10, std::max(0, height - 80)}, true);
    paint.DrawPicRect(track, left + 1, top + height - 36, {0, 288, 10, 296}, true);
    if (framed) StepTicker(FrameTick);
    if (logVisible) DrawLog();
    // --- the work-skill line ---
    {
        const auto* panel = find<Tzor_ControlForm>();
        lifeskillline::Draw(left, panel && panel->heightState != 0, FrameTick);
    }
    ShowTooltip();
}

// Works in two steps over successive frames: while no link is recorded it looks for one under the
// pointer and stores it with its screen place; once recorded, the link is painted again from that
// record. Called for the row under the pointer only.
void Tzor_NoteForm::HoverLinks(int32_t lineIndex, int32_t y, bool highlighted) {
    if (hoverRecorded) {
        if (hoveredLine < 0 || hoveredLine >= static_cast<int32_t>(chatLines.size())) return;
        const LinkRecord& link = chatLines[static_cast<size_t>(hoveredLine)].links[static_cast<size_t>(hoveredSlot)];
        Text(hoveredX, hoveredY, 0, 0xFFE0, highlighted ? 0x0015 : WindowBackground, width, LineHeight + 1, link.text, false);
        return;
    }
    const ChatLine& line = chatLines[static_cast<size_t>(lineIndex)];
    const int32_t px = PointerX(), py = PointerY();
    for (size_t slot = 0; slot < LinksPerRow; ++slot) {
        const LinkRecord& link = line.links[slot];
        if (link.text.empty()) continue;
        const int32_t x = left + 20 + link.x;
        const UiRect r{x, y, x + static_cast<int32_t>(link.text.size()) * ColumnWidth, y + LineHeight};
        if (!r.Holds(px, py)) continue;
        hoverRecorded = true;
        hoveredLine = lineIndex;
        hoveredSlot = static_cast<int32_t>(slot);
        hoveredX = x;
        hoveredY = y;
        return;
    }
}

// tooltipPending makes the item window open once per link and not in each frame. It is set again
// when the pointer leaves the link, ready for the next.
void Tzor_NoteForm::ShowTooltip() {
    if (!hoverRecorded || hoveredLine < 0 || hoveredLine >= static_cast<int32_t>(chatLines.size())) return;
    const LinkRecord& link = chatLines[static_cast<size_t>(hoveredLine)].links[static_cast<size_t>(hoveredSlot)];
    if (tooltipPending) {
        const auto& d = link.descriptor;
        if (auto* tip = find<Tzor_ItemInfoForm>())
            tip->ShowLinkedItem(std::string_view(reinterpret_cast<const char*>(d.data()), d.size()),
                                width + (hoveredX - left - 20) + static_cast<int32_t>(link.text.size()), PointerY(), -1);
        tooltipPending = false;
        menuOpen = false;
    }
    const UiRect r{hoveredX, hoveredY, hoveredX + static_cast<int32_t>(link.text.size()) * ColumnWidth, hoveredY + LineHeight};
    if (tracking && !r.Holds(PointerX(), PointerY())) {
        hoverRecorded = false;
        tooltipPending = true;
        // CloseTooltip closes whatever pop-up is active, so it is held back while the menu is
        // open.
        if (!menuOpen) CloseTooltip();
    }
}

void Tzor_NoteForm::FireEnter() {
    if (tooltipPending) return;
    tooltipPending = true;
    tracking = true;
}

void Tzor_NoteForm::FireLeave() {
    hoverRecorded = false;
    tooltipPending = false;
    tracking = false;
    if (!menuOpen) CloseTooltip();
}

void Tzor_NoteForm::DrawLog() {
    const int32_t count = static_cast<int32_t>(chatLines.size());
    if (count - firstLine <= 0) return;
    const int32_t n = std::min(count - firstLine, visibleRows);
    const int32_t hovered = RowUnderPointer(PointerX(), PointerY());
    const bool showSystem = TheChatOptions().ShowsSystemMessages();
    int32_t y = top + 32;
    // Counts drawn rows, while i counts log rows; hidden ones move only i, so the pointer's row is
    // compared with what is on screen.
    int32_t row = 0;
    for (int32_t i = 0; i < n; ++i) {
        const ChatLine& line = chatLines[static_cast<size_t>(firstLine + i)];
        if (line.kind == 12 && !showSystem) continue;  // the rows below close up
        DrawRow(line, y, framed && row == hovered);
        if (row == hovered) HoverLinks(firstLine + i, y, framed);
        y += LineHeight + 1;
        ++row;
    }
}

void Tzor_NoteForm::DrawRow(const ChatLine& line, int32_t y, bool highlighted) {
    const int32_t x = left + 20;
    const uint16_t textColour = NoteTextColour(line.kind);
    // System rows are drawn before the mode is looked at, so no display mode hides them.
    if (IsSystemKind(line.kind)) {
        Text(x, y, 1, textColour, NoteCellColour(line.kind), width, LineHeight + 1, line.text, false);
        return;
    }
    // Mode 3 shows only announcements, unless the chat display switch framed the window: then only the
    // row under the pointer stays empty.
    if (displayMode == 3 && (highlighted || !framed)) return;
    if (line.kind == 14) Text(x, y, highlighted ? 0 : 1, highlighted ? 0x001F : 0xFFE0, highlighted ? 0xFFE0 : 0x001F, width, LineHeight + 1, line.text, false);
    else if (line.kind == 16) Text(x, y, 0, highlighted ? 0x001F : 0x07E0, highlighted ? 0x07E0 : 0x001F, width, LineHeight + 1, line.text, false);
    else Text(x, y, 0, textColour, WindowBackground, width, LineHeight + 1, line.text, !highlighted);
    // The names are already in line.text; they are painted over it at their recorded offset to get
    // their own colour.
    for (const LinkRecord& link : line.links)
        if (!link.text.empty()) Text(x + link.x, y, 0, 0xFFE0, WindowBackground, width, LineHeight + 1, link.text, !highlighted);
}

void Tzor_NoteForm::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    Draw();
    // An unframed window leaves the pointer to what lies below it, except while a link is
    // recorded. Draw has to run first, as it updates that record.
    if ((framed || hoverRecorded) && GetBoundsRect().Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
    UpdateChildren(manager);
    Text(left + 1, top - 19, 0, 0x528A, 0, 16, 16, "c", true);
    RemindStates();
}

void Tzor_NoteForm::RemindStates() {
    const ItemUseState& state = Tzor_ItemUse::State();
    const bool fast = state.quickRemovalRunning;
    if (!fast && state.doubling == 0) {
        // Restarts the watch in each idle frame, so time from an earlier state does not count for
        // the next.
        reminderWatch = TquenTime();
        return;
    }
    reminderWatch.Mark();
    if (!reminderWatch.HasElapsed(ReminderMs)) return;
    if (fast) AddNotice("你现在是快速消点状态下....."_gbk, 0);
    if (state.doubling >= 1 && state.doubling <= 4) AddNotice("你现在是熟练度加倍加成状态下....."_gbk, 0);
}

int32_t Tzor_NoteForm::GetCursorId() {
    const int32_t y = PointerY();
    if ((y >= top && y < top + 10) || (y >= top + height - 10 && y < top + height)) return -7;
    return cursorId;
}

void Tzor_NoteForm::MouseDown(uint8_t, int32_t, int32_t y) {
    if (y >= top && y < top + 10) dragEdge = 1;
    else if (y >= top + height - 10 && y < top + height) dragEdge = 2;
    else return;
    dragging = true;
}

void Tzor_NoteForm::MouseDrag(uint8_t, int32_t, int32_t y) {
    if (dragging) DragEdgeTo(dragEdge, y);
}

void Tzor_NoteForm::MouseUp(uint8_t, int32_t, int32_t) {
    if (!dragging) return;
    if (auto* cursor = find<Tzor_Cursor>()) cursor->SetCarrying(false);
    // dragEdge is not cleared along with this, because Draw still needs it to fit the background.
    dragging = false;
}

void Tzor_NoteForm::DoubleClick() {
    if (MaskedMode()) return;
    const int32_t row = RowUnderPointer(PointerX(), PointerY());
    if (row < 0 || firstLine + row >= static_cast<int32_t>(chatLines.size())) return;
    const int32_t sender = chatLines[static_cast<size_t>(firstLine + row)].senderId;
    // Continuation rows carry -1 and fall out here.
    if (sender >= 1) ChooseTalkTarget(sender);
}

void Tzor_NoteForm::RightMouseDown(uint8_t, int32_t x, int32_t y) {
    if (MaskedMode()) return;
    const int32_t row = RowUnderPointer(x, y);
    if (row >= 0 && firstLine + row < static_cast<int32_t>(chatLines.size())) {
        // Line and sender are stored at the click, because the menu's entries run later, when the
        // pointer is elsewhere.
        clickedLine = firstLine + row;
        clickedSender = chatLines[static_cast<size_t>(clickedLine)].senderId;
        if (menu) menu->Popup(x, y - 20);
    }
    menuOpen = true;
}
