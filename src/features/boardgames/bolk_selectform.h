#pragma once
// The pop-up choice list of the board and table games' widget kit; one instance, made and registered by
// the start-up of the window layer, and kept for the whole run. It is the kit's choice list itself.
#include "ui/kit_selectform.h"

using TBolk_SelectForm = TB_SelectForm;
