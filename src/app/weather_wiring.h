#pragma once
// The weather's and the sky lanterns' slots (weather_wiring.cpp).
#include <cstdint>

void WireWeather();
void UnwireWeather();
// The scene entered: the weather follows the map and the server's last announcement.
void SceneWeatherFollowsMap(int32_t map);
