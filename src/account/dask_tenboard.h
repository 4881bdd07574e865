#pragma once
// The board that shows one top-ten ranking: ten names with their values, the value as the name's hint.
// The handler of the ranking answer (message 57) opens it:
//
//   if (TDask_TenBoard::TitleOfKind(kind)) {  // other kinds are refused
//       auto& board = FormInstance<TDask_TenBoard>(kind);
//       board.Fill(rest);
//       board.Show();
//   }
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/zor_menu.h"

class TDask_Label;
class Tzor_CloseButton;

class TDask_TenBoard : public Tzor_Form {
public:
    static constexpr int32_t Entries = 10;

    // The ranking title of a board kind (GBK): 1 … 20 the ranking names, 21 … 36 the sects, 37 no sect,
    // 39 and 40 the two newer rankings; none for every other kind, 38 included.
    static std::optional<std::string> TitleOfKind(int32_t kind);

    // A kind outside the table throws RangeError before anything is made.
    explicit TDask_TenBoard(int32_t kind);
    ~TDask_TenBoard() override;

    // Reads the ten entries from the answer after its kind byte: per entry, while bytes remain, a name
    // behind its length byte and, while bytes remain, an 8-byte signed value. An entry the answer does
    // not reach keeps an empty name and 0; a name or value cut short by the end is taken as empty / 0.
    void Fill(std::string_view entries);
    // Focused and modal.
    void Show();
    // Leaves the modal state, unregisters the board and queues its freeing; its global is cleared now.
    void Close();

    void Draw() override;
    void Update(Tzor_MenuHandler& manager) override;

    std::string title;
    std::array<TDask_Label*, Entries> labels{};
    Tzor_CloseButton* closeButton = nullptr;
    std::array<std::string, Entries> names;
    std::array<int64_t, Entries> values{};

private:
    int32_t background_ = -1;
};
