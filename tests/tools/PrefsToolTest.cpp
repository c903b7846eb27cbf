/*
 * Runs the built prefs tool as a separate process on a temporary save file and checks what it
 * prints, its exit code and what it leaves in the file. Entries are written through the game's own
 * EncryptedPrefs and read back through it after the tool's changes, so both sides must agree on
 * the file's format. The store has to be reopened between the tool's writes and the game's reads.
 * Exit codes tell failures apart: 1 for a missing entry, 2 for wrong usage, 3 for a file that
 * cannot be used.
 */
#include "core/EncryptedPrefs.h"
#include "support/ScopedSaveStore.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

namespace {

struct ToolRun {
    int exitCode;
    std::string output;  // stdout and stderr together
};

// Runs the built tool; the arguments are the test's own, quoted for the shell.
ToolRun RunTool(const std::vector<std::string>& args) {
    // Each argument gets its own quotes, so an empty string still reaches the tool as an argument,
    // which the empty path case relies on. An argument must not contain a single quote.
    std::string command = DEADSHIFT_PREFS_TOOL;
    for (const auto& a : args) command += " '" + a + "'";
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "popen failed"};
    std::string output;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

class PrefsToolTest : public ::testing::Test {
protected:
    std::string File() const { return save.File().string(); }
    testing_support::ScopedSaveStore save;
};

TEST_F(PrefsToolTest, ListsGetsSetsAndDeletesByPlainKeys) {
    EncryptedPrefs::SaveInt("PREFS_KEY_PLAYER_GOLD", 1200);
    EncryptedPrefs::SaveString("PKEY_USER_ID", "123456789012345");

    const ToolRun list = RunTool({"--file", File(), "list"});
    EXPECT_EQ(list.exitCode, 0) << list.output;
    // Gold was saved first but is listed second, so the output does not follow the order of
    // saving. The whole text is compared, so an extra entry or message would fail too.
    EXPECT_EQ(list.output, "PKEY_USER_ID\t123456789012345\nPREFS_KEY_PLAYER_GOLD\t1200\n");

    EXPECT_EQ(RunTool({"--file", File(), "get", "PREFS_KEY_PLAYER_GOLD"}).output, "1200\n");
    EXPECT_EQ(RunTool({"--file", File(), "set", "PREFS_KEY_PLAYER_GOLD", "99999"}).exitCode, 0);
    EXPECT_EQ(RunTool({"--file", File(), "delete", "PKEY_USER_ID"}).exitCode, 0);

    save.Reopen();  // what the game sees after the tool wrote
    EXPECT_EQ(EncryptedPrefs::LoadInt("PREFS_KEY_PLAYER_GOLD", 0), 99999);
    EXPECT_EQ(EncryptedPrefs::LoadString("PKEY_USER_ID", "none"), "none");
    const ToolRun missing = RunTool({"--file", File(), "get", "PKEY_USER_ID"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("no entry 'PKEY_USER_ID'"), std::string::npos);
}

TEST_F(PrefsToolTest, RefusesMissingOrDamagedFilesWithAClearMessage) {
    const std::string missingFile = (save.Dir() / "nothing.sqlite").string();
    const ToolRun missing = RunTool({"--file", missingFile, "list"});
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_NE(missing.output.find("not found"), std::string::npos) << missing.output;
    // Listing must not leave a new file behind, as SQLite by default creates a database that does
    // not exist when it opens one.
    EXPECT_FALSE(std::filesystem::exists(missingFile));

    const std::string junkFile = (save.Dir() / "junk.sqlite").string();
    std::ofstream(junkFile) << "definitely not a save file, just some text that is long enough";
    // A writing command is used here, so the damage has to be noticed on the way to a change and
    // not just when listing.
    const ToolRun junk = RunTool({"--file", junkFile, "set", "A", "1"});
    EXPECT_EQ(junk.exitCode, 3);
    EXPECT_NE(junk.output.find("damaged"), std::string::npos) << junk.output;

    EXPECT_EQ(RunTool({"--file", File(), "frobnicate"}).exitCode, 2);
    EXPECT_EQ(RunTool({"--file", File(), "get"}).exitCode, 2);

    // An empty path (an unset variable in a script) is a usage error, never the player's own save.
    const ToolRun emptyPath = RunTool({"--file", "", "list"});
    EXPECT_EQ(emptyPath.exitCode, 2);
    EXPECT_NE(emptyPath.output.find("--file needs"), std::string::npos) << emptyPath.output;
    EXPECT_EQ(RunTool({"--file"}).exitCode, 2);
}

}  // namespace
