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
// With --resources, what the rows refer to is checked too, in that folder of sources: the
// rows of the other catalogues (their .tsv sources) and the templates (.json files).
//
//   catalogue-encrypt <source.tsv> <output file> <resource path, e.g. Texts/Vehicles/vehicle_p>
//                     [--resources <folder of the sources, e.g. resources>]

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "progression/CatalogueCheck.h"
#include "core/MarroUtil.h"
#include "tools/common/CatalogueSource.h"

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 6 && std::string(argv[4]) == "--resources")) {
        std::cerr << "usage: catalogue-encrypt <source.tsv> <output file> <resource path> [--resources <folder>]\n";
        return 2;
    }
    const std::optional<std::filesystem::path> sources =
        argc == 6 ? std::optional<std::filesystem::path>(argv[5]) : std::nullopt;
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
        std::vector<std::string> problems = CatalogueCheck::Problems(resource, plain);
        if (sources) {
            const CatalogueReferences references{
                [&](const std::string& other) -> std::optional<std::string> {
                    std::ifstream otherSource(*sources / (other + ".tsv"), std::ios::binary);
                    if (!otherSource) return std::nullopt;
                    std::ostringstream otherText;
                    otherText << otherSource.rdbuf();
                    return content_tools::WithoutEditorNotes(otherText.str());
                },
                [&](const std::string& path) {
                    std::error_code ec;
                    return std::filesystem::is_regular_file(*sources / (path + ".json"), ec);
                },
            };
            for (std::string& problem : CatalogueCheck::ReferenceProblems(resource, plain, references))
                problems.push_back(std::move(problem));
        }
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
