/*
 * Looks up a regular and a bold font file once, at construction, then opens fonts as texts need
 * them and measures and draws through FontEngine. Queries go through Font(), which keeps one
 * handle per face and weight and switches it to the wanted size, so a handle holds its size only
 * until another size is asked of the same face and weight. Without a regular file Font() gives
 * null, and callers get a width of 0, the pixel size as line height or an empty buffer. The const
 * queries fill mutable maps of fonts and cached files.
 */
#include "engine/text/FontLibrary.h"

#include "engine/log/Log.h"
#include "engine/text/BlockCachedFile.h"
#include "engine/text/FontEngine.h"
#include "engine/text/Utf8.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// The font file's read cache: 32 blocks of 16 KiB (512 KiB a weight) hold the outlines and
// indexes a screen's glyphs are read from.
constexpr std::size_t FONT_BLOCK_BYTES = 16 * 1024;
constexpr std::size_t FONT_BLOCKS = 32;

std::unique_ptr<FontLibrary>& SharedSlot() {
    static std::unique_ptr<FontLibrary> slot;
    return slot;
}

// The file fontconfig picks for the family at the weight, or "" when it is not Noto Sans CJK
// (a fallback font would silently lack most of the game's characters).
std::string FindFontFile(bool bold) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Noto Sans CJK JP"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    // FcFontMatch expects both substitutions to be done first: the user's configuration rules,
    // then defaults for whatever the pattern leaves open.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    if (match != nullptr) {
        FcChar8* path = nullptr;
        FcChar8* family = nullptr;
        // The match is the nearest font fontconfig has, possibly of another family, so the family
        // name is checked. Both strings belong to the match: the path must be copied before it is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            std::strstr(reinterpret_cast<const char*>(family), "Noto Sans CJK") != nullptr) {
            file = reinterpret_cast<const char*>(path);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

}  // namespace

FontLibrary& FontLibrary::Shared() {
    auto& slot = SharedSlot();
    // After Reset() the next call builds a new library, so a reference obtained before Reset()
    // must not be kept.
    if (!slot) {
        slot = std::make_unique<FontLibrary>();
    }
    return *slot;
}

void FontLibrary::Reset() { SharedSlot().reset(); }

FontLibrary::FontLibrary() {
    if (std::string error; !FontEngine::Start(&error)) {
        problem = "font engine could not start: " + error;
        Log::Error("font", problem);
        // Leaves regularFile empty, which is what makes Available() false, and fontconfig is never
        // started.
        return;
    }
    if (!FcInit()) {
        problem = "fontconfig could not start";
    } else {
        fontconfigStarted = true;
        regularFile = FindFontFile(false);
        boldFile = FindFontFile(true);
        // Only the regular file is required: FontFile(true) falls back to it when no bold one was
        // found.
        if (regularFile.empty()) {
            problem = "Noto Sans CJK was not found (install fonts-noto-cjk)";
        }
    }
    if (!problem.empty()) {
        Log::Error("font", problem + "; texts will not be drawn");
    }
}

FontLibrary::~FontLibrary() {
    // The fonts must be closed before the engine stops, and before the member files is destroyed,
    // since their streams read through it. Entries that failed to open hold null.
    for (auto& [key, open] : fonts) {
        if (open.font != nullptr) FontEngine::Close(open.font);
    }
    fonts.clear();
    FontEngine::Stop();
    // Matching fills fontconfig's configuration and caches; we started it, so we close it.
    if (fontconfigStarted) FcFini();
}

void* FontLibrary::Font(int pixelSize, FontFace face, bool bold) const {
    if (!Available()) {
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, 1, 512);
    const auto key = std::make_pair(static_cast<int>(face), bold);
    auto it = fonts.find(key);
    if (it == fonts.end()) {
        OpenFont opened;
        // The faces of one weight share a cached file. A slot left null is tried again when
        // another face of that weight is first opened.
        auto& file = files[bold];
        if (!file) {
            std::string error;
            file = BlockCachedFile::Open(FontFile(bold), FONT_BLOCK_BYTES, FONT_BLOCKS, &error);
            if (!file) Log::Warning("font", error);
        }
        std::string error;
        opened.font = FontEngine::Open(file.get(), FontFile(bold), pixelSize, static_cast<long>(face), &error);
        if (opened.font == nullptr) {
            Log::Error("font", FontFile(bold) + " face " + std::to_string(static_cast<int>(face)) +
                                   " could not open: " + error);
        } else {
            opened.pixelSize = pixelSize;
        }
        // A failure is stored too, as a null font, so a face that cannot be opened is tried and
        // logged once, not for each text.
        it = fonts.emplace(key, opened).first;
    }
    OpenFont& open = it->second;
    // One face serves every size: switching it costs its glyph cache, not a new face.
    if (open.font != nullptr && open.pixelSize != pixelSize) {
        // On failure pixelSize keeps its old value, so the next call tries the switch again.
        if (std::string error; !FontEngine::SetSize(open.font, pixelSize, &error)) {
            Log::Error("font", FontFile(bold) + " face " + std::to_string(static_cast<int>(face)) + " could not take size " +
                                   std::to_string(pixelSize) + ": " + error);
            return nullptr;
        }
        open.pixelSize = pixelSize;
    }
    return open.font;
}

bool FontLibrary::HasGlyph(char32_t codepoint, FontFace face) const {
    // The size hardly matters for coverage, but the regular font is left at 32 and the next text
    // of another size switches it back.
    FontHandle font = Font(32, face, false);
    return font != nullptr && FontEngine::HasGlyph(font, codepoint);
}

std::vector<char32_t> FontLibrary::MissingGlyphs(std::string_view utf8, FontFace face) const {
    std::vector<char32_t> missing;
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c < 0x20 || c == 0x7F) {
            continue;
        }
        // U+FFFD counts as missing even if the face has a glyph for it, because DecodeUtf8() puts
        // it in place of broken bytes.
        if ((c == 0xFFFD || !HasGlyph(c, face)) && std::find(missing.begin(), missing.end(), c) == missing.end()) {
            missing.push_back(c);
        }
    }
    return missing;
}

int FontLibrary::MeasureWidth(std::string_view utf8, int pixelSize, FontFace face, bool bold) const {
    measuredBytes += utf8.size();
    FontHandle font = Font(pixelSize, face, bold);
    if (font == nullptr || utf8.empty()) {
        return 0;
    }
    // A string_view need not end in a zero byte, which the engine's C calls rely on, hence the
    // copy.
    return FontEngine::Width(font, std::string(utf8));
}

int FontLibrary::LineHeight(int pixelSize, FontFace face, bool bold) const {
    FontHandle font = Font(pixelSize, face, bold);
    return font != nullptr ? FontEngine::LineSkip(font) : pixelSize;
}

PixelBuffer FontLibrary::RenderLine(std::string_view utf8, int pixelSize, FontFace face, bool bold) const {
    FontHandle font = Font(pixelSize, face, bold);
    if (font == nullptr || utf8.empty()) {
        return {};
    }
    std::optional<PixelBuffer> pixels = FontEngine::RenderWhite(font, std::string(utf8));
    return pixels ? std::move(*pixels) : PixelBuffer{};
}

}  // namespace engine
