#pragma once

namespace velk {

enum class WeatherType { Sun = 1, Rain, Snow, Sand };

}  // namespace velk
