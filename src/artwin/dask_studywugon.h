#pragma once
// The learning window: the player spends learning points on the arts a teacher (an NPC master, a player
// master or a copy book) offers. One instance at most; it is modal while up and closes itself when the
// character leaves the spot it was opened on.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/hook.h"
#include "hud/command_learning.h"
#include "ui/zor_menu.h"

struct StudyPlace {
    int32_t x = 0, y = 0, map = 0;
};

// What the window needs from the main window and the number dialog (wired by app/); it reads the own
// character's spot, the command panel's learning fields and the sect directory itself.
struct StudyWindowHooks {
    // The main window's default-server-kind flag.
    Hook<bool()> defaultServerKind{"StudyWindowHooks.defaultServerKind"};
    Hook<void(const std::string& prompt, std::function<void(bool ok, int32_t n)> done)> askNumber{
        "StudyWindowHooks.askNumber"};
};
StudyWindowHooks& TheStudyWindowHooks();

// One offered art: id as listed (8014/8015 as the name table numbers them) and the highest level.
struct StudyOffer {
    std::string name;
    int32_t id = 0;
    int32_t highest = 0;
};

class TDask_StudyWugon : public Tzor_Form {
public:
    static constexpr int32_t Literacy = 55555;
    static constexpr int32_t VisibleRows = 8;
    static constexpr uint32_t PacingMs = 500;
    static constexpr uint32_t CloseGuardMs = 5000;
    static constexpr uint32_t DelayMs = 60000;
    static constexpr uint32_t FastExpiryMs = 480000;

    // Makes, registers and returns the instance; null when one exists already. The caller fills the
    // offer and calls Open.
    static TDask_StudyWugon* Create();
    // The rest of the opening contract: offer, teacher, mode and NPC, [36][5][2], own skills.
    void Open(std::vector<StudyOffer> offers, std::string teacher, uint8_t aMode, uint32_t npc);

    TDask_StudyWugon();
    ~TDask_StudyWugon() override;

    void ShowOwnSkills(bool asMaster);
    void ApplyLearnResult(std::string_view text);
    // The close button; also the move check. Ignored for 5 s after a request still unanswered.
    static void CloseInstance();
    // Closes at once, without the 5 s guard, with every closing step (the pass code and the command panel
    // close the window this way).
    static void CloseNow();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void DoubleClick() override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void RightMouseDown(uint8_t shift, int32_t x, int32_t y) override;
    void MouseDrag(uint8_t shift, int32_t x, int32_t y) override;

    void LearnPoints(bool ok, int32_t n);
    void TickPendingRequests();
    // The sub-steps, public for the tests.
    bool HasMoved() const;
    static int32_t EssenceCost(int32_t comprehension) { return 20 - comprehension / 2; }
    static bool EssenceSuffices(int64_t essence, int32_t comprehension) {
        return essence - EssenceCost(comprehension) >= 0 && essence >= 2;
    }
    static uint64_t NeededProficiency(uint32_t level) {
        const uint64_t l = level;
        return l * l * l * l / 300;
    }
    // 8014 and 8015 trade places between the lists and the wire.
    static int32_t SwapWire(int32_t id) { return id == 8014 ? 8015 : id == 8015 ? 8014 : id; }
    void ScrollOffered(int32_t by) { ScrollList(offeredList, offeredCount(), by); }
    void ScrollOwn(int32_t by) { ScrollList(ownList, ownCount(), by); }
    int32_t ThumbTop(bool own) const;

    struct ListState {
        int16_t firstRow = 0;
        int16_t visibleRows = 0;
        int16_t selected = -1;
        int32_t scroll = 0;
    };

    // ---- state ----
    int32_t openX = 0, openY = 0, openMap = 0;
    ListState offeredList, ownList;
    // Kept in 32 bits: the essence of a full bar pays for more points than 16 bits hold.
    int32_t pointsToSend = 0;
    std::vector<std::string> ownNames;
    std::vector<int32_t> ownIds, ownLevels, ownProficiencies;
    uint8_t selectionInOffered = 0, selectionInOwn = 0, pressInOffered = 0;
    uint32_t lastRequestTime = 0;
    uint32_t delayedStart = 0;
    std::string sectName, teacherName;
    int32_t pendingPoints = 0;
    int32_t fastWaitMs = 0;
    int16_t pendingArt = 0;
    uint8_t fastPending = 0;
    int32_t secondPicture = -1;
    uint8_t mode = 0;
    uint32_t npcNumber = 0;
    uint8_t idle = 1;
    std::vector<int32_t> offeredIds, offeredLevels;
    std::vector<std::string> offeredNames;
    int32_t upPic = -1, downPic = -1, closePic = -1, thumbPic = -1;

private:
    int32_t offeredCount() const { return static_cast<int32_t>(offeredIds.size()); }
    int32_t ownCount() const { return static_cast<int32_t>(ownIds.size()); }
    void ScrollList(ListState& list, int32_t count, int32_t by);
    int32_t ThumbRange() const { return height - 100 - 177; }
    int32_t RowAt(int32_t y) const;
    int32_t OwnIndexOf(int32_t id) const;
    bool HasFreeSlot() const;
    bool IsBasicOrLiteracy(int32_t id) const { return (id >= 8001 && id <= 8015) || id == Literacy; }
    // The checks shared by the one-point and the several-point request; false after a refusal note.
    bool LevelAndExperienceAllow(int32_t art, int32_t highest);
    void SendToTeacher(int32_t wireArt, int32_t points, bool masterFromPanelOnly);
    void DrawRows(Tzor_MenuHandler& manager);
    int32_t dragThumb = -1;  // 0 offered, 1 own, -1 none
};
