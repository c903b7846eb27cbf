// The built game against our web service on loopback: what a player's first starts do online.
#include "core/BuildConfig.h"
#include "support/LocalWebService.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using testing_support::LocalWebService;
using testing_support::TestCertificates;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class OnlineGameTest : public ::testing::Test {
protected:
    // Starts the game headless on the save folder for a few seconds of frames, pointed at the service.
    int Start(const std::string& extra = "") {
        const std::string command = "'" DEADSHIFT_GAME "' --headless --fast --seconds 4 --save-dir '" + (dir / "save").string() +
                                    "' --web-api " + service.Url() + " --ca-file '" + TestCertificates::Get().caFile.string() +
                                    "' " + extra + " > '" + (dir / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Saved(const std::string& key) {
        const std::string command = "'" DEADSHIFT_PREFS_TOOL "' --file '" + (dir / "save" / "prefs.sqlite").string() +
                                    "' get " + key + " > '" + (dir / "value.txt").string() + "' 2>&1";
        if (std::system(command.c_str()) != 0) return "";
        std::string value = ReadFile(dir / "value.txt");
        while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
        return value;
    }

    testing_support::TempDir dir{"online-game"};
    LocalWebService service{std::string(GetBuildConfig().requestSignature)};
};

TEST_F(OnlineGameTest, FirstStartRegistersAUserIdTheServiceKnowsAndLaterStartsKeepIt) {
    ASSERT_EQ(Start(), 0) << ReadFile(dir / "out.txt");
    const std::string userID = Saved("PKEY_USER_ID");
    ASSERT_EQ(userID.size(), 15u) << ReadFile(dir / "out.txt");
    EXPECT_TRUE(service.store.UserExists(userID));

    ASSERT_EQ(Start(), 0) << ReadFile(dir / "out.txt");
    EXPECT_EQ(Saved("PKEY_USER_ID"), userID);
    EXPECT_EQ(Saved("BOOT_COUNT"), "2");
}

TEST_F(OnlineGameTest, WithoutTheServiceTheGamePlaysOnAndAsksAgainNextStart) {
    service.server.Stop();
    ASSERT_EQ(Start(), 0) << ReadFile(dir / "out.txt");
    EXPECT_EQ(Saved("PKEY_USER_ID"), "");
    EXPECT_EQ(Saved("BOOT_COUNT"), "1");
}

}  // namespace
