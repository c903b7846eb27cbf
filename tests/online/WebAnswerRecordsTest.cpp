// The web service's answers as the game reads them: texts from the service are bounded, so a
// hostile or broken service cannot hand the screens a text of a megabyte.
#include "online/WebAnswerRecords.h"

#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

std::string PresentAnswer(const std::string& en, const std::string& ja, const std::string& presentID = "7") {
    return nlohmann::json{{"PresentID", presentID}, {"UserID", "42"}, {"ItemID", "00200"}, {"ItemCount", 300},
                          {"MessageEN", en}, {"MessageJA", ja}, {"RegistDateTime", "2026-12-24 09:00:00"}}
        .dump();
}

}  // namespace

TEST(WebAnswerRecords, APresentsMessageIsCutToWhatTheDialogCanShowAndTheOthersRefused) {
    // One word of 40,000 letters, and a Japanese message of 600 characters.
    std::string japanese;
    for (int i = 0; i < 600; ++i) japanese += "休";
    const auto present = ReadPresentItemData(PresentAnswer(std::string(40000, 'W'), japanese));
    ASSERT_TRUE(present);
    EXPECT_EQ(present->MessageEN, std::string(MAX_PRESENT_MESSAGE_CHARS, 'W') + "…");
    EXPECT_EQ(engine::DecodeUtf8(present->MessageJA).size(), MAX_PRESENT_MESSAGE_CHARS + 1);
    EXPECT_TRUE(engine::IsValidUtf8(present->MessageJA)) << "cut between two characters";
    EXPECT_EQ(present->ItemCount, 300);

    // A message that fits is kept whole.
    const auto shortOne = ReadPresentItemData(PresentAnswer("Happy#BR#holidays", "よい#BR#休日を"));
    ASSERT_TRUE(shortOne);
    EXPECT_EQ(shortOne->MessageEN, "Happy#BR#holidays");

    // An identifier no service of ours writes makes the answer unreadable.
    EXPECT_FALSE(ReadPresentItemData(PresentAnswer("Hi", "Hi", std::string(100000, '7'))));
    EXPECT_FALSE(ReadRestoreData(nlohmann::json{{"RestoreID", std::string(65, '1')}}.dump()));
    const auto backup = ReadRestoreData(nlohmann::json{{"RestoreID", "1234567890"}, {"GameData", std::string(200000, 'A')}}.dump());
    ASSERT_TRUE(backup) << "the game data is long by nature";
    EXPECT_EQ(backup->GameData.size(), 200000u);
}
