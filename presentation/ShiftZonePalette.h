#pragma once
// The colours of the shift zones on the RPM meter, in the two styles the options offer: the
// standard green GOOD and gold PERFECT, and a colour-blind safe pair, blue GOOD and pale
// yellow PERFECT, which stay far apart (and apart from the dial's face and its red line) under
// protanopia, deuteranopia and tritanopia. In both styles the zones also differ in shape: GOOD
// is a thinner, hatched band, PERFECT a wider solid one with a marker at its middle. The
// picture generator paints the zone pictures from these values and the tests check them; the
// race shows the style the configuration asks for (race/ShiftZoneStyle). Plain values only.

#include <cstdint>

namespace shift_zone_palette {

// 0xRRGGBB, each drawn at its alpha.
struct ZoneColors {
    std::uint32_t good;
    float goodAlpha;
    std::uint32_t perfect;
    float perfectAlpha;
};

inline constexpr ZoneColors STANDARD{0x4FD36A, 0.85f, 0xFFC930, 0.95f};
inline constexpr ZoneColors COLOR_BLIND_SAFE{0x2F7DE1, 0.95f, 0xFFF3B0, 0.95f};

// What the zones lie on and beside: the dial's face under the zone band and its red line
// (the ticks from 6000 RPM up).
inline constexpr std::uint32_t DIAL_FACE = 0x1A1E25;
inline constexpr std::uint32_t DIAL_RED_LINE = 0xFF4A3A;

// The pictures, "Images/UI/Meter/" + name.
inline constexpr const char* SPRITE_GOOD = "Images/UI/Meter/shift_zone_good";
inline constexpr const char* SPRITE_PERFECT = "Images/UI/Meter/shift_zone_perfect";
inline constexpr const char* SPRITE_GOOD_SAFE = "Images/UI/Meter/shift_zone_good_safe";
inline constexpr const char* SPRITE_PERFECT_SAFE = "Images/UI/Meter/shift_zone_perfect_safe";
inline constexpr const char* SPRITE_PERFECT_MARKER = "Images/UI/Meter/shift_zone_perfect_marker";

}  // namespace shift_zone_palette
