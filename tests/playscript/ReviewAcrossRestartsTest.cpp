// The store review request as a player meets it, over several starts of the built game on one
// save folder: each start races stage 1 on EASY with the built-in perfect driver (stage 1 is
// already cleared, so a win unlocks nothing, and the first return of a start is never an
// interstitial's), and each won race back to the menu counts one request in the saved
// configuration. The first four show nothing; the fifth opens the rating card and sets both
// counters back to 0; when the store's request fails, the fifth shows nothing and still sets
// them back. A won race whose moment an interstitial takes asks for no review.
#include "GameOnOneSave.h"

#include <filesystem>
#include <string>

namespace {

class ReviewAcrossRestarts : public GameOnOneSave {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "save");
        std::filesystem::copy_file(DEADSHIFT_STAGE_ONE_CLEARED_SAVE, dir / "save" / "prefs.sqlite");
    }

    // One start of the game on the save, playing tests/screens/scripts/NAME after a won race;
    // the exit code, with the game's standard error in `err`.
    int WinAndPlay(const std::string& name, std::string& err, const std::string& options = "") {
        return Play(name, err, "--race S_001:EASY --vehicle Vehicle_Supercar --driver perfect " + options);
    }
    // Four won races, each its own start of the game: counted, never shown.
    void FourQuietWins() {
        std::string err;
        for (int won = 1; won <= 4; ++won) {
            ASSERT_EQ(WinAndPlay("won_race_asks_no_review.play", err), 0) << "start " << won << ":\n" << err;
            ASSERT_EQ(Saved("REQUEST_COUNT"), std::to_string(won)) << "after start " << won;
        }
        ASSERT_EQ(Saved("BOOT_COUNT"), "5");  // the returning player's start and these four
    }
};

}  // namespace

TEST_F(ReviewAcrossRestarts, TheFifthWonRaceOpensTheRatingCardAndStartsTheCountAgain) {
    FourQuietWins();
    std::string err;
    ASSERT_EQ(WinAndPlay("won_race_asks_for_a_review.play", err), 0) << err;
    EXPECT_EQ(Saved("REQUEST_COUNT"), "0");
    EXPECT_EQ(Saved("BOOT_COUNT"), "0");
    // And the count starts again: the next won race asks nothing.
    ASSERT_EQ(WinAndPlay("won_race_asks_no_review.play", err), 0) << err;
    EXPECT_EQ(Saved("REQUEST_COUNT"), "1");
}

TEST_F(ReviewAcrossRestarts, AFailingStoreRequestShowsNothingButStillStartsTheCountAgain) {
    FourQuietWins();
    std::string err;
    ASSERT_EQ(WinAndPlay("won_race_asks_no_review.play", err, "--review-fails"), 0) << err;
    EXPECT_EQ(Saved("REQUEST_COUNT"), "0");
    EXPECT_EQ(Saved("BOOT_COUNT"), "0");
}

TEST_F(ReviewAcrossRestarts, AnInterstitialTakesTheMomentOfAWonRaceAndNoReviewIsAsked) {
    // The supercar is the player's own here, so the menu's garage races it again.
    SaveTool("set PREFS_KEY_VEHICLE_IS_PURCHASED_Vehicle_Supercar True");
    std::string err;
    ASSERT_EQ(WinAndPlay("won_returns_with_an_interstitial.play", err), 0) << err;
    EXPECT_EQ(Saved("REQUEST_COUNT"), "3");
}
