#pragma once
// The cross-server battle server's game list: one row per open game of the lobby's table (server, creator,
// game name, players present and most), with join and create requests. An NPC of the battle server opens
// it; the lobby messages hide it while the player sits in a game and show it again when he is back.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/hook.h"
#include "ui/zor_menu.h"

class Tzor_Button;
class Tzor_ScrollButton;

// What the cross-server windows take from layers above them.
struct CrossServerWindowFacts {
    // A server name cut as the stage controller cuts names for show (five bytes, or six).
    Hook<std::string(std::string_view name)> shortenName{"CrossServerWindowFacts.shortenName"};
};
CrossServerWindowFacts& TheCrossServerWindowFacts();
// The name through the hook; unchanged while nothing is wired.
std::string ShortServerName(std::string_view name);

// The server part of a creator name: up to its first "(", or its first nine bytes when it has none; a cut
// never splits a double-byte character.
std::string CrossServerLabel(std::string_view creatorName);

// The class-'1' requests of the cross-server windows.
void SendCrossServerRequest(std::string message);

class TRald_WCGForm : public Tzor_Form {
public:
    static constexpr int32_t RowsShownMost = 14, ThumbMin = 42, ThumbMax = 345;
    static constexpr size_t GameNameBytes = 16;
    struct Row {
        std::string server, player, game;
        int32_t present = 0, most = 0, gameId = 0;
    };

    TRald_WCGForm();
    ~TRald_WCGForm() override;

    void ShowWindow();
    // Rebuilds the rows from the lobby's game table; the first shown row and the selection stay.
    void Refresh();
    void CountRows();
    void Close();
    void JoinClick();
    void CreateClick();
    void NameEntered(bool ok, const std::string& text);
    void NameConfirmed(bool ok, const std::string& key);
    void ScrollUp();
    void ScrollDown();
    void ThumbMoved();
    void PlaceThumb();
    // Shows or hides the list, keeping the lobby's note of it in step.
    void ShowList(bool on);

    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    std::vector<Row> rows;
    int32_t selection = -1;
    int32_t firstShown = 0;
    int32_t rowCount = 0;
    int32_t shownRows = 0;
    Tzor_Button* joinButton = nullptr;
    Tzor_Button* createButton = nullptr;
    Tzor_Button* closeButton = nullptr;
    Tzor_ScrollButton* thumb = nullptr;

private:
    int32_t background_ = -1, frame_ = -1;
};

// The NPC of the battle server: the game list made and registered when absent, then shown; nothing while
// the list, the camp window or the ranking window exists.
void OpenCrossServerGames();
