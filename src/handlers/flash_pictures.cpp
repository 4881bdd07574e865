#include "handlers/flash_pictures.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "base/bytes.h"
#include "base/errors.h"
#include "base/gbk.h"
#include "base/global.h"
#include "base/notices.h"
#include "events/windows/tournament_forms.h"
#include "martial/quen_kf_unit.h"
#include "net/netcommon.h"
#include "ui/form_instance.h"
#include "world/flash_drawers.h"
#include "world/man_effects.h"
#include "world/zor_manmanager.h"

namespace {

std::string ArtName(uint16_t art) {
    const auto* kf = find<TQuen_KFManager>();
    return kf ? kf->GetSkillName(art) : std::string();
}

// The lenient field reader of the flash messages: a field past the end reads as 0.
struct LenientReader {
    std::string_view body;
    size_t at;
    uint32_t Take(size_t n) {
        uint32_t v = 0;
        for (size_t k = 0; k < n; ++k, ++at)
            if (at < body.size()) v |= static_cast<uint32_t>(static_cast<uint8_t>(body[at])) << (8 * k);
        return v;
    }
};

// The picture goes to the first slot that is free or already shows it; a negative time with such a
// slot is a broken message.
bool AddFlashPic(Tzor_Man& man, uint16_t picture, int32_t seconds) {
    if (picture == 0) return false;
    if (seconds < 0) {
        for (const TSingleFlashPicDraw& d : man.drawing.flash)
            if (!d.HasPicture() || d.GetPictureId() == picture) throw RangeError();
        return false;
    }
    return StartFlashPic(man, picture, seconds);
}

const FlashDefinition* Definition(uint16_t picture) {
    const auto* flashes = find<TFlashPicManager>();
    return flashes ? flashes->FindDefinition(picture) : nullptr;
}

}  // namespace

std::string ConferenceDateText(double days) {
    if (!std::isfinite(days) || days < -693593 || days > 2958465) days = 0;  // outside years 1..9999
    const double whole = std::floor(days);
    int64_t seconds = std::llround((days - whole) * 86400.0);
    int64_t day = static_cast<int64_t>(whole);
    if (seconds >= 86400) seconds -= 86400, ++day;
    using namespace std::chrono;
    const year_month_day ymd{sys_days{year{1899} / December / 30} + std::chrono::days{day}};
    char text[64];
    std::snprintf(text, sizeof text, "%d/%u/%u , %02d:%02d:%02d", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

void HandleConferenceWindow(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint8_t mode = in.U8();
    in.Require();
    if (!find<Tzor_MenuHandler>()) return;  // no window layer to show it in
    // --- modes 1..3 are the result screens, 0 the casino exchange and 4 the query menu; 5 and above
    // name no screen and end the message once the window is made ---
    Trald_Pop_5& w = FormInstance<Trald_Pop_5>();
    if (mode >= 5) throw RangeError();
    w.ShowMode(0, mode + 251);
    if (mode == 1) {
        // A date cut short by the end of the body keeps zeros for its missing bytes.
        std::string date(in.Bytes(std::min<size_t>(8, in.Remaining())));
        date.resize(8, '\0');
        w.DateText = ConferenceDateText(ReadDouble(date));
        w.Lines = {std::string(in.Rest())};
    } else if (mode == 2) {
        w.Lines.clear();
        while (!in.AtEnd()) {
            const std::string_view line = in.Text8();
            in.Require();
            w.Lines.emplace_back(line);
        }
    } else if (mode == 3) {
        w.HeldCount = in.U16();
        w.EditionNumber = in.U16();
        in.Require();
        w.Lines = {"比赛已举办 "_gbk + std::to_string(w.HeldCount) + " 届"_gbk,
                   " 第 "_gbk + std::to_string(w.EditionNumber) + " 届 比赛成绩"_gbk};
        for (int32_t n = 1; !in.AtEnd(); ++n) {
            const std::string_view name = in.Text8();
            in.Require();
            w.Lines.push_back("   " + std::to_string(n) + " " + std::string(name));
        }
    }
}

void HandleArtGained(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint16_t art = in.U16();
    in.Require();
    notices::Notice("获得武功:"_gbk + ArtName(art));
}

void HandleArtExperience(const std::string& body) {
    bytes::Cursor in(body, 1);
    const uint16_t art = in.U16();
    const int32_t experience = in.I32();
    in.Require();
    notices::Notice("得到:"_gbk + ArtName(art) + "  " + "经验值:"_gbk + std::to_string(experience));
}

void HandleFlashPictures(const std::string& body) {
    LenientReader in{body, 1};
    const uint8_t kind = static_cast<uint8_t>(in.Take(1));
    if (kind == 0 || kind > 4) return;
    const int32_t id = static_cast<int32_t>(in.Take(4));
    auto* men = find<Tzor_ManManager>();
    Tzor_Man* man = men ? men->FindMan(id) : nullptr;
    if (!man) return;
    const bool own = id == men->ownId;
    switch (kind) {
        case 1:
            for (int k = 0; k < 3; ++k) {
                const uint16_t picture = static_cast<uint16_t>(in.Take(2));
                const int32_t seconds = static_cast<int32_t>(in.Take(4));
                AddFlashPic(*man, picture, seconds);
            }
            break;
        case 2: {
            const uint16_t picture = static_cast<uint16_t>(in.Take(2));
            const int32_t seconds = static_cast<int32_t>(in.Take(4));
            if (AddFlashPic(*man, picture, seconds) && own)
                if (const FlashDefinition* d = Definition(picture))
                    notices::Notice("恭喜你！获得光影["_gbk + d->displayName + "]");
            break;
        }
        case 3: {
            const uint16_t picture = static_cast<uint16_t>(in.Take(2));
            if (picture != 0 && StopFlashPic(*man, picture) && own)
                if (const FlashDefinition* d = Definition(picture))
                    notices::Notice("你已删除光影["_gbk + d->displayName + "]");
            break;
        }
        case 4: {
            const uint16_t picture = static_cast<uint16_t>(in.Take(2));
            AddFlashPic(*man, picture, static_cast<int32_t>(in.Take(4)));
            break;
        }
    }
}
