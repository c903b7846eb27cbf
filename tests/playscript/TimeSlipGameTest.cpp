// The race's time slip on the result dialog of the built game: a race played headless with the
// built-in driver, its every slip row read off the dialog (the start's judgement among them), and the same race's trace from the
// balance tool (deadshift-balance --trace) printing the same rows, the 200 m split and the
// trap speed among them; then the slip of a lost race in Japanese and in Russian. The
// screenshots stay in build/play-scripts/TimeSlip/ and TimeSlipInJapaneseAndRussian/.
#include "GameOnOneSave.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* CONTENT = "CanvasRaceResultDialog/ImageBG/ImageDialog/ImageTimeSlip/ScrollTimeSlip/Viewport/Content/";

struct Row {
    std::string name, label, value, note;
};

std::vector<std::string> Split(const std::string& line, char by) {
    std::vector<std::string> parts;
    std::stringstream in(line);
    for (std::string part; std::getline(in, part, by);) parts.push_back(part);
    return parts;
}

// The slip rows of the trace's race, in order ("slip Split200<TAB>200 m<TAB>11.689").
std::vector<Row> TracedSlip(const std::string& options) {
    std::vector<Row> rows;
    const std::string command = std::string("'") + DEADSHIFT_BALANCE_TOOL + "' --trace " + options + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return rows;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        std::string line(buffer);
        if (line.rfind("slip ", 0) != 0) continue;
        while (!line.empty() && line.back() == '\n') line.pop_back();
        const std::vector<std::string> parts = Split(line.substr(5), '\t');
        if (parts.size() < 3) continue;
        rows.push_back({parts[0], parts[1], parts[2], parts.size() > 3 ? parts[3] : ""});
    }
    pclose(pipe);
    return rows;
}

class TimeSlipGame : public GameOnOneSave {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir / "save");
        std::filesystem::copy_file(DEADSHIFT_STAGE_ONE_CLEARED_SAVE, dir / "save" / "prefs.sqlite");
    }

    // Plays a race to its result and prints the named rows' three texts; a screenshot of the
    // result as `picture`.
    void PlayToTheSlip(const std::vector<std::string>& rows, const std::string& picture, const std::string& options) {
        std::ofstream script(dir / "time_slip.play");
        script << "wait-object " << CONTENT << "TimeSlipRow_Rival 120\nwait 0.5\n";
        for (const std::string& row : rows)
            for (const char* text : {"TextLabel", "TextValue", "TextNote"})
                script << "print-text " << CONTENT << "TimeSlipRow_" << row << "/" << text << "\n";
        script << "screenshot " << picture << "\nquit\n";
        script.close();
        std::string err;
        ASSERT_EQ(Play("time_slip.play", err, options), 0) << err;
    }
    std::string Shown(const std::string& row, const char* text) const {
        return Printed(std::string(CONTENT) + "TimeSlipRow_" + row + "/" + text);
    }
};

}  // namespace

TEST_F(TimeSlipGame, TheResultShowsEverySlipRowAsTheBalanceTraceGivesItForTheSameRace) {
    picturesFolder = "TimeSlip";
    const std::vector<Row> traced =
        TracedSlip("--stages S_001 --difficulties EASY --cars Vehicle_FamilyCar --levels 1 --drivers perfect");
    std::vector<std::string> names;
    for (const Row& row : traced) names.push_back(row.name);
    // The rival, the start and seven figures, the family car's three up-shifts, the two zombie counts.
    const std::vector<std::string> expected{"Rival",    "Launch",   "ZeroTo100", "Split100",    "Split200",
                                            "SpeedAt200", "Finish", "TrapSpeed", "TopSpeed",    "Shift1",
                                            "Shift2",   "Shift3",   "ZombiesShot", "ZombiesTouched"};
    ASSERT_EQ(names, expected);

    PlayToTheSlip(names, "result_time_slip_en.png", "--race S_001:EASY --driver perfect");
    for (const Row& row : traced) {
        EXPECT_EQ(Shown(row.name, "TextLabel"), row.label) << row.name;
        EXPECT_EQ(Shown(row.name, "TextValue"), row.value) << row.name;
        EXPECT_EQ(Shown(row.name, "TextNote"), row.note) << row.name;
    }
    EXPECT_NE(Shown("Split200", "TextValue"), "--.---");
    EXPECT_NE(Shown("TrapSpeed", "TextValue"), "--.---");
    EXPECT_EQ(Shown("Rival", "TextNote").rfind("\u2212", 0), 0u) << "a win is a margin below zero";
    // The built-in driver waits at the line at idle: the race calls its start a bog.
    EXPECT_EQ(Shown("Launch", "TextLabel"), "Launch");
    EXPECT_EQ(Shown("Launch", "TextNote"), "BOG!");
    EXPECT_TRUE(Shown("Launch", "TextValue").ends_with(" rpm")) << Shown("Launch", "TextValue");
}

TEST_F(TimeSlipGame, ALostRacesSlipReadsInJapaneseAndRussian) {
    picturesFolder = "TimeSlipInJapaneseAndRussian";
    struct Language {
        const char* code;  // the save's LANGUAGE
        const char* picture;
        const char* rival, *trap, *launch, *bog;
    };
    for (const Language& language :
         {Language{"0", "result_time_slip_ja.png", "ライバル", "ゴール速度", "発進", "回転不足！"},
          Language{"6", "result_time_slip_ru.png", "Соперник", "Скорость финиша", "Старт", "МАЛО ОБОРОТОВ!"}}) {
        SaveTool(std::string("set LANGUAGE ") + language.code);
        PlayToTheSlip({"Rival", "Launch", "Split200", "TrapSpeed", "Shift1", "ZombiesTouched"}, language.picture,
                      "--race S_001:EASY --driver late");
        EXPECT_EQ(Shown("Rival", "TextLabel"), language.rival);
        EXPECT_EQ(Shown("TrapSpeed", "TextLabel"), language.trap);
        EXPECT_EQ(Shown("Launch", "TextLabel"), language.launch);
        EXPECT_EQ(Shown("Launch", "TextNote"), language.bog) << "the late driver starts from idle too";
        EXPECT_EQ(Shown("Rival", "TextNote").rfind("+", 0), 0u) << "a loss is a margin above zero";
        EXPECT_FALSE(Shown("Shift1", "TextNote").empty()) << "the late driver's first up-shift is judged";
    }
}
