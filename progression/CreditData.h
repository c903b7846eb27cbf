#pragma once
// One credited person or work: its genre and name in the seven display languages and the
// address its row opens when tapped (or a plain note shown under the name). Plain value,
// owned by the CreditManager's list.

#include "vehicles/MultiLanguageString.h"

#include <string>

struct CreditData {
    MultiLanguageString MultiLanguageGenreName;
    MultiLanguageString MultiLanguageCreditName;
    std::string URL;

    // In the display language the game started with.
    const std::string& GenreName() const { return MultiLanguageGenreName.Get(TextManager::InitialzedLanguage()); }
    const std::string& CreditName() const { return MultiLanguageCreditName.Get(TextManager::InitialzedLanguage()); }
    // True when tapping the row opens URL: longer than 3 characters and beginning with
    // exactly "http" (letter case counts, so "HTTP://..." is a note, not a link).
    bool IsLink() const { return URL.size() > 3 && URL.compare(0, 4, "http") == 0; }
};
