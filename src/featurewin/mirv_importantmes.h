#pragma once
// The important-message window (made on the first link only); scene entry queues it for showing or hiding.
#include <cstdint>

#include "ui/zor_menu.h"

class Tmirv_ImportantMes : public Tzor_Form {
public:
    ~Tmirv_ImportantMes() override;
};
