// Text layout as a Text widget asks for it: the input's first two bytes pick the box's width
// (0 to 1020 units; 0 wraps only at line feeds) and the pixel size (8 to 71), the rest is the
// text. Promises: no character is lost or added (the breaks take only spaces and line
// feeds), no line is wider than the box unless it holds one character, and the layout
// measures the text a bounded number of times over, however it is made.

#include "fuzz/FuzzTarget.h"

#include <string>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace {

std::string WithoutBreaks(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (c != ' ' && c != '\n' && c != '\r') kept += c;
    return kept;
}

}  // namespace

// The fonts are opened before the first input: fontconfig keeps its configuration for the
// whole process.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::KeptByTheLibrary([] { (void)engine::FontLibrary::Shared(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const float width = static_cast<float>(data[0]) * 4.0f;
    const int pixelSize = 8 + data[1] % 64;
    const std::string_view text = fuzz::AsText(data + 2, size - 2);
    const engine::FontLibrary& fonts = engine::FontLibrary::Shared();

    const std::size_t before = fonts.MeasuredBytes();
    const auto lines = engine::LayoutText(fonts, text, pixelSize, engine::FontFace::Japanese, false, width);
    const std::size_t measured = fonts.MeasuredBytes() - before;

    std::string joined;
    for (const engine::TextLine& line : lines) {
        joined += line.text;
        if (width > 0 && line.width > width)
            fuzz::Expect(engine::DecodeUtf8(line.text).size() <= 1, "a line wider than the box is one character");
    }
    fuzz::Expect(WithoutBreaks(joined) == WithoutBreaks(text), "every character is laid out once");
    fuzz::Expect(measured <= 100 * text.size() + 10000, "the layout measures each byte a bounded number of times");
    return 0;
}
