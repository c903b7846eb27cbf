#pragma once
// The picture generator's parts: each paints one family of pictures and saves them under
// the resource root by resource path ("Images/UI/icon_gold" → Images/UI/icon_gold.png).
// The shared look: a dark outline (OUTLINE) around every shape and letter, a soft drop
// shadow, top-lit gradients, and the palette below.

#include "tools/picture-gen/Painter.h"

#include "engine/text/FontLibrary.h"

#include <filesystem>
#include <string_view>

namespace picturegen {

inline constexpr Color OUTLINE = Color::Hex(0x15171C);
inline constexpr Color SHADOW = Color::Hex(0x000000, 0.45f);
inline constexpr Color GOLD_TOP = Color::Hex(0xFFE27A);
inline constexpr Color GOLD_BOTTOM = Color::Hex(0xE09A1C);
inline constexpr Color TOXIC_TOP = Color::Hex(0xC8FF6A);
inline constexpr Color TOXIC_BOTTOM = Color::Hex(0x4FAE2A);
inline constexpr Color BLOOD_TOP = Color::Hex(0xFF7A6A);
inline constexpr Color BLOOD_BOTTOM = Color::Hex(0xB3201C);
inline constexpr Color AMBER_TOP = Color::Hex(0xFFD08A);
inline constexpr Color AMBER_BOTTOM = Color::Hex(0xE0701C);
inline constexpr Color STEEL_TOP = Color::Hex(0xDCE3EC);
inline constexpr Color STEEL_BOTTOM = Color::Hex(0x7E8A99);
inline constexpr Color SKY_TOP = Color::Hex(0x9AD8FF);
inline constexpr Color SKY_BOTTOM = Color::Hex(0x2A6AD8);
inline constexpr Color SLATE_TOP = Color::Hex(0x3A4352);
inline constexpr Color SLATE_BOTTOM = Color::Hex(0x1F242D);

// Saves the picture; a failure ends the tool with an error (the build must not go on
// without its pictures).
void Save(Painter& painter, const std::filesystem::path& root, std::string_view resourcePath);

// Every icon: the shape's outline and drop shadow first, then its body in the fill.
void Body(Painter& painter, const Shape& shape, const Fill& fill, float outline = 5.0f);

// Lettering: the words drawn bold with outline, shadow and a top-to-bottom gradient, fitted
// into the box (x, y, w, h).
void PaintWords(Painter& painter, std::string_view utf8, engine::FontFace face, float x, float y, float w, float h,
                Color top, Color bottom, int outline = 6);

void PaintLettering(const std::filesystem::path& root);  // per-language words and the count-down
void PaintIcons(const std::filesystem::path& root);      // medals, stars, lock, gas, gold
void PaintWidgets(const std::filesystem::path& root);    // buttons, panels, controls, meter
void PaintStoryPages(const std::filesystem::path& root); // the opening story's page pictures
void PaintMenuPictures(const std::filesystem::path& root);  // menu backdrop, chevrons, badge, menu icons
void PaintRaceIcons(const std::filesystem::path& root);  // the race buttons' symbols, warnings, cursor

}  // namespace picturegen
