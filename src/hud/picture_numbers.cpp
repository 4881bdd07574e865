/*
 * Caches picture numbers by name for one painter and one set of archives, and forgets them all
 * when either pointer changes.
 */
#include "hud/picture_numbers.h"

#include "base/global.h"
#include "media/zor_db_cachepic.h"
#include "ui/uipaint.h"

int32_t PictureNumbers::Find(UiPainter& painter, std::string_view name) {
    const void* pictures = find<Tzor_CachePicDB>();
    if (&painter != painter_ || pictures != pictures_) {
        known_.clear();
        painter_ = &painter;
        pictures_ = pictures;
    }
    for (const auto& [known, number] : known_)
        if (known == name) return number;
    const int32_t number = painter.FindPic(name);
    // Whatever FindPic returned is kept, so a failed lookup is not repeated either.
    known_.emplace_back(std::string(name), number);
    return number;
}
