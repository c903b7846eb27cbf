/*
 * Turns the credits table into a list of CreditData in row order. Both constructors end in Read:
 * the default one gets decoded text through LoadFromFile, the other is handed it. Read makes the
 * table and passes each row to GetCreditDataInstance, which fills one entry.
 */
#include "progression/CreditManager.h"

#include "core/CO.h"
#include "core/CatalogueTable.h"

CreditManager::CreditManager() { LoadFromFile(std::string(CO::FILE_PATH_CREDIT)); }

CreditManager::CreditManager(std::string_view decodedText, const std::string& resource) { Read(decodedText, resource); }

void CreditManager::LoadFromFile(const std::string& fname) { Read(CatalogueTable::LoadDecoded(fname), fname); }

void CreditManager::Read(std::string_view decodedText, const std::string& resource) {
    // Must stay in the order of the CSV_INDEX_CREDIT constants, or an error would name the wrong
    // column.
    static const CatalogueColumnNames COLUMN_NAMES = {
        "genre en",      "name en",      "genre ja", "name ja", "genre zh-hans", "name zh-hans", "genre zh-hant",
        "name zh-hant",  "genre ko",     "name ko",  "genre pt", "name pt",      "genre ru",     "name ru",
        "address",
    };
    const CatalogueTable table(resource, decodedText, COLUMN_NAMES);
    // Rows are gathered in a local list and moved over at the end, so an exception part way leaves
    // ListItem as it was.
    std::vector<CreditData> read;
    table.ReadEveryRow([&read](const CatalogueRow& row) { read.push_back(GetCreditDataInstance(row)); });
    ListItem = std::move(read);
}

CreditData CreditManager::GetCreditDataInstance(const CatalogueRow& fields) {
    CreditData data;
    // Copies one language's genre and name together; the member pointer picks the same language in
    // both strings, so the two cannot end up under different languages.
    auto both = [&](std::size_t genre, std::size_t name, std::string MultiLanguageString::*language) {
        data.MultiLanguageGenreName.*language = fields.Text(genre);
        data.MultiLanguageCreditName.*language = fields.Text(name);
    };
    both(CO::CSV_INDEX_CREDIT_GENRE_NAME_EN, CO::CSV_INDEX_CREDIT_NAME_EN, &MultiLanguageString::English);
    both(CO::CSV_INDEX_CREDIT_GENRE_NAME_JA, CO::CSV_INDEX_CREDIT_NAME_JA, &MultiLanguageString::Japanese);
    both(CO::CSV_INDEX_CREDIT_GENRE_NAME_KAN, CO::CSV_INDEX_CREDIT_NAME_KAN, &MultiLanguageString::ChineseSimplified);
    both(CO::CSV_INDEX_CREDIT_GENRE_NAME_HAN, CO::CSV_INDEX_CREDIT_NAME_HAN, &MultiLanguageString::ChineseTranditional);
    both(CO::CSV_INDEX_CREDIT_GENRE_NAME_KR, CO::CSV_INDEX_CREDIT_NAME_KR, &MultiLanguageString::Korean);
    both(CO::CSV_INDEX_CREDIT_GENRE_NAME_PT, CO::CSV_INDEX_CREDIT_NAME_PT, &MultiLanguageString::Portuguese);
    both(CO::CSV_INDEX_CREDIT_GENRE_NAME_RU, CO::CSV_INDEX_CREDIT_NAME_RU, &MultiLanguageString::Russian);
    data.URL = fields.Text(CO::CSV_INDEX_CREDIT_URL);
    return data;
}
