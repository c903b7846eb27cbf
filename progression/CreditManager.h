#pragma once
// The credits, read once per start of the top scene from the encrypted catalogue
// "Texts/Credits/credits": one entry a line in display order, fifteen tab-separated fields
// (genre and name in English, Japanese, simplified and traditional Chinese, Korean,
// Portuguese, Russian, then the address). A line with fewer fields is a catalogue error
// naming the file, line and the missing column, as the other catalogues do; the credit
// dialog then shows no list rather than a half-read one.

#include "progression/CreditData.h"

#include <string>
#include <string_view>
#include <vector>

class CatalogueRow;

class CreditManager {
public:
    std::vector<CreditData> ListItem;  // file order

    // Reads CO::FILE_PATH_CREDIT; throws CatalogueError when it is missing or broken.
    CreditManager();
    // Reads decoded catalogue text (tests); `resource` names it in errors.
    CreditManager(std::string_view decodedText, const std::string& resource);

    void LoadFromFile(const std::string& fname);
    static CreditData GetCreditDataInstance(const CatalogueRow& fields);

private:
    void Read(std::string_view decodedText, const std::string& resource);
};
