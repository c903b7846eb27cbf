// The lettered pictures: the shift judgements, win, lose and new record in each of the
// game's seven languages (file prefixes "ja_", "en_", "kr_", "han_", "kan_", "pt_", "ru_"),
// and the language-free count-down.
#include "tools/picture-gen/Pictures.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace picturegen {

namespace {

struct Language {
    // Leads the file name, before the word's baseName: "pt_" and "you_win" give "pt_you_win".
    const char* prefix;
    engine::FontFace face;
};

// The position in this table also picks the entry of Word::text, so the two orders must match. A
// new language needs a row here, a larger text array and a translation in each row of WORDS;
// otherwise PaintLettering would read past the array or take a null text.
constexpr Language LANGUAGES[] = {
    {"ja_", engine::FontFace::Japanese},          {"en_", engine::FontFace::Japanese},
    {"kr_", engine::FontFace::Korean},            {"han_", engine::FontFace::TraditionalChinese},
    {"kan_", engine::FontFace::SimplifiedChinese}, {"pt_", engine::FontFace::Japanese},
    {"ru_", engine::FontFace::Japanese},
};

struct Word {
    const char* baseName;
    Color top;
    Color bottom;
    const char* text[7];  // in the order of LANGUAGES
};

const Word WORDS[] = {
    {"shift_too_early", BLOOD_TOP, BLOOD_BOTTOM,
     {"早すぎ!", "TOO EARLY", "너무 빠름", "太早了", "太早了", "CEDO DEMAIS", "СЛИШКОМ РАНО"}},
    {"shift_early", AMBER_TOP, AMBER_BOTTOM, {"早い", "EARLY", "빠름", "稍早", "稍早", "CEDO", "РАНО"}},
    {"shift_good", SKY_TOP, SKY_BOTTOM, {"グッド", "GOOD", "좋음", "不錯", "不错", "BOM", "ХОРОШО"}},
    {"shift_perfect", GOLD_TOP, GOLD_BOTTOM,
     {"パーフェクト!", "PERFECT!", "퍼펙트!", "完美!", "完美!", "PERFEITO!", "ИДЕАЛЬНО!"}},
    {"shift_late", AMBER_TOP, AMBER_BOTTOM, {"遅い", "LATE", "늦음", "稍晚", "稍晚", "TARDE", "ПОЗДНО"}},
    {"shift_too_late", BLOOD_TOP, BLOOD_BOTTOM,
     {"遅すぎ!", "TOO LATE", "너무 늦음", "太晚了", "太晚了", "TARDE DEMAIS", "СЛИШКОМ ПОЗДНО"}},
    {"you_win", GOLD_TOP, GOLD_BOTTOM,
     {"勝利!", "YOU WIN!", "승리!", "勝利!", "胜利!", "VOCÊ VENCEU!", "ПОБЕДА!"}},
    {"you_lose", STEEL_TOP, STEEL_BOTTOM,
     {"敗北…", "YOU LOSE", "패배…", "敗北…", "失败…", "VOCÊ PERDEU", "ПОРАЖЕНИЕ"}},
    {"new_record", TOXIC_TOP, TOXIC_BOTTOM,
     {"新記録!", "NEW RECORD!", "신기록!", "新紀錄!", "新纪录!", "NOVO RECORDE!", "НОВЫЙ РЕКОРД!"}},
};

constexpr int WORD_WIDTH = 512;   // pixels
constexpr int WORD_HEIGHT = 128;  // pixels
constexpr int COUNT_SIZE = 256;   // pixels, square

}  // namespace

// Letters one line, centred in the box x, y, w, h of the canvas. The line is rendered once as a
// mask, trimmed, widened into a rim and scaled as a whole, then painted in layers from the shadow
// up to the shine.
void PaintWords(Painter& painter, std::string_view utf8, engine::FontFace face, float x, float y, float w, float h,
                Color top, Color bottom, int outline) {
    const engine::FontLibrary& fonts = engine::FontLibrary::Shared();
    const engine::PixelBuffer glyphs = fonts.RenderLine(utf8, 112, face, true);
    // An empty rendering stops the run with the text in the message, so no picture is saved
    // without its letters.
    if (glyphs.Empty()) {
        throw std::runtime_error("could not letter \"" + std::string(utf8) + "\"");
    }
    // Trim the empty rows above and below the letters so the words fill the box's height.
    int first = glyphs.Height(), last = -1;
    for (int row = 0; row < glyphs.Height(); ++row) {
        for (int col = 0; col < glyphs.Width(); ++col) {
            // Alpha of 8 or less counts as empty, so a faint fringe does not keep a row. One
            // stronger pixel settles a row, hence the break.
            if (glyphs.At(col, row).a > 8) {
                first = std::min(first, row);
                last = std::max(last, row);
                break;
            }
        }
    }
    // Only rows are cut; the columns keep their full width. If rows 20 to 99 hold the letters, the
    // mask is 80 high and its row 0 is row 20 of the glyphs.
    engine::PixelBuffer mask(glyphs.Width(), std::max(1, last - first + 1));
    for (int row = 0; row < mask.Height(); ++row) {
        for (int col = 0; col < mask.Width(); ++col) mask.At(col, row) = glyphs.At(col, row + std::max(first, 0));
    }
    const engine::PixelBuffer rim = DilateMask(mask, outline);
    // The smaller ratio keeps the letters' proportions, and measuring the rim keeps the outline
    // inside the box too. A 700 x 100 rim in a 496 x 114 box gets min(0.71, 1.14) = 0.71, fills
    // the width and is centred in the height.
    const float scale = std::min(w / rim.Width(), h / rim.Height());
    const Vector2 rimAt{x + (w - rim.Width() * scale) * 0.5f, y + (h - rim.Height() * scale) * 0.5f};
    // The rim reaches outline pixels further than the mask on each side, so the letters start that
    // far in, scaled alike. Without this shift they would sit in the rim's top-left corner.
    const Vector2 letterAt = rimAt + Vector2(outline * scale, outline * scale);
    const float y0 = letterAt.y, y1 = letterAt.y + mask.Height() * scale;
    // Later layers cover earlier ones, so the order is shadow, rim, letters. The shadow drops 4 *
    // scale + 2 pixels and may leave the box, which is why callers keep some canvas free below it.
    painter.PaintMask(rim, rimAt + Vector2(0, 4.0f * scale + 2), scale, Flat(SHADOW));
    painter.PaintMask(rim, rimAt, scale, Flat(OUTLINE));
    painter.PaintMask(mask, letterAt, scale, Vertical(top, bottom, y0, y1));
    // A thin light band across the top third gives the letters their shine.
    painter.PaintMask(mask, letterAt, scale, [=](Vector2 p) {
        // t runs from 0 at the top of the letters to 1 at their foot. The band's alpha starts at
        // 0.35, is 0.175 at t = 0.16 and reaches 0 at t = 0.32.
        const float t = (p.y - y0) / (y1 - y0);
        return Color(1, 1, 1, t < 0.32f ? 0.35f * (1.0f - t / 0.32f) : 0.0f);
    });
}

// Nine words in seven languages make 63 pictures, each on a fresh canvas, followed by four for the
// count-down.
void PaintLettering(const std::filesystem::path& root) {
    for (const Word& word : WORDS) {
        for (std::size_t i = 0; i < std::size(LANGUAGES); ++i) {
            Painter painter(WORD_WIDTH, WORD_HEIGHT);
            // The box leaves 8 pixels free at the left, right and bottom and 6 at the top; the
            // shadow uses the bottom margin.
            PaintWords(painter, word.text[i], LANGUAGES[i].face, 8, 6, WORD_WIDTH - 16, WORD_HEIGHT - 14, word.top,
                       word.bottom);
            Save(painter, root, std::string("Images/UI/Char/") + LANGUAGES[i].prefix + word.baseName);
        }
    }
    // The count-down: 3, 2, 1 in steel and the start signal in the toxic green of the race.
    const struct {
        const char* name;
        const char* text;
        Color top, bottom;
    } counts[] = {{"count_3", "3", STEEL_TOP, STEEL_BOTTOM},
                  {"count_2", "2", STEEL_TOP, STEEL_BOTTOM},
                  {"count_1", "1", AMBER_TOP, AMBER_BOTTOM},
                  {"count_0", "GO!", TOXIC_TOP, TOXIC_BOTTOM}};
    for (const auto& c : counts) {
        Painter painter(COUNT_SIZE, COUNT_SIZE);
        PaintWords(painter, c.text, engine::FontFace::Japanese, 12, 24, COUNT_SIZE - 24, COUNT_SIZE - 48, c.top,
                   c.bottom, 8);
        Save(painter, root, std::string("Images/UI/Char/") + c.name);
    }
}

}  // namespace picturegen
