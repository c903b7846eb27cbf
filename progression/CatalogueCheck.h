#pragma once
// Reads one catalogue's decoded text with the game's own reader for it and lists every fault
// an editor must mend, as "resources/<path>.tsv:LINE: column "NAME": problem" lines: faulty
// rows (numbers out of range included) and a catalogue the game cannot start with (no player
// vehicle, no opponent, no stage). The build runs it on every catalogue source before
// encrypting it, so a broken catalogue fails the build; the resource check runs it on the
// encrypted resources the game ships. Both also check what the rows refer to (other
// catalogues' rows, templates), so no race starts on a stage whose parts do not exist.
// Static and stateless.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a catalogue's references lead to, as the build or the shipped game has them.
struct CatalogueReferences {
    // Another catalogue's decoded text by resource path; nothing when it cannot be read.
    std::function<std::optional<std::string>(const std::string&)> catalogueText;
    // Whether a template of that resource path ("Prefabs/Stages/Field_Suburb") exists.
    std::function<bool(const std::string&)> templateExists;
};

class CatalogueCheck {
public:
    CatalogueCheck() = delete;

    // The catalogues the game reads, by resource path ("Texts/Vehicles/vehicle_p", …).
    static const std::vector<std::string>& ShippedCatalogues();

    // Every fault of the decoded text of the catalogue at resourcePath; empty when it is sound.
    // A path that is no known catalogue is itself a fault.
    static std::vector<std::string> Problems(const std::string& resourcePath, std::string_view decodedText);

    // Every reference of the catalogue that leads nowhere, in the same form: a stage's
    // opponent that is no row of the opponent catalogue, a stage's field or a vehicle without
    // its template. A referred catalogue that cannot be read is one fault; rows too short to
    // hold a reference are Problems()' to report.
    static std::vector<std::string> ReferenceProblems(const std::string& resourcePath, std::string_view decodedText,
                                                      const CatalogueReferences& references);
};
