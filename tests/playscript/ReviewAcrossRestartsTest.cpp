// The store review request as a player meets it, over several starts of the built game on one
// save folder: each start races stage 1 on EASY with the built-in perfect driver (stage 1 is
// already cleared, so a win unlocks nothing, and the first return of a start is never an
// interstitial's), and each won race back to the menu counts one request in the saved
// configuration. The first four show nothing; the fifth opens the rating card and sets both
// counters back to 0; when the store's request fails, the fifth shows nothing and still sets
// them back. A won race whose moment an interstitial takes asks for no review.
#include "support/FileText.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using testing_support::ReadFile;

class ReviewAcrossRestarts : public ::testing::Test {
protected:
    testing_support::TempDir dir{"review-restarts"};

    void SetUp() override {
        std::filesystem::create_directories(dir / "save");
        std::filesystem::copy_file(DEADSHIFT_STAGE_ONE_CLEARED_SAVE, dir / "save" / "prefs.sqlite");
    }

    // One start of the game on `save`, playing tests/screens/scripts/NAME after a won race; the
    // exit code, with the game's standard error in `err`.
    int WinAndPlay(const std::string& name, std::string& err, const std::string& options = "") {
        std::filesystem::copy_file(std::filesystem::path(DEADSHIFT_SOURCE_DIR) / "tests/screens/scripts" / name, dir / name,
                                   std::filesystem::copy_options::overwrite_existing);
        const std::string command = "cd '" + dir.Path().string() + "' && '" DEADSHIFT_GAME "' --headless --fast --save-dir '" +
                                    (dir / "save").string() +
                                    "' --race S_001:EASY --vehicle Vehicle_Supercar --driver perfect " + options +
                                    " --play-script '" + name + "' > out.txt 2> err.txt";
        const int status = std::system(command.c_str());
        err = ReadFile(dir / "err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // The save tool on the save: "get KEY" or "set KEY VALUE"; what it printed.
    std::string SaveTool(const std::string& what) {
        const std::string command = "'" DEADSHIFT_PREFS_TOOL "' --file '" + (dir / "save" / "prefs.sqlite").string() +
                                    "' " + what + " > '" + (dir / "value.txt").string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(dir / "value.txt");
        std::string value = ReadFile(dir / "value.txt");
        while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
        return value;
    }
    std::string Saved(const std::string& key) { return SaveTool("get " + key); }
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
