/*
 * Draws the five-line chat menu and carries out the line that was clicked. A press is turned into
 * an entry number by EntryAt and passed to RunEntry, which hands most of the work to the note form
 * the menu was built with. The spar invitation is handled here: a chain of refusals, then a
 * waiting dialog, then the message to the server and the sparSent hook. The sender comes from the
 * note form's clickedSender, so that has to be set before the entry runs.
 */
#include "hud/dask_notepop.h"

#include <algorithm>
#include <array>

#include "base/bytes.h"
#include "base/gbk.h"
#include "base/global.h"
#include "account/zor_dialogs.h"
#include "hud/chat_options.h"
#include "hud/zor_channelform.h"
#include "hud/zor_controlform.h"
#include "hud/zor_noteform.h"
#include "net/zor_comm.h"
#include "ui/uipaint.h"
#include "ui/zor_cursor.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_directory.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_scene.h"

Hook<bool()> TDask_NotePop::sparRoomOpen{"TDask_NotePop.sparRoomOpen"};
Hook<void()> TDask_NotePop::sparSent{"TDask_NotePop.sparSent"};

namespace {
// The entries' texts and the right edges of their hover rectangles, relative to the menu.
const std::string& EntryText(int32_t i) {
    static const std::array<const std::string*, TDask_NotePop::EntryCount> texts = {
        &"设成拒听者"_gbk, &"设成好友"_gbk, &"设定字型颜色"_gbk, &"邀请对方切磋"_gbk, &"复制"_gbk};
    return *texts[static_cast<size_t>(i)];
}
constexpr std::array<int32_t, TDask_NotePop::EntryCount> EntryRight = {87, 71, 103, 135, 135};

// Faces 11..18 and 138..145 are merchants.
bool MerchantFace(uint8_t face) { return (face >= 11 && face <= 18) || (face >= 138 && face <= 145); }

const Tzor_Player* PlayerOf(int32_t id) {
    auto* players = find<Tzor_PlayerManager>();
    return players ? players->GetPlayer(players->IndexOfId(id)) : nullptr;
}

// A missing cursor counts as normal mode.
bool PointerInNormalMode() {
    const auto* cursor = find<Tzor_Cursor>();
    return !cursor || cursor->mode == 0;
}
}  // namespace

TDask_NotePop::TDask_NotePop(Tzor_NoteForm& notes) : notes_(notes) {
    SetBounds(50, 150, 105, 109);
    picture = Painter().FindPic("org009");
    visible = false;
}

// Entries are numbered from 1, and their click areas are equally wide and follow each other
// without gaps. With the menu at (50, 150), a press at (60, 185) falls in the band from 180 to 198
// and gives 2.
int32_t TDask_NotePop::EntryAt(int32_t x, int32_t y) const {
    for (int32_t i = 1; i <= EntryCount; ++i) {
        const UiRect r{left + 7, top + 12 + 18 * (i - 1), left + 87, top + 12 + 18 * i};
        if (r.Holds(x, y)) return i;
    }
    return 0;
}

void TDask_NotePop::RunEntry(int32_t entry) {
    // Blocking and befriending run in any pointer mode; the other entries do nothing while the
    // cursor is in a special mode.
    if (entry >= 3 && !PointerInNormalMode()) return;
    switch (entry) {
        case 1: notes_.AddSenderToBlockList(); break;
        case 2: notes_.AddSenderToFriends(); break;
        case 3: TDask_SetNoteColor::OpenNew(); break;
        case 4: InviteToSpar(); break;
        case 5: notes_.CopyLine(); break;
        default: break;
    }
}

// The refusals run from place to sender to team, and the first that applies ends the call before
// anything is shown or sent. The message is byte 155, a sub-code and the sender's id. Sub-code 20
// is a personal invitation; 23 is a team's.
void TDask_NotePop::InviteToSpar() {
    auto* scene = find<Tzor_SceneCtrl>();
    // Without a scene the map is 0, which none of the map refusals match.
    const int32_t map = scene ? scene->sceneNumber : 0;
    if ((map >= 1741 && map <= 1743) || map == 6457) return notes_.AddNotice("特殊场景不能使用此指令"_gbk, 0);
    static constexpr std::array<int32_t, 15> Refused = {1206, 2106, 2206, 2446, 2505, 3102, 4103, 4306,
                                                        4385, 5102, 5202, 6460, 6461, 6462, 17108};
    if (std::find(Refused.begin(), Refused.end(), map) != Refused.end())
        return notes_.AddNotice("此场景不能使用此指令"_gbk, 0);
    // The scene's own refusal shows its notice; the game rooms refuse silently.
    if (scene && scene->ShowSceneNotice(2)) return;
    if (sparRoomOpen && sparRoomOpen()) return;
    if (notes_.clickedSender <= 0) return;
    const int32_t sender = notes_.clickedSender;
    const Tzor_Player* ownRecord = OwnDirectoryRecord();
    const bool inTeam = ownRecord && ownRecord->partyId != 0;
    uint8_t sub = 20;
    // Outside a team, map 2807 adds the note about the extra cost to the waiting text.
    bool suffix = !inTeam && map == 2807;
    if (inTeam) {
        // Only the team's leader invites, for the whole team when it has members.
        const int32_t own = TheChatOptions().ownId ? TheChatOptions().ownId() : 0;
        auto* groups = find<Tzor_GroupManager>();
        // The group is looked up by the player's own id, so a team member whose id names no group
        // is told he isn't the leader.
        const Tzor_Group* group = groups ? groups->GetGroup(groups->IndexOfGroup(own)) : nullptr;
        if (!group) return notes_.AddNotice("你不是队长"_gbk, 0);
        const auto* men = find<Tzor_ManManager>();
        const Tzor_Player* target = PlayerOf(sender);
        // This comes before the member test, so it also applies to a leader whose group has no
        // members, who otherwise goes on with sub-code 20.
        if (men && men->FindMan(sender) && target && MerchantFace(target->face))
            return notes_.AddNotice("无法与商人进行切磋"_gbk, 0);
        if (!group->members.empty()) {
            // The team's invitation goes by name: a sender who left the directory can't be named.
            if (!target) return;
            if (sender == own) return notes_.AddNotice("切磋对象不能是自己"_gbk, 0);
            sub = 23;
        }
        suffix = false;
    }
    // The waiting dialog: its Cancel (or the end of its minute) withdraws the invitation, a team's
    // invitation with its own withdrawal (the dialog's id 1).
    const bool team = sub == 23;
    // The dialog is optional: when it isn't there, the invitation still goes out below.
    if (auto* wait = find<TDask_OKCancelForm>()) {
        wait->showCountdown = true;
        // The callback captures nothing and learns from the dialog's id which withdrawal to send:
        // 25 for a team, 22 otherwise. It therefore works even if the menu or the team has changed
        // by then.
        wait->AskWithId(team ? 1 : 0, "等待对方回应中"_gbk + (suffix ? "，需扣除一张生死帖"_gbk : std::string()),
                        [](bool ok, int32_t id) {
                            if (ok) return;
                            if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::string{char(155), char(id == 1 ? 25 : 22)});
                        },
                        60);
        // The player can only wait or cancel, so OK is hidden.
        if (wait->okButton) wait->okButton->visible = false;
        if (wait->cancelButton) wait->cancelButton->left = team ? 100 : 70;
    }
    std::string m{char(155), static_cast<char>(sub)};
    bytes::PutI32(m, sender);
    if (auto* link = find<Tzor_Commute>()) link->QueueMessage(std::move(m));
    if (sparSent) sparSent();
}

void TDask_NotePop::Update(Tzor_MenuHandler& manager) {
    if (!visible) return;
    UiPainter& paint = Painter();
    paint.DrawPic(picture, left, top, true);
    for (int32_t i = 0; i < EntryCount; ++i) {
        // The highlight follows the width of the text, unlike the click area: the second entry
        // lights up to left + 71 and the third up to left + 103. It is 16 high, which leaves 2
        // unlit between entries.
        const UiRect hover{left + 7, top + 12 + 18 * i, left + EntryRight[static_cast<size_t>(i)], top + 28 + 18 * i};
        const bool lit = hover.Holds(manager.pointerX, manager.pointerY);
        paint.DrawText(0, left + 7, top + 12 + 18 * i, 0, lit ? 0x07E0 : 0x0841, lit ? 0xF800 : 0, i < 2 ? 96 : 128, 15,
                       EntryText(i), !lit);
    }
    if (GetBoundsRect().Holds(manager.pointerX, manager.pointerY)) manager.SetUnderPointer(this);
    UpdateChildren(manager);
}

void TDask_NotePop::MouseDown(uint8_t, int32_t x, int32_t y) { RunEntry(EntryAt(x, y)); }
