// Every text the game can show must be drawable: each character of each language file
// (and of the per-language catalogue columns) must exist in the face that language uses.
#include "engine/resources/Resources.h"
#include "engine/text/FontLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

using namespace engine;

namespace {

// The face each language's texts are drawn with; by file name.
FontFace FaceOfLanguageFile(const std::string& stem) {
    static const std::map<std::string, FontFace> faces{
        {"kr", FontFace::Korean}, {"han", FontFace::TraditionalChinese}, {"kan", FontFace::SimplifiedChinese}};
    auto it = faces.find(stem);
    return it == faces.end() ? FontFace::Japanese : it->second;
}

std::string Hex(char32_t c) {
    std::ostringstream s;
    s << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c);
    return s.str();
}

// One line per missing character: file, line and the character.
std::string MissingIn(const std::filesystem::path& file, FontFace face) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    std::string report;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        for (char32_t c : FontLibrary::Shared().MissingGlyphs(line, face)) {
            report += file.filename().string() + ":" + std::to_string(number) + ": " + Hex(c) + "\n";
        }
    }
    return report;
}

}  // namespace

TEST(GlyphCoverage, FontIsFoundAndLacksWhatItShouldLack) {
    const FontLibrary& fonts = FontLibrary::Shared();
    ASSERT_TRUE(fonts.Available()) << fonts.Problem();
    EXPECT_NE(fonts.FontFile().find("NotoSansCJK"), std::string::npos) << fonts.FontFile();
    // Samples of every script the game shows, in each face.
    for (FontFace face : {FontFace::Japanese, FontFace::Korean, FontFace::SimplifiedChinese,
                          FontFace::TraditionalChinese}) {
        EXPECT_TRUE(fonts.MissingGlyphs("Aç ã Жё ガソリン 한국어 简体 繁體 #,0 — …", face).empty());
    }
    // An emoji and broken UTF-8 are reported, line feeds and tabs are not.
    const auto missing = fonts.MissingGlyphs("ok\n\t\xF0\x9F\x98\x80 \xC3", FontFace::Japanese);
    EXPECT_EQ(missing, (std::vector<char32_t>{0x1F600, 0xFFFD}));
}

TEST(GlyphCoverage, EveryLanguageFileAndCatalogueIsDrawable) {
    const std::filesystem::path languages = Resources::Root() / "Texts" / "Languages";
    if (!std::filesystem::is_directory(languages)) {
        GTEST_SKIP() << "no language files in " << languages;
    }
    std::string report;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(languages)) {
        if (entry.is_regular_file()) {
            report += MissingIn(entry.path(), FaceOfLanguageFile(entry.path().stem().string()));
            ++files;
        }
    }
    // Catalogue sources carry names per language (vehicles, credits); they use the default face.
    const std::filesystem::path sources = std::filesystem::path(DEADSHIFT_SOURCE_DIR) / "resources";
    if (std::filesystem::is_directory(sources)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
            if (entry.is_regular_file() && entry.path().extension() == ".tsv") {
                report += MissingIn(entry.path(), FontFace::Japanese);
            }
        }
    }
    EXPECT_GT(files, 0);
    EXPECT_EQ(report, "") << "characters the font cannot draw:\n" << report;
}
