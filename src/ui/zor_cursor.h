#pragma once
// The pointer controller: which pointer picture shows and what the pointer carries. Made by the start-up
// of the window layer and kept for the whole run.
#include <cstdint>

class Tzor_Cursor {
public:
    void SetCarrying(bool on) { carrying = on; }

    bool carrying = false;             // the pointer carries an item, a ground item or a body
    bool carriedPictureShown = false;  // with carrying: the carried picture is drawn at the pointer
    bool actionMode = false;
    int32_t mode = 0;  // the pointer picture number
};
