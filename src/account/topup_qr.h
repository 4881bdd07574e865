#pragma once
// The two payment links of the QR top-up (Alipay and WeChat) and their QR pictures, made in memory:
// the symbol's modules are drawn straight into the picture stream the UI picture cache reads, so no file
// is written and the account never names a path. The addresses are the [TopUp] settings, empty unless
// an installation sets them.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/qr.h"

// [TopUp] of setting\Setting.ini. Every value is empty by default; an empty value makes its top-up road
// say that it is not open.
//   PaySite    the payment site's address (https://host[/prefix])
//   Band1Path  the link set path of servers 1..100     Band3Path  the same for servers 201..300
//   AtmPage, GuidePage, AtmQueryPage, MyCardPage, AbroadPage   the card sellers' pages (https)
//   GameId     this game's identifier at the card provider, sent with MyCardPage as "gameid"
struct TopUpSettings {
    std::string paySite;
    std::string band1Path;
    std::string band3Path;
    std::array<std::string, 5> pages;  // options 1..5 of the stored-value window
    std::string gameId;
};
TopUpSettings LoadTopUpSettings(const std::filesystem::path& settingIni);
TopUpSettings& TheTopUpSettings();

// Bytes outside A-Z a-z 0-9 - . _ ~ become %XX (upper-case hex).
std::string PercentEncode(std::string_view text);
// The seller's page of option 1..5 (empty when the option is unknown or its page is not set); option 4
// carries the game identifier as the query key "gameid".
std::string SellerPage(const TopUpSettings& settings, int32_t option);
// The link set path of a server number by its band: 1..100 and 201..300 their own (none while that
// setting is empty), 301..400 none (nullopt), any other "/Pay".
std::optional<std::string> LinkSetPath(const TopUpSettings& settings, int32_t server);

// The picture stream of a symbol: int32 width, int32 height, int32 byte count, then RGB565 rows from
// the top, white around and between, black dark modules, each module size x size pixels with margin
// modules of quiet zone.
std::string QrPictureStream(const platform::QrSymbol& symbol, int32_t margin, int32_t moduleSize);

class TQRcodeManager {
public:
    int32_t margin = 2;
    int32_t moduleSize = 4;
    int32_t eightBitMode = 0;
    int32_t spare1 = 1;
    int32_t structuredAppend = 0;
    int32_t level = 0;  // L
    int32_t rawText = 0;
    bool ready = false;
    std::string user;
    std::string aliLink, weChatLink;
    int32_t aliWidth = 0, aliHeight = 0, weChatWidth = 0, weChatHeight = 0;
    std::string aliStream, weChatStream;
    int32_t aliPicture = 0, weChatPicture = 0;

    ~TQRcodeManager();

    // User and links for the account and server; false and nothing changed outside the game stage.
    bool BuildLinks(bool gameStage, std::string_view account, std::string_view launcherAccount, int32_t server,
                    const TopUpSettings& settings);
    // Encodes both links (each on its own: one failing leaves the other); false outside the game stage.
    bool MakePictures(bool gameStage);
    // Turns both encoded symbols into picture streams and takes the two QR picture numbers; when either
    // symbol is missing, nothing changes and the ready flag is returned.
    bool ConvertPictures(int32_t aliNumber, int32_t weChatNumber);
    // Stream 1 (Alipay) or 2 (WeChat); empty for any other.
    const std::string& Stream(int32_t which) const;
    // The picture number of kind 2 (Alipay) or 4 (WeChat); 0 while not converted.
    int32_t PictureOf(int32_t kind) const;
    const std::string& LinkOf(int32_t kind) const;

private:
    std::optional<platform::QrSymbol> aliSymbol_, weChatSymbol_;
};
