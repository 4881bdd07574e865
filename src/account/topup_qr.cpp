/*
 * Turns the installation's payment settings and the player's account into seller pages, payment
 * links and QR pictures. For the pictures the calls must run in order: BuildLinks writes the two
 * links, MakePictures encodes them into symbols, and ConvertPictures turns the symbols into pixel
 * streams and records the picture numbers. The windows then ask by kind through LinkOf and
 * PictureOf, where an empty link or a 0 means there is nothing to offer. Empty settings close a
 * road instead of raising an error.
 */
#include "account/topup_qr.h"

#include <algorithm>

#include "base/bytes.h"
#include "base/filelog.h"
#include "base/texthelpers.h"
#include "platform/codepage.h"
#include "platform/ini.h"
#include "player/sect_tables.h"

// A file that does not load gives empty settings, and a missing key an empty text, so the roads
// that need them stay closed.
TopUpSettings LoadTopUpSettings(const std::filesystem::path& settingIni) {
    TopUpSettings s;
    platform::IniFile ini;
    if (!ini.Load(settingIni)) return s;
    auto read = [&ini](const char* key) { return ini.ReadString("TopUp", key, ""); };
    s.paySite = read("PaySite");
    s.band1Path = read("Band1Path");
    s.band3Path = read("Band3Path");
    // The order must match options 1 to 5, since SellerPage picks by position.
    s.pages = {read("AtmPage"), read("GuidePage"), read("AtmQueryPage"), read("MyCardPage"), read("AbroadPage")};
    s.gameId = read("GameId");
    return s;
}

TopUpSettings& TheTopUpSettings() {
    static TopUpSettings settings;
    return settings;
}

std::string PercentEncode(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Without the unsigned cast, a byte above 127 could be negative and index outside Hex. The
        // byte 0xD6 becomes "%D6": 13 picks 'D', 6 picks '6'.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(Hex[c >> 4]);
            out.push_back(Hex[c & 15]);
        }
    }
    return out;
}

// An empty result means there is no page to open. Only option 4 carries the game id and is refused
// without one; "buy" becomes "buy?gameid=7", and "buy?x=1" becomes "buy?x=1&gameid=7".
std::string SellerPage(const TopUpSettings& settings, int32_t option) {
    if (option < 1 || option > 5) return {};
    std::string page = settings.pages[size_t(option - 1)];
    if (page.empty() || option != 4) return page;
    if (settings.gameId.empty()) return {};
    page += page.find('?') == std::string::npos ? '?' : '&';
    return page + "gameid=" + PercentEncode(settings.gameId);
}

// No value means the server has no payment links. BuildLinks joins site and path without a
// separator, so a configured path needs its own leading slash, as "/Pay" has.
std::optional<std::string> LinkSetPath(const TopUpSettings& settings, int32_t server) {
    switch (GetLevelBand(server)) {
        // A band whose path the installation left empty has no payment links: its roads are not open.
        case 1: return settings.band1Path.empty() ? std::nullopt : std::optional<std::string>(settings.band1Path);
        case 3: return settings.band3Path.empty() ? std::nullopt : std::optional<std::string>(settings.band3Path);
        case 4: return std::nullopt;
        default: return std::string("/Pay");
    }
}

// Layout: side, side, byte count of the pixels, then two bytes per pixel, low byte first. A symbol
// 21 wide with margin 4 and module size 3 gives side (21 + 8) * 3 = 87, so 15138 pixel bytes after
// the 12 of the header. Bad sizes give an empty stream.
std::string QrPictureStream(const platform::QrSymbol& symbol, int32_t margin, int32_t moduleSize) {
    if (symbol.width <= 0 || margin < 0 || moduleSize <= 0) return {};
    // Computed in 64 bits so that large inputs cannot overflow before the limit is tested. At the
    // limit of 4096 the byte count is 33554432, which still fits 32 bits.
    const int64_t side64 = (int64_t(symbol.width) + 2 * int64_t(margin)) * moduleSize;
    if (side64 > 4096) return {};  // far beyond the largest symbol at any sane module size
    const auto side = static_cast<int32_t>(side64);
    std::string out;
    out.reserve(12 + size_t(side) * size_t(side) * 2);
    bytes::PutI32(out, side);
    bytes::PutI32(out, side);
    bytes::PutI32(out, side * side * 2);
    for (int32_t py = 0; py < side; ++py) {
        // Runs from -margin to width + margin - 1, so Dark is also asked about places outside the
        // symbol and has to answer false there to give the light border.
        const int32_t my = py / moduleSize - margin;
        for (int32_t px = 0; px < side; ++px) {
            const int32_t mx = px / moduleSize - margin;
            const uint16_t pixel = symbol.Dark(mx, my) ? 0x0000 : 0xFFFF;
            out.push_back(static_cast<char>(pixel & 0xFF));
            out.push_back(static_cast<char>(pixel >> 8));
        }
    }
    return out;
}

TQRcodeManager::~TQRcodeManager() {
    // The links carry the account: leave nothing of them behind in freed memory.
    for (std::string* s : {&user, &aliLink, &weChatLink}) std::fill(s->begin(), s->end(), '\0');
}

bool TQRcodeManager::BuildLinks(bool gameStage, std::string_view account, std::string_view launcherAccount,
                                int32_t server, const TopUpSettings& settings) {
    if (!gameStage) return false;
    user = NormaliseAccount(account, launcherAccount);
    // Cleared before the early return, so links of an earlier account or server do not survive.
    // True with empty links means that no payment is offered here; false means nothing was
    // touched.
    aliLink.clear();
    weChatLink.clear();
    const std::optional<std::string> path = LinkSetPath(settings, server);
    if (!path || settings.paySite.empty()) return true;
    // The account goes into a path segment: as UTF-8, every byte that could end or bend it escaped.
    const std::string who = PercentEncode(platform::GbkToUtf8(user));
    const std::string gsid = std::to_string(server);
    aliLink = settings.paySite + *path + "/index/index/gsid/" + gsid + "/user/" + who;
    weChatLink = settings.paySite + *path + "/Index/windex/gsid/" + gsid + "/user/" + who;
    return true;
}

namespace {

// Removes CR LF pairs; a lone CR or LF stays.
std::string WithoutLineBreaks(std::string link) {
    for (size_t at = link.find("\r\n"); at != std::string::npos; at = link.find("\r\n", at)) link.erase(at, 2);
    return link;
}

}  // namespace

bool TQRcodeManager::MakePictures(bool gameStage) {
    if (!gameStage) return false;
    auto encode = [this](const std::string& link, std::optional<platform::QrSymbol>& out) {
        // Emptied first, so a failed encoding leaves no symbol from an earlier run. The failure is
        // logged and the other link is still tried.
        out.reset();
        std::string text = WithoutLineBreaks(link);
        if (!rawText) text = platform::GbkToUtf8(text);
        try {
            out = platform::EncodeQr(text, level, eightBitMode != 0);
        } catch (const std::exception& e) {
            LogError(std::string("QR picture: ") + e.what());
        }
    };
    encode(aliLink, aliSymbol_);
    encode(weChatLink, weChatSymbol_);
    return true;
}

// Needs both symbols. If one is missing, the earlier pictures stay and the result tells whether
// there are any. The symbols are used up here, so a second call without MakePictures changes
// nothing.
bool TQRcodeManager::ConvertPictures(int32_t aliNumber, int32_t weChatNumber) {
    if (!aliSymbol_ || !weChatSymbol_) return ready;
    aliStream = QrPictureStream(*aliSymbol_, margin, moduleSize);
    weChatStream = QrPictureStream(*weChatSymbol_, margin, moduleSize);
    aliWidth = aliHeight = (aliSymbol_->width + 2 * margin) * moduleSize;
    weChatWidth = weChatHeight = (weChatSymbol_->width + 2 * margin) * moduleSize;
    aliSymbol_.reset();
    weChatSymbol_.reset();
    aliPicture = aliNumber;
    weChatPicture = weChatNumber;
    ready = true;
    return true;
}

// Counts 1 and 2, unlike the kinds 2 and 4 of PictureOf and LinkOf.
const std::string& TQRcodeManager::Stream(int32_t which) const {
    static const std::string none;
    return which == 1 ? aliStream : which == 2 ? weChatStream : none;
}

// 0 for any other kind; the QR window takes 0 as no picture yet and goes on to its retry.
int32_t TQRcodeManager::PictureOf(int32_t kind) const { return kind == 2 ? aliPicture : kind == 4 ? weChatPicture : 0; }

const std::string& TQRcodeManager::LinkOf(int32_t kind) const {
    static const std::string none;
    return kind == 2 ? aliLink : kind == 4 ? weChatLink : none;
}
