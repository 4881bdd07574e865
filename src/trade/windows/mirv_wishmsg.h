#pragma once
// The two windows of the wish lanterns: the editor that writes a wish for the lantern the server
// offered, and the reader that shows the wish already hung on a lantern. The lanterns, their texts and
// the once-a-day rule stay in the lantern handler (world/wish_lanterns.h).
#include <cstdint>
#include <string>

#include "ui/zor_menu.h"

class TDask_Memo;
class Tzor_Button;

class Tmirv_EditWishMsg : public Tzor_Form {
public:
    static constexpr int32_t MaxWishBytes = 100;
    Tmirv_EditWishMsg();
    ~Tmirv_EditWishMsg() override;
    // Focus on the memo, modal.
    void Show();
    // The memo's lines joined without separators.
    std::string WishText() const;
    // An empty wish gives a notice and keeps the window; otherwise the wish goes out for the lantern the
    // server offered and the window closes (it has no cancel).
    void Send();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    TDask_Memo* memo = nullptr;
    Tzor_Button* sendButton = nullptr;
};

class Tmirv_ReadWishMsg : public Tzor_Form {
public:
    Tmirv_ReadWishMsg();
    ~Tmirv_ReadWishMsg() override;
    // Remembers the lantern, takes the focus, modal.
    void Show(int32_t lantern);
    // The wish of the remembered lantern; empty when the lanterns are gone.
    std::string WishText() const;
    void Close();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;
    void MouseDown(uint8_t shift, int32_t x, int32_t y) override;

    int32_t lantern = 0;
};
