#pragma once
// The numbers of the pictures a panel draws every frame, asked for by name once. A lookup by name folds
// the name and searches the archives' sorted names; the panels ask a score of them every frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class UiPainter;

class PictureNumbers {
public:
    // painter.FindPic(name), asked again whenever the painter or the game's picture archives are not the
    // ones of the last call.
    int32_t Find(UiPainter& painter, std::string_view name);

private:
    const void* painter_ = nullptr;
    const void* pictures_ = nullptr;
    std::vector<std::pair<std::string, int32_t>> known_;
};
