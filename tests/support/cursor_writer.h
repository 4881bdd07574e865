#pragma once
// Animated cursor files (.ani) as the client's pointer loader reads them: a RIFF "ACON" with one frame,
// a 32 x 32 two-colour icon (white where drawn, transparent elsewhere).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/cursorfile.h"
#include "support/tempdir.h"

namespace fixtures {

// `drawn(x, y)`, with (0, 0) the top-left pixel, says whether the pixel is drawn; (hotX, hotY) is the
// point the pointer clicks with.
std::string OneFrameCursor(const std::function<bool(int32_t x, int32_t y)>& drawn, uint16_t hotX, uint16_t hotY);

// A data folder holding one pointer file for each name given, Windows style as the client asks for them
// ("cursor\\cur04_02.ani"), each with its own hot spot. Which file a pointer slot took is then read back
// from the slot's picture. Without a folder of the test's own, the files go to a fresh one that is the
// data root while this lives.
class PointerFileRoot {
public:
    explicit PointerFileRoot(std::vector<std::string> windowsNames, const std::filesystem::path& dataRoot = {});
    ~PointerFileRoot();
    PointerFileRoot(const PointerFileRoot&) = delete;
    PointerFileRoot& operator=(const PointerFileRoot&) = delete;

    // The name of the file the picture came from; "" for no picture or one from elsewhere.
    std::string NameOf(const platform::CursorFrame* frame) const;
    std::string In(const platform::PointerSlots& slots, int32_t slot) const { return NameOf(slots.Frame(slot)); }

private:
    TempDir dir_;
    std::vector<std::string> names_;
    std::string oldData_;
    bool ownRoot_;
};

}  // namespace fixtures
