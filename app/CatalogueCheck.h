#pragma once
// Reads one catalogue's decoded text with the game's own reader for it and lists every fault
// an editor must mend, as "resources/<path>.tsv:LINE: column "NAME": problem" lines: faulty
// rows (numbers out of range included) and a catalogue the game cannot start with (no player
// vehicle, no opponent, no stage). The build runs it on every catalogue source before
// encrypting it, so a broken catalogue fails the build; the resource check runs it on the
// encrypted resources the game ships. Static and stateless.

#include <string>
#include <string_view>
#include <vector>

class CatalogueCheck {
public:
    CatalogueCheck() = delete;

    // The catalogues the game reads, by resource path ("Texts/Vehicles/vehicle_p", …).
    static const std::vector<std::string>& ShippedCatalogues();

    // Every fault of the decoded text of the catalogue at resourcePath; empty when it is sound.
    // A path that is no known catalogue is itself a fault.
    static std::vector<std::string> Problems(const std::string& resourcePath, std::string_view decodedText);
};
