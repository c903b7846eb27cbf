#pragma once
// One text in the game's seven display languages, as catalogue rows carry it (vehicle names,
// credits). Plain value; the row that read it owns it.

#include <string>

struct MultiLanguageString {
    std::string English;
    std::string Japanese;
    std::string ChineseSimplified;
    std::string ChineseTranditional;
    std::string Korean;
    std::string Portuguese;
    std::string Russian;
};
