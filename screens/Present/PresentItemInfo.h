#pragma once
// One present from the web service as the present dialog shows it: what it is (gasoline points
// or gold), how many, the message in the player's language and when it was issued. A kind the
// game does not know is an error ("Invalid Item ID"): such a present is neither shown nor credited.

#include "engine/time/DateTime.h"

#include <string>

struct PresentItemInfo {
    std::string PresentID;
    std::string UserID;
    std::string ItemID;  // CO::ITEM_ID_GASOLINE or CO::ITEM_ID_GOLD
    int ItemCount = 0;
    std::string messageEN;  // every display language but Japanese
    std::string messageJA;
    engine::DateTime RegistDateTime;

    static constexpr int MIN_ITEM_COUNT = 1;
    static constexpr int MAX_ITEM_COUNT = 999'999;
    // Throws std::invalid_argument("Invalid Item ID") for an unknown kind, and
    // ("Invalid Item Count") for a count outside MIN_ITEM_COUNT .. MAX_ITEM_COUNT.
    PresentItemInfo(std::string presentID, std::string userID, std::string itemID, int itemCount,
                    std::string messageEN, std::string messageJA, engine::DateTime registDateTime);

    std::string Message() const;  // by the display language
    std::string ItemName() const;
    std::string ItemDescription() const;
    std::string ImagePath() const;
    bool IsGasoline() const;
};
