#pragma once
// The list kinds of FillListWindow as data: one row per kind gives the window, its texts and colours, the
// line settings, the fixed lines of a choice list, the entry reader of a server list and the handlers.
// Texts are UTF-8 here and GBK once set on the window.
#include <cstdint>
#include <string_view>

class TDask_Form;

struct ListText {
    const char* text = nullptr;  // nullptr: none
    uint16_t color = 0;
    uint8_t x = 0, y = 0;        // 0: the window's default place
};

struct ListKindRow {
    uint8_t kind, subKind;
    int16_t left, top, width, height;
    const char* background;
    ListText title;
    bool largeTitle;
    ListText subtitle, third;
    uint16_t lineColor;
    uint8_t margin;
    bool hover, closeOnClick, closeOnRightClick;
    uint8_t mode;                 // 1 fixed, 2 scrolling
    uint8_t rowHeight;            // fixed lists: 0 keeps the spread layout
    int16_t firstLineTop;         // fixed lists: 0 keeps the layout's
    bool hideClose;
    const char* fixedLines[8];    // choice lists, nullptr-terminated
    // Server lists: reads the body into lines (returns false to show nothing).
    bool (*read)(TDask_Form& list, std::string_view data);
    // Installs the click, right-click, hover and button handlers.
    void (*install)(TDask_Form& list);
    // Runs after the list is shown (buttons and places).
    void (*afterShow)(TDask_Form& list);
};

// The row of a kind, nullptr when the kind is not a list.
const ListKindRow* FindListKind(uint8_t kind, uint8_t subKind);
// Every row, for tests and the fuzz target.
const ListKindRow* ListKindRows(size_t& count);
