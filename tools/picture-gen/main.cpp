// picture-gen ROOT: paints every UI picture of the game into the resource folder ROOT.
#include "tools/picture-gen/Pictures.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture-gen RESOURCE_DIR\n");
        return 2;
    }
    // The fonts are checked before the first painter runs, so a font problem ends the tool with 1
    // and no picture is painted.
    const engine::FontLibrary& fonts = engine::FontLibrary::Shared();
    if (!fonts.Available()) {
        std::fprintf(stderr, "picture-gen: %s\n", fonts.Problem().c_str());
        return 1;
    }
    // The first exception skips the painters after it. Nothing here removes what the earlier ones
    // have already written, so ROOT can then hold a partial set.
    try {
        const std::filesystem::path root = argv[1];
        picturegen::PaintIcons(root);
        picturegen::PaintWidgets(root);
        picturegen::PaintRaceIcons(root);
        picturegen::PaintLettering(root);
        picturegen::PaintStoryPages(root);
        picturegen::PaintMenuPictures(root);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "picture-gen: %s\n", e.what());
        return 1;
    }
    engine::FontLibrary::Reset();
    return 0;
}
