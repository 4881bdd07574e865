#include "handlers/weather_messages.h"

#include "base/bytes.h"
#include "base/errors.h"
#include "base/frametick.h"
#include "base/global.h"
#include "sea/transport/cart_manager.h"
#include "world/shows/sky_lanterns.h"
#include "world/shows/weather.h"
#include "world/zor_man.h"
#include "world/zor_manmanager.h"

void HandleWeatherSwitch(const std::string&) { WeatherSwitchOn(); }

namespace {

// The name without the blanks and zero bytes the server pads it with.
std::string Trimmed(std::string_view text) {
    const size_t end = text.find_last_not_of(std::string_view(" \0\t\r\n", 5));
    if (end == std::string_view::npos) return {};
    const size_t begin = text.find_first_not_of(std::string_view(" \0\t\r\n", 5));
    return std::string(text.substr(begin, end + 1 - begin));
}

}  // namespace

void HandleSkyLantern(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint16_t item = in.U16();
    uint16_t map = in.U16();
    const int32_t sender = in.I32();
    int32_t x = in.I32(), y = in.I32();
    const std::string wish(in.FixedText(8));
    in.Require();
    const std::string_view rest = in.Rest();

    std::string name;
    bool known = false;
    if (auto* players = find<Tzor_PlayerManager>()) {
        const int32_t index = players->IndexOfId(sender);
        if (const Tzor_Player* p = index >= 0 ? players->GetPlayer(index) : nullptr) {
            name = p->GetName();
            known = true;
        }
    }
    if (name.empty()) name = Trimmed(rest);
    // A known sender riding a carriage or boat of this scene releases it where the vehicle is: only the
    // own character is moved along with its vehicle, another rider keeps the place where it boarded.
    const auto* men = find<Tzor_ManManager>();
    const Tzor_Man* man = known && men ? men->FindMan(sender) : nullptr;
    if (const auto* carts = man && man->cart != 0 ? find<TDask_CartManager>() : nullptr)
        if (const TDask_Cart* vehicle = carts->GetVehicle(carts->FindVehicle(man->cart))) {
            map = static_cast<uint16_t>(man->mapNumber);
            x = vehicle->x;
            y = vehicle->y;
        }
    auto* lanterns = find<Tfyx_AirLightManager>();
    if (!lanterns) lanterns = &make<Tfyx_AirLightManager>();
    lanterns->AddLight(name, item, wish, y, x, FrameTick, map);
}
