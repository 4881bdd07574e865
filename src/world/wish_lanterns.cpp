/*
 * Places 36 wish lanterns on one map, draws and animates them, and turns a click into reading or
 * making a wish. The handler builds all lanterns once, and AddVisible puts those near the view
 * into the map's draw list under their numbers. Draw advances a lantern's animation, adds the glow
 * and tells the menu handler when the pointer is on an opaque pixel. Lantern numbers start at 1
 * throughout, while array indexes start at 0. The hasWish flag of a lantern steers its glow, its
 * label and what Click does.
 */
#include "world/wish_lanterns.h"

#include "base/gbk.h"
#include "base/frametick.h"
#include "base/global.h"
#include "base/notices.h"
#include "media/zor_db_cachepic.h"
#include "media/zor_graph.h"
#include "media/zor_tpu_chin.h"
#include "net/msgsender.h"
#include "ui/zor_menuhandler.h"
#include "world/map_drawlist.h"
#include "world/scene_light.h"
#include "world/zor_manmanager.h"
#include "world/zor_mapctrl.h"
#include "world/zor_scene.h"
#include "world/trade_services.h"

int32_t WishSceneMap() {
    // The 0 returned without a scene differs from WishLanternMap, so drawing and listing both stop
    // in that case.
    const auto* scene = find<Tzor_SceneCtrl>();
    return scene ? scene->sceneNumber : 0;
}

namespace {

// Lanterns 1..20; 21..36 stand 180 pixels below 1..16.
constexpr std::array<std::array<int32_t, 2>, 20> UpperPlaces{{
    {103, 720}, {213, 683}, {323, 637}, {447, 593}, {551, 557}, {655, 522}, {751, 488},
    {843, 457}, {928, 429}, {1022, 401}, {1114, 378}, {1256, 365}, {1326, 395}, {1405, 417},
    {1487, 445}, {1582, 476}, {1902, 636}, {2326, 785}, {2701, 913}, {2799, 945},
}};
constexpr int32_t LowerRowDrop = 180;

const char* PictureOf(int32_t number) {
    // The second range is the first shifted by 20, so a lower lantern has the picture of the one
    // above it: 5 and 25 both get "glt002", 12 and 32 both get "glt001".
    const bool second = (number >= 1 && number <= 11) || (number >= 21 && number <= 31);
    return second ? "glt002" : "glt001";
}

int32_t PictureNumber(const std::string& name) {
    const auto* pictures = find<Tzor_CachePicDB>();
    return pictures ? pictures->FindPic(name) : -1;
}

}  // namespace

bool Tmirv_WhishLightHandler::PlaceOf(int32_t number, int32_t& x, int32_t& y) {
    // A refused number leaves x and y as the caller set them.
    if (number < 1 || number > LanternCount) return false;
    // Lantern 25 takes place 5, (551, 557), and drops by 180 to (551, 737).
    const int32_t upper = number <= 20 ? number : number - 20;
    x = UpperPlaces[static_cast<size_t>(upper - 1)][0];
    y = UpperPlaces[static_cast<size_t>(upper - 1)][1] + (number > 20 ? LowerRowDrop : 0);
    return true;
}

Tmirv_WhishLightHandler::Tmirv_WhishLightHandler() {
    for (int32_t n = 1; n <= LanternCount; ++n) {
        auto lantern = std::make_unique<Tmirv_WishLight>();
        PlaceOf(n, lantern->x, lantern->y);
        lantern->number = n;
        lantern->pictureName = PictureOf(n);
        lanterns[static_cast<size_t>(n - 1)] = std::move(lantern);
    }
}

Tmirv_WhishLightHandler::~Tmirv_WhishLightHandler() { forget<Tmirv_WhishLightHandler>(this); }

Tmirv_WishLight* Tmirv_WhishLightHandler::At(int32_t number) {
    if (number < 1 || number > LanternCount) return nullptr;
    return lanterns[static_cast<size_t>(number - 1)].get();
}

void Tmirv_WhishLightHandler::AddVisible(int32_t vx, int32_t vy, MapDrawList& list) {
    if (WishSceneMap() != WishLanternMap) return;
    // The window reaches one lantern's width to the left and one frame's height above the view,
    // because a lantern is placed by its top left corner and may still show its right or lower
    // part.
    const int32_t left = vx - Tmirv_WishLight::Width, top = vy - Tmirv_WishLight::FrameHeight;
    const int32_t right = vx + 895, bottom = vy + 744;
    for (const auto& l : lanterns)
        if (l->x >= left && l->x < right && l->y >= top && l->y < bottom)
            list.Add(MapDrawKind::WishLight, nullptr, l->number, l->x, l->y);
}

void Tmirv_WishLight::DrawPicture(int32_t vx, int32_t vy, Tzor_PlainPic& target) {
    // At most one frame is advanced per call, however long the gap was. A lantern that was out of
    // view therefore resumes where it stopped and does not catch up. The blink flag flips on the
    // same beat as the frame.
    if (FrameTick - frameTick > FrameMs) {
        frameTick = FrameTick;
        frame = frame >= FrameCount - 1 ? 0 : frame + 1;
        blink = blink >= 1 ? 0 : blink + 1;
    }
    auto* pictures = find<Tzor_CachePicDB>();
    const int32_t pic = PictureNumber(pictureName);
    // Tested after the animation step, so the frame and the blink go on even while the picture
    // cannot be drawn.
    if (!pictures || pic < 0 || !target.Loaded) return;
    // The frames lie below one another in the picture: frame 2 covers rows 408 to 612.
    pictures->DrawPicRectToPic(pic, target, x - vx, y - vy, {0, FrameHeight * frame, Width, FrameHeight * frame + FrameHeight},
                               true);
}

void Tmirv_WishLight::DrawGlow(int32_t kind, int32_t cx, int32_t cy) {
    if (kind <= 0 || kind > 4) return;
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* own = men ? men->OwnCharacter() : nullptr;
    if (!own || own->mapNumber != WishSceneMap()) return;
    DrawGlowAt(kind, (blink & 1) != 0, cx, cy, GlowBlend::MaxDoubled);
}

void Tmirv_WishLight::Draw(int32_t vx, int32_t vy, Tzor_PlainPic& target) {
    if (WishSceneMap() != WishLanternMap) return;
    DrawPicture(vx, vy, target);
    if (hasWish == 1) DrawGlow(1, x - vx + 45, y - vy + 90);
    auto* windows = find<Tzor_MenuHandler>();
    const auto* pictures = find<Tzor_CachePicDB>();
    if (!windows || !pictures) return;
    // Turns the pointer into a point relative to the lantern's corner, with the same view offset
    // that the picture was drawn with.
    const int32_t px = windows->pointerX - (x - vx), py = windows->pointerY - (y - vy);
    if (px < 0 || px >= Width || py < 0 || py >= FrameHeight) return;
    // A transparent pixel does not count as a hit, so something behind the lantern's empty corners
    // can keep the pointer.
    if (pictures->IsOpaqueAt(PictureNumber(pictureName), px, py)) windows->SetUnderPointer(this);
}

void Tmirv_WishLight::DrawWisherLabel(platform::Surface& back) {
    if (hasWish != 1) return;
    auto* font = find<Tzor_Chinese>();
    if (!font) return;
    const auto* map = find<Tzor_MapCtrl>();
    const int32_t vx = map ? map->viewX : 0, vy = map ? map->viewY : 0;
    font->DrawTextToSurface(x - vx, y - vy + 60, 0, 0xFFFF, 0x001F, 240, 18, "许愿者："_gbk + wisherName, back, true);
}

void Tmirv_WishLight::Click() {
    // Comes before the daily check, so a player who has already wished today can still read the
    // wishes of others.
    if (hasWish == 1) {
        TheTradeServices().ReadWish(number);
        return;
    }
    const auto* handler = find<Tmirv_WhishLightHandler>();
    if (handler && handler->wishedToday == 1) {
        notices::Notice("你今天许过愿了"_gbk, 0);
        return;
    }
    // The number travels as a single byte; 1 to 36 fits in a char whether it is signed or not.
    if (auto* sender = find<Tzor_MsgSender>()) sender->SendWishLantern(std::string(1, static_cast<char>(number)));
}
