/*
 * Takes screenshots, handles two of the system panel's buttons and installs the hooks through
 * which the system windows reach the main form, the options and the stage controller. A shot first
 * chooses its file, then draws the time and server onto the back surface, gathers and writes a
 * companion of facts, and finally stores the picture. The hooks find their objects when called,
 * while the main form is kept in one pointer that lasts from wiring to unwiring.
 */
#include "app/system_menu_wiring.h"
#include "app/char_panel_wiring.h"

#include <ctime>
#include <string>

#include "app/key_routing.h"
#include "app/main_form.h"
#include "app/rald_phcamera.h"
#include "artwin/zor_infoform.h"
#include "artwin/zor_infoform2.h"
#include "artwin/zor_wugonform.h"
#include "base/filelog.h"
#include "base/frametick.h"
#include "base/gbk.h"
#include "base/errors.h"
#include "base/global.h"
#include "base/settings.h"
#include "battle/kesh_fight.h"
#include "handlers/bulletins.h"
#include "hud/bolk_mapform.h"
#include "hud/picture_windows.h"
#include "hud/vosk_grouppicform.h"
#include "hud/zor_commandform.h"
#include "hud/zor_commandform_system.h"
#include "app/chat_wiring.h"
#include "hud/zor_optionsform.h"
#include "hud/zor_sysform.h"
#include "itemwin/zor_itemform.h"
#include "media/zor_tpu_chin.h"
#include "net/zor_comm.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "player/item_use_checks.h"
#include "player/zor_role.h"
#include "shell/zor_gameset.h"
#include "shell/zor_stagectrl.h"
#include "text/display.h"
#include "ui/form_instance.h"
#include "ui/uipaint.h"
#include "ui/zor_menuhandler.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_npc.h"
#include "world/zor_scene.h"

namespace fs = std::filesystem;

namespace {

// Set by WireSystemMenu and null again after UnwireSystemMenu; the full-screen hooks test it
// before each use.
TForm1* Form = nullptr;

// The window is put in the hide queue, not hidden on the spot. A window that is missing or already
// hidden is not queued.
template <class W> void SmHide(Tzor_MenuHandler& windows) {
    if (auto* w = find<W>(); w && w->visible) windows.QueueHide(w);
}

Tzor_Man* OwnMan() {
    auto* men = find<Tzor_ManManager>();
    return men ? men->OwnCharacter() : nullptr;
}

// ---- screenshot ----

// Days since 1899-12-30 with the time of day as the fraction, in local time.
double LocalDateTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The zone's offset is added before dividing, so the fraction is local time. The 25569 added
    // below is the number of days from 1899-12-30 to 1970-01-01: second 43200 at offset zero gives
    // 0.5 and then 25569.5, noon of that day.
    const double days = double(now + local.tm_gmtoff) / 86400.0;
    return days + 25569.0;
}

// The file of a new shot: the first free "<prefix><n>.bmp" of the folder (n = 10001..99999).
fs::path FreeShotName(const fs::path& folder, const std::string& prefix) {
    for (int32_t n = 10001; n <= 99999; ++n) {
        fs::path p = folder / (prefix + std::to_string(n) + ".bmp");
        std::error_code ec;
        // With the error code passed in, a failed look-up does not throw but counts as "not
        // there", so the name is taken and the trouble shows when the file is written.
        if (!fs::exists(p, ec)) return p;
    }
    // With all 89,999 names in use the path is empty, which TakeScreenshot treats as no shot.
    return {};
}

// What the picture and a recorded battle's folder name the server by: the second link's fixed name, else
// the game connection's address.
constexpr const char* SecondLinkName = "RER_ADEdiviz";
bool OnSecondLink() {
    const auto* link = find<Tzor_Commute>();
    return link && link->OnSecondLink();
}

// A game master's shot of a recorded battle (kind 6) goes into that battle's folder.
bool IsBattleRecordShot() {
    const auto* role = find<Tzor_Role>();
    const auto* fight = find<TKesh_Fight>();
    const Tzor_Man* own = OwnMan();
    return role && role->gameMaster != 0 && fight && fight->battleKind == 6 && own &&
           TheGameMasterIds().record.Holds(own->id);
}

// The recorded battle's shot: "<folder>_<n>.bmp" in the data root's folder month-day-server-battle, made
// when missing; empty when server.ini cannot be read or the folder cannot be made.
fs::path BattleRecordShotName(const fs::path& root) {
    std::string server;
    if (OnSecondLink()) {
        server = SecondLinkName;
    } else {
        const auto* stage = find<Tzor_StageCtrl>();
        const auto* windows = find<Tzor_MenuHandler>();
        if (!stage || !windows) return {};
        try {
            windows->ServerNameOf(stage->gatewayAddress, server);
        } catch (const InOutError&) {
            return {};
        }
    }
    const platform::LocalDateTime today = platform::LocalNow();
    // The battle is used without a test because TakeScreenshot comes here only after
    // IsBattleRecordShot has found it.
    const std::string name = ScreenshotFolderName(today.month, today.day, server, the<TKesh_Fight>().setup.battleNumber);
    std::error_code ec;
    fs::create_directories(root / name, ec);
    // The error code is tested and not the return value, as create_directories also returns false
    // for a folder that already exists.
    if (ec) return {};
    return FreeShotName(root / name, name + "_");
}

// A 24-bit bottom-up picture of the back surface, each colour byte's lowest bit set by the client's
// marker pattern.
std::string BmpOf(const platform::PixelView& v) {
    const int32_t w = v.width, h = v.height;
    // BMP rows are padded to a multiple of 4 bytes: a width of 800 takes 2400 bytes, while 801
    // needs 2403 and takes 2404.
    const uint32_t rowBytes = uint32_t((w * 3 + 3) & ~3), image = rowBytes * uint32_t(h);
    std::string out(54 + image, '\0');
    // Writes the low byte first whatever the machine's byte order, as the BMP header requires.
    auto put = [&](size_t at, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out[at + size_t(i)] = char((value >> (8 * i)) & 0xFF);
    };
    out[0] = 'B';
    out[1] = 'M';
    // The header is 14 bytes of file header and 40 of picture header, so the pixels start at 54.
    // Fields not written here, the compression among them, stay zero from the string's fill.
    put(2, uint32_t(out.size()), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, uint32_t(w), 4);
    put(22, uint32_t(h), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, image, 4);
    for (int32_t y = 0; y < h; ++y) {
        const uint16_t* row = v.Row(y);
        // A positive height in the header means the bottom row is stored first: with 600 rows, row
        // 0 of the surface goes to row 599 of the file.
        size_t at = 54 + size_t(h - 1 - y) * rowBytes;
        for (int32_t x = 0; x < w; ++x, at += 3) {
            const uint16_t p = row[x];
            // Each RGB565 channel is shifted up to eight bits with its low bits left empty, so
            // full red becomes 248 and full green 252.
            const uint8_t r = uint8_t((p >> 11) << 3), g = uint8_t(((p >> 5) & 0x3F) << 2), b = uint8_t((p & 0x1F) << 3);
            const uint8_t mark = uint8_t((x + y) & 1);  // alternating low bits
            // Bytes go out as blue, green, red, with green carrying the opposite mark. A white
            // pixel at (0, 0) is stored as 248, 253, 248 and its right neighbour as 249, 252, 249.
            out[at] = char((b & 0xFE) | mark);
            out[at + 1] = char((g & 0xFE) | (mark ^ 1));
            out[at + 2] = char((r & 0xFE) | mark);
        }
    }
    return out;
}

CompanionFacts GatherCompanionFacts(int32_t kind, double when) {
    CompanionFacts f;
    const auto* scene = find<Tzor_SceneCtrl>();
    auto* stage = find<Tzor_StageCtrl>();
    auto* link = find<Tzor_Commute>();
    auto* men = find<Tzor_ManManager>();
    const auto* map = find<Tzor_MapCtrl>();
    Tzor_Man* own = OwnMan();
    // Without a scene the kind is 255, so the battle branch below is not taken.
    f.sceneKind = scene ? scene->sceneKind : 255;
    f.kind = kind;
    f.simplified = IsSimplifiedChinese(false);
    f.dateTime = DateTimeToDisplayText(when);
    f.serverAddress = stage ? stage->gatewayAddress : std::string();
    f.localAddress = link ? link->GetLocalAddress() : std::string();
    f.serverTime = TheServerAnnouncements().serverTimeText;
    const int32_t viewLeft = map ? map->viewX : 0, viewTop = map ? map->viewY : 0;
    if (own) {
        f.ownMap = scene ? scene->sceneNumber : 0;
        // The position as the control panel shows it: with the scene's world offset.
        f.shownX = own->GetX() + (scene ? scene->worldOffsetX : 0);
        f.shownY = own->GetY() + (scene ? scene->worldOffsetY : 0);
        f.ownId = own->id;
        // Measured from the view's top left corner, unlike the shown position, which adds the
        // world offset. Without a map the corner counts as (0, 0).
        f.viewX = own->GetX() - viewLeft;
        f.viewY = own->GetY() - viewTop;
        if (const Tzor_Player* p = own->Player()) f.ownName = p->name;
    }
    // Both tests are needed: a battle object alone, outside scene kind 2, still gets the list of
    // characters and NPCs around the own one.
    if (f.sceneKind == 2 && kind == 2) {
        if (auto* battle = find<TKesh_Fight>()) {
            // Called before the loop so that the merged list it reads is up to date. Defeated
            // units and unused places are left out, and positions are columns and rows here.
            battle->MergeUnitTables();
            for (const auto& u : battle->merged)
                if (u.inUse && !u.defeated) f.others.push_back({u.id, u.column, u.row, u.name});
        }
    } else if (own && men) {
        std::vector<ViewCandidate> candidates;
        for (int32_t i = 0; i < men->UsedCount(); ++i) {
            const Tzor_Man* m = men->GetMan(i);
            if (!m) continue;
            const Tzor_Player* p = m->Player();
            ViewCandidate c;
            c.entry = {m->id, m->GetX(), m->GetY(), p ? p->name : std::string()};
            c.map = m->mapNumber;
            // The own character stays among the candidates and is only marked, so CollectInView
            // can tell it from the others.
            c.own = m->id == own->id;
            candidates.push_back(std::move(c));
        }
        if (auto* npcs = find<Tzor_NPCManager>())
            for (const auto& n : npcs->FItems)
                if (n) {
                    ViewCandidate c;
                    // NPC numbers are raised by 100,000,000 to set them apart from character ids
                    // below that: NPC 25 is listed as 100,000,025.
                    c.entry = {n->FNumber + 100'000'000, n->FX, n->FY, n->FName};
                    c.npc = true;
                    c.shown = n->FShown != 0;
                    candidates.push_back(std::move(c));
                }
        // The area reaches 400 to each side and 300 up and down from the own character: at (1000,
        // 700) it spans 600 to 1400 across and 400 to 1000 down.
        f.others = RALD_PhCamera::CollectInView(candidates, f.ownMap, own->GetX() - 400, own->GetY() - 300,
                                                own->GetX() + 400, own->GetY() + 300, viewLeft, viewTop);
    }
    return f;
}

}  // namespace

fs::path TakeScreenshot() {
    auto* stage = find<Tzor_StageCtrl>();
    const fs::path root = stage ? stage->dataRoot : fs::path(".");
    const fs::path file = IsBattleRecordShot() ? BattleRecordShotName(root) : FreeShotName(root, "bmp");
    if (file.empty()) return {};
    // The clock is read once, so the text on the picture and the companion carry the same time.
    const double when = LocalDateTimeNow();
    // The time and the server on the picture, in blue.
    Painter().DrawText(0, 0, 0, 0, 0x001F, 0, 400, 16, DateTimeToDisplayText(when), true);
    const std::string server = OnSecondLink() ? std::string(SecondLinkName) : stage ? stage->gatewayAddress : std::string();
    Painter().DrawText(0, 0, 16, 0, 0x001F, 0, 400, 16, server, true);
    // Every shot gets its companion; a companion that cannot be written does not cost the picture.
    const int32_t kind = find<TKesh_Fight>() ? 2 : 1;
    if (!RALD_PhCamera::WriteCompanion(file, GatherCompanionFacts(kind, when), RALD_PhCamera::DrawSalt()))
        LogError("screenshot companion: cannot write " + RALD_PhCamera::CompanionName(file).string());
    std::string error;
    // The surface is read only now, after both texts were drawn, or they would be missing from the
    // file.
    if (!platform::WriteWholeFile(file, BmpOf(platform::BackSurface().View()), &error)) {
        LogError("screenshot: " + error);
        return {};
    }
    return file;
}

// True means the press was dealt with here. Other indexes, and a press while there is no window
// manager, return false.
bool PressSystemPanelButton(int index) {
    auto* windows = find<Tzor_MenuHandler>();
    if (!windows) return false;
    if (index == 1) {
        // Merchants have a character panel of their own; the panels' contents come with their windows.
        const Tzor_Man* own = OwnMan();
        const uint8_t face = own ? own->GetFace() : 0;
        // Faces 11 to 18 and 138 to 145 count as merchants, both ends included: 18 gets the
        // merchant panel, 19 the ordinary one. Without an own character the face is 0, which also
        // gives the ordinary panel.
        const bool merchant = (face >= 11 && face <= 18) || (face >= 138 && face <= 145);
        SmHide<Tzor_CommandForm>(*windows);
        SmHide<Tzor_SysForm>(*windows);
        SmHide<Tzor_WugonForm>(*windows);
        SmHide<Tzor_ItemForm>(*windows);
        OpenCharacterPanel(merchant);  // focused and refreshed
        return true;
    }
    if (index == 4) {
        auto* menu = find<Tzor_SysForm>();
        // A missing menu still counts as handled, and no other window is hidden for it.
        if (!menu) return true;
        SmHide<Tzor_CommandForm>(*windows);
        SmHide<Tzor_InfoForm>(*windows);
        SmHide<Tzor_InfoForm2>(*windows);
        SmHide<Tzor_WugonForm>(*windows);
        SmHide<Tzor_ItemForm>(*windows);
        windows->SetFocus(menu);
        return true;
    }
    return false;
}

void WireSystemMenu(TForm1& form) {
    Form = &form;
    SpecialFormHooks& sh = Tzor_SpecialForm::Hooks();
    sh.fullScreen = [] { return Form && Form->fullScreen != 0; };
    // Only the form's field changes here. The start-up code reads it when it opens the display,
    // and shutdown writes it to Other.dat.
    sh.setFullScreen = [](bool on) {
        if (Form) Form->fullScreen = on ? 1 : 0;
    };
    sh.storeReconnectPassword = [](const std::string& text) {
        if (auto* stage = find<Tzor_StageCtrl>()) stage->SetReconnectPassword(text);
    };

    SysFormHooks& yh = Tzor_SysForm::Hooks();
    yh.musicOn = [] {
        auto* o = find<Tzor_GameSet>();
        return o && o->MusicOn != 0;
    };
    yh.setMusicOn = [](bool on) {
        if (auto* o = find<Tzor_GameSet>()) o->SetMusicOn(on ? 1 : 0);
    };
    yh.soundOn = [] {
        auto* o = find<Tzor_GameSet>();
        return o && o->Options[0] != 0;
    };
    yh.setSoundOn = [](bool on) {
        if (auto* o = find<Tzor_GameSet>()) o->SetSoundOn(on ? 1 : 0);
    };
    yh.leaveGame = [] {
        auto* stage = find<Tzor_StageCtrl>();
        if (!stage) return;
        // Raised before the two calls below, so both already run with the leave marked as
        // requested.
        stage->leaveRequested = 1;
        stage->SendQuit();
        stage->QuitGame();
    };

    ItemFormChecks::Hooks().showPrizePicture = [](int32_t mode) {
        if (!find<Tzor_MenuHandler>()) return;
        TRald_ShowBmp& box = FormInstance<TRald_ShowBmp>();
        // A negative mode fetches the picture window without opening it; 0 and up open it with
        // that mode.
        if (mode >= 0) box.Open(mode);
    };

}


// Whole hook structs are replaced, so the region map, group picture and system command hooks go
// too, although WireSystemMenu does not set them.
void UnwireSystemMenu() {
    Tzor_SpecialForm::Hooks() = SpecialFormHooks{};
    Tzor_SysForm::Hooks() = SysFormHooks{};
    TBolk_MapForm::Hooks() = RegionMapHooks{};
    ItemFormChecks::Hooks().showPrizePicture = nullptr;
    TheSystemCommandServices() = SystemCommandServices{};
    TVosk_GroupPicForm::Hooks() = GroupPicHooks{};
    Form = nullptr;
}
