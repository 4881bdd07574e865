// Any byte string read as a window's layout record: the read either fails with a client error or gives a
// window whose record, written out and read back, writes out the same; the window (whatever it holds) is
// then shown and run through a few frames with the pointer over it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/errors.h"
#include "base/global.h"
#include "ui/uipaint.h"
#include "ui/zor_label.h"
#include "ui/zor_menu.h"
#include "ui/zor_menuhandler.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

// Answers every look-up and draws nothing, so the frames run the controls' own arithmetic only.
class NullPainter : public UiPainter {
public:
    int32_t FindPic(std::string_view name) override { return static_cast<int32_t>(name.size()); }
    void DrawPic(int32_t, int32_t, int32_t, bool) override {}
    void DrawPicRect(int32_t, int32_t, int32_t, const UiRect&, bool) override {}
    bool IsOpaqueAt(int32_t, int32_t x, int32_t y) override { return (x ^ y) & 1; }
    int32_t DrawText(int32_t, int32_t, int32_t y, int32_t, uint16_t, uint16_t, int32_t, int32_t step,
                     std::string_view, bool) override {
        return static_cast<int32_t>(int64_t(y) + step);
    }
    int32_t TextWidth(int32_t, std::string_view text, int32_t) override {
        return static_cast<int32_t>(std::min<size_t>(text.size(), 100000) * 8);
    }
    void FillRect(const UiRect&, uint16_t) override {}
    void DrawItemIcon(int32_t, int32_t, uint32_t, bool) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static NullPainter painter;
    static const bool installed = (SetPainter(&painter), true);
    (void)installed;
    Made<Tzor_MenuHandler> manager;

    auto* form = new Tzor_Form;
    manager->AddForm(form);
    try {
        LayoutStream in(std::string(reinterpret_cast<const char*>(data), size));
        form->LoadFromStream(in);
        Check(in.Position() <= size);

        LayoutStream out;
        form->SaveToStream(out);
        Tzor_Form copy;
        LayoutStream again(out.Bytes());
        copy.LoadFromStream(again);
        Check(again.Position() == out.Bytes().size());
        LayoutStream twice;
        copy.SaveToStream(twice);
        Check(twice.Bytes() == out.Bytes());
    } catch (const ClientError&) {
    }

    form->SetVisible(true);
    for (int32_t i = 0; i < form->ChildCount(); ++i) {
        if (auto* label = dynamic_cast<Tzor_Label*>(form->Child(i))) {
            label->SetAlignment(label->extra[0] % 3);
            label->SetAutoSize(label->extra[1] & 1);
        }
    }
    const UiRect r = form->GetBoundsRect();
    for (auto [x, y] : {std::pair{r.left, r.top}, {r.left + 5, r.top + 30}, {r.right - 1, r.bottom - 1}}) {
        manager->SetPointer(x, y);
        manager->FireEnterLeave();
        manager->DrawAll();
    }
    manager->RemoveForm(form);
    delete form;
    return 0;
}
