#pragma once
// The housing slice's side of the core's door (world/housing_services.h).
class HousingServices;

HousingServices& TheHousingSlice();
