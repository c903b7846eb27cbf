// catalogue-encrypt: turns a catalogue source (resources/**/*.tsv, plain text that people edit
// and review) into the encrypted resource the game loads. Lines starting with '#' are notes
// for editors and are left empty (so line numbers stay those of the source); every other
// line is kept as it is, tabs and all. The text is first read by the game's own reader for
// that catalogue: every fault is listed as "resources/<path>.tsv:LINE: column "NAME": ..."
// and the run fails, so a broken catalogue stops the build where an editor sees it first.
// The result is MarroUtil::AES128_Encode of the text under the build's configured key,
// written next to a temporary file and renamed into place, so a failed run never leaves
// half a file.
//
//   catalogue-encrypt <source.tsv> <output file> <resource path, e.g. Texts/Vehicles/vehicle_p>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/CatalogueCheck.h"
#include "core/MarroUtil.h"
#include "tools/common/CatalogueSource.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: catalogue-encrypt <source.tsv> <output file> <resource path>\n";
        return 2;
    }
    const std::filesystem::path source = argv[1];
    const std::filesystem::path output = argv[2];
    const std::string resource = argv[3];
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        std::cerr << "catalogue-encrypt: cannot read " << source << "\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        const std::string plain = content_tools::WithoutEditorNotes(text.str());
        const std::vector<std::string> problems = CatalogueCheck::Problems(resource, plain);
        if (!problems.empty()) {
            for (const std::string& problem : problems) std::cerr << problem << "\n";
            std::cerr << "catalogue-encrypt: " << problems.size() << (problems.size() == 1 ? " fault" : " faults")
                      << " in " << source.string() << "; nothing written\n";
            return 1;
        }
        const std::string encoded = MarroUtil::AES128_Encode(plain);
        // An output named without a folder goes to the current one.
        if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path());
        const std::filesystem::path temporary = output.string() + ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out << encoded;
            if (!out.flush()) {
                std::cerr << "catalogue-encrypt: cannot write " << temporary << "\n";
                return 1;
            }
        }
        std::filesystem::rename(temporary, output);
    } catch (const std::exception& e) {
        std::cerr << "catalogue-encrypt: " << source << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
