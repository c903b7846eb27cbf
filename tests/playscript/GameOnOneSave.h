#pragma once
// A fixture for tests that start the built game several times on one save folder, as a
// player does over several sittings: each start plays a play script (headless, fast) from
// tests/screens/scripts or one the test wrote into its own folder, and between starts the
// test reads what the scripts printed and what the save holds (through deadshift-prefs).
// A start can also be killed at a moment its script marks (PlayAndKillAt). Each test gets a
// folder of its own, removed when it ends; a test that names a pictures
// folder keeps its screenshots (and failure frames) in build/play-scripts/NAME/.
#include "support/FileText.h"
#include "support/KilledChild.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

class GameOnOneSave : public ::testing::Test {
protected:
    testing_support::TempDir dir{"game-on-one-save"};
    std::string picturesFolder;  // empty: the screenshots go with the test's folder
    std::string launcher;        // a command the game is started through (another user), or empty

    void TearDown() override {
        if (picturesFolder.empty()) return;
        const std::filesystem::path keep = std::filesystem::path(DEADSHIFT_PLAY_SCRIPT_DIR) / picturesFolder;
        std::error_code ec;
        std::filesystem::remove_all(keep, ec);
        std::filesystem::create_directories(keep, ec);
        for (const auto& file : std::filesystem::directory_iterator(dir.Path(), ec))
            if (file.path().extension() == ".png")
                std::filesystem::copy_file(file.path(), keep / file.path().filename(), ec);
    }

    static std::string ReadFile(const std::filesystem::path& file) { return testing_support::ReadFile(file); }

    // The shell command that plays NAME (copied from tests/screens/scripts when it is there)
    // on the shared save, its output and errors into out.txt and err.txt; the game replaces
    // the shell, so the command's process is the game's.
    std::string GameCommand(const std::string& name, const std::string& options, bool fast = true) {
        const std::filesystem::path source = std::filesystem::path(DEADSHIFT_SOURCE_DIR) / "tests/screens/scripts" / name;
        if (std::filesystem::exists(source))
            std::filesystem::copy_file(source, dir / name, std::filesystem::copy_options::overwrite_existing);
        return "cd '" + dir.Path().string() + "' && exec " + launcher + " '" DEADSHIFT_GAME "' --headless " + (fast ? "--fast " : "") + "--save-dir '" +
               (dir / "save").string() + "' " + options + " --play-script '" + name + "' > out.txt 2> err.txt";
    }

    // Plays tests/screens/scripts/NAME (or a script the test wrote into its folder) on the
    // shared save: the exit code; `err` gets the game's standard error and `out` its output
    // (the print-text lines).
    int Play(const std::string& name, std::string& err, const std::string& options = "") {
        const int status = std::system(GameCommand(name, options).c_str());
        err = ReadFile(dir / "err.txt");
        out = ReadFile(dir / "out.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string out;  // what the last Play printed

    // Plays NAME as Play does, but kills the game (SIGKILL, as a phone's system or a flat
    // battery would end it) as soon as its output holds the line of a print-text of `path`:
    // true when it was killed there, false when it ended or went 60 s without printing it.
    // `fast` false plays in real time, so the kill lands within a few milliseconds of game
    // time after the line.
    bool PlayAndKillAt(const std::string& name, const std::string& path, bool fast = true) {
        const bool killed = testing_support::KillWhenPrinted(GameCommand(name, "", fast), dir / "out.txt", path + "\t");
        out = ReadFile(dir / "out.txt");
        return killed;
    }

    // The save tool on the save, "get KEY" or "set KEY VALUE": what it printed, without the
    // line's end.
    std::string SaveTool(const std::string& what) {
        const std::string command = "'" DEADSHIFT_PREFS_TOOL "' --file '" + (dir / "save" / "prefs.sqlite").string() +
                                    "' " + what + " > '" + (dir / "value.txt").string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(dir / "value.txt");
        std::string value = ReadFile(dir / "value.txt");
        while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) value.pop_back();
        return value;
    }
    std::string Saved(const std::string& key) { return SaveTool("get " + key); }
    // The save's plain entries, one "KEY<TAB>VALUE" a line.
    std::string Save() {
        const std::string command = "'" DEADSHIFT_PREFS_TOOL "' --file '" + (dir / "save" / "prefs.sqlite").string() +
                                    "' list > '" + (dir / "dump.txt").string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(dir / "dump.txt");
        return ReadFile(dir / "dump.txt");
    }
    // The same, as key → value.
    std::map<std::string, std::string> SaveEntries() {
        std::map<std::string, std::string> entries;
        std::istringstream lines(Save());
        for (std::string line; std::getline(lines, line);)
            if (const std::size_t tab = line.find('\t'); tab != std::string::npos)
                entries[line.substr(0, tab)] = line.substr(tab + 1);
        return entries;
    }
    static bool Holds(const std::string& save, const std::string& entry) {
        return save.find(entry + "\n") != std::string::npos;
    }

    // Every text the last Play's print-text steps printed for the object at path, in order.
    std::vector<std::string> PrintedAll(const std::string& path) const {
        std::vector<std::string> texts;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            if (line.size() > path.size() && line.compare(0, path.size(), path) == 0 && line[path.size()] == '\t')
                texts.push_back(line.substr(path.size() + 1));
        return texts;
    }
    // The first of them; empty when none was printed.
    std::string Printed(const std::string& path) const {
        const std::vector<std::string> texts = PrintedAll(path);
        return texts.empty() ? std::string() : texts.front();
    }

    // The first whole number a shown text holds, its group separators dropped: "x 1,500" is
    // 1500, "18 / 20" is 18; -1 when it holds none.
    static long Number(const std::string& shown) {
        const std::size_t from = shown.find_first_of("0123456789");
        if (from == std::string::npos) return -1;
        long value = 0;
        for (std::size_t i = from; i < shown.size() && (std::isdigit(static_cast<unsigned char>(shown[i])) || shown[i] == ','); ++i)
            if (shown[i] != ',') value = value * 10 + (shown[i] - '0');
        return value;
    }

    static void Fill(std::string& script, const std::string& mark, const std::string& value) {
        for (std::size_t at = script.find(mark); at != std::string::npos; at = script.find(mark, at + value.size()))
            script.replace(at, mark.size(), value);
    }
};
