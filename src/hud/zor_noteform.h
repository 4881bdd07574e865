#pragma once
// The message window at the left of the game screen: the chat log (200 display rows, the message ring
// the copy entry reads, four item-link records per row) and the notice ticker on its top line.
//
// Every chat message, announcement and local result reaches the log through AddChatLine; every refusal
// and result of the client reaches the ticker through AddNotice. Both only append to fixed-size rings,
// so a flood costs a bounded amount of memory.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>
#include "hud/picture_numbers.h"
#include "base/hook.h"

#include "base/notices.h"
#include "base/stopwatch.h"
#include "world/chat_text.h"
#include "hud/notice_ticker.h"
#include "ui/zor_menu.h"

class Tzor_Button;
class TDask_NotePop;

class Tzor_NoteForm : public Tzor_Form, public NoticeSink {
public:
    bool DrawsThroughPainterOnly() const override { return OnlyKind<Tzor_NoteForm>(*this); }
    static constexpr size_t RingSize = 200;
    static constexpr size_t MessageBytes = 90;
    static constexpr size_t LinksPerRow = 4;
    static constexpr int32_t ColumnWidth = 8;
    static constexpr int32_t LineHeight = 15;
    static constexpr int32_t DefaultLeft = 0, DefaultTop = 64, DefaultWidth = 280, DefaultHeight = 368;

    struct LinkRecord {
        std::string text;  // "【name】"; empty: no link in this slot
        chattext::Descriptor descriptor{};
        uint16_t x = 0;    // pixels from the text origin
    };
    struct ChatLine {
        std::string text;
        int32_t kind = 0;
        int32_t senderId = -1;
        uint64_t message = 0;  // sequence number of the whole message in the message ring
        std::array<LinkRecord, LinksPerRow> links{};
        size_t LinkCount() const;
    };
    using Notice = NoticeTicker::Notice;
    using TickerPiece = NoticeTicker::Piece;

    // The copy entry's way to the system clipboard, which the main window's display owns; unset:
    // nothing is copied.
    static Hook<void(const std::string&)> copyToClipboard;
    // The item table's name of an item number (empty without the table or for an unknown item).
    static std::string ItemName(uint16_t item);

    Tzor_NoteForm();
    ~Tzor_NoteForm() override;

    // ---- the log ----
    // Adds a message: links shown as "【name】" (with checkLinks only those in the block taken last by
    // TakeItemLinks; the others vanish), wrapped into rows, kept in the message ring. RangeError for a
    // sixth accepted link: nothing of the message is added.
    void AddChatLine(const std::string& text, int32_t kind, int32_t senderId, uint8_t checkLinks) override;
    // The item-link block in front of a received chat text, taken off it; at most five links are kept
    // and reads stay inside the text.
    void TakeItemLinks(std::string& text);
    bool HasItemLink(const chattext::Descriptor& d) const;
    void ClearLog();
    void ClearChat() { ClearLog(); }
    // The clear button and the system menu: clears, then tells so on the ticker.
    void ClearWithNotice();
    // The whole message a row belongs to (at most 90 bytes); empty when the message left the ring.
    std::string MessageOfLine(size_t line) const;
    // A friend came on line (1) or left (anything else): a notice when he is on the friends list.
    void NotifyFriendOnline(int32_t playerId, uint8_t online);
    // A player becomes the private-chat target of the chat input in use: the ship's control window while
    // it shows, else the team battle's window while it shows and the control panel does not, else the
    // control panel while it shows.
    static void ChooseTalkTarget(int32_t playerId);

    // ---- view ----
    struct LogScroll Scroll();
    void ScrollToEnd();
    void PlaceThumb();
    void ThumbMoved(int32_t thumbTop);
    void ScrollUp();
    void ScrollDown();
    // 1 -> 2 -> 3 -> 1 (2 skipped in battle); mode 2 frames the window.
    void CycleMode();
    // Sending chat brings the log back: mode 1, log shown.
    void ShowLogForChat();
    // Resizing by an edge (1 top, 2 bottom) to the pointer's y.
    void DragEdgeTo(int32_t edge, int32_t y);
    int32_t RowUnderPointer(int32_t x, int32_t y) const;
    int32_t ThumbMin() const { return 36; }
    int32_t ThumbMax() const { return height - 46; }

    // ---- the ticker ----
    void AddNotice(const std::string& text, uint8_t colour) override;
    // One step of the scroll at tick `now`; draws the line when the show-system-messages option is on.
    void StepTicker(uint32_t now);
    std::vector<TickerPiece> TickerPieces() const;
    int32_t Columns() const { return (width - 32) / ColumnWidth; }
    // The window manager's pass after all windows: the ticker lies on top while the window is unframed.
    void DrawOverlay();
    void DrawNoticeTicker() { DrawOverlay(); }

    // ---- the chat-line menu's entries ----
    // The right-clicked line's whole message, cut to CopyBytes, goes to the clipboard.
    void CopyLine();
    static constexpr size_t CopyBytes = 90;
    static std::string CopiedText(const std::string& message);
    void AddSenderToBlockList();
    void AddSenderToFriends();

    // ---- window slots ----
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    int32_t GetCursorId() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void MouseUp(uint8_t shift, int32_t x, int32_t y) override;
    void MouseDrag(uint8_t shift, int32_t x, int32_t y) override;
    void DoubleClick() override;
    void FireEnter() override;
    void FireLeave() override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
    UiPoint GetClientOrigin() const override;

    // ---- state ----
    std::deque<ChatLine> chatLines;        // display rows, oldest first
    std::deque<std::string> messages;      // the message ring, oldest first
    uint64_t nextMessage = 0;              // sequence number of the next message
    std::vector<chattext::Descriptor> receivedLinks;
    int32_t firstLine = 0;
    int32_t visibleRows = 20;
    int32_t thumbTop = 36;
    uint8_t displayMode = 1;
    bool framed = false;
    bool logVisible = true;
    int32_t dragEdge = 2;
    bool dragging = false;
    int32_t resizeOffset = 10;
    int32_t clickedLine = -1;
    int32_t clickedSender = -1;
    bool menuOpen = false;
    // The link under the pointer: its row, slot and place, while recorded.
    bool hoverRecorded = false;
    int32_t hoveredLine = -1, hoveredSlot = -1, hoveredX = 0, hoveredY = 0;
    bool tooltipPending = false;
    bool tracking = false;

    NoticeTicker ticker;
    std::deque<Notice>& notices = ticker.notices;  // the ticker's queue, oldest first
    int32_t& scrollPosition = ticker.scrollPosition;
    uint32_t& lastStep = ticker.lastStep;
    uint8_t& stepInterval = ticker.stepInterval;

    TDask_NotePop* menu = nullptr;  // the chat-line menu, made and freed with the window

    // The minute between two reminders of a running quick point removal or proficiency doubling; a new
    // watch whenever neither runs, so the first reminder comes a minute after the state began.
    TquenTime reminderWatch;
    static constexpr uint32_t ReminderMs = 60'000;

private:
    // The pictures drawn every frame, by name.
    PictureNumbers pictureNumbers_;
    void AppendRow(std::string row, int32_t kind, int32_t senderId, bool check);
    std::string ConvertRowLinks(std::string row, bool check, std::array<LinkRecord, LinksPerRow>& out) const;
    void DrawLog();
    void DrawRow(const ChatLine& line, int32_t y, bool highlighted);
    // Records the link under the pointer on the hovered row, or draws the recorded one lit.
    void HoverLinks(int32_t lineIndex, int32_t y, bool highlighted);
    void ShowTooltip();
    void RemindStates();
    int32_t PointerX() const;
    int32_t PointerY() const;

    Tzor_Button* modeButton_ = nullptr;
    Tzor_Button* clearButton_ = nullptr;
    Tzor_Button* upButton_ = nullptr;
    Tzor_Button* downButton_ = nullptr;
};

// Colours of a line kind: the text colour and the cell colour (chat colour slots from the options).
uint16_t NoteTextColour(int32_t kind);
uint16_t NoteCellColour(int32_t kind);
