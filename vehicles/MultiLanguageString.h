#pragma once
// One text in the game's seven display languages, as catalogue rows carry it (vehicle names,
// credits). Plain value; the row that read it owns it.

#include <string>

#include "core/TextManager.h"

struct MultiLanguageString {
    std::string English;
    std::string Japanese;
    std::string ChineseSimplified;
    std::string ChineseTranditional;
    std::string Korean;
    std::string Portuguese;
    std::string Russian;

    // The text for a display language; English for ENGLISH and any value outside the seven.
    const std::string& Get(TextManager::LANGUAGE language) const {
        switch (language) {
            case TextManager::LANGUAGE::JAPANESE: return Japanese;
            case TextManager::LANGUAGE::KOREAN: return Korean;
            case TextManager::LANGUAGE::CHINESE_TRANDITIONAL: return ChineseTranditional;
            case TextManager::LANGUAGE::CHINESE_SIMPLIFIED: return ChineseSimplified;
            case TextManager::LANGUAGE::PORTUGUESE: return Portuguese;
            case TextManager::LANGUAGE::RUSSIAN: return Russian;
            default: return English;
        }
    }
};
