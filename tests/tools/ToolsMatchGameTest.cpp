// The tuning tools measure the game, not a copy of it: the proving ground sets every car up as
// the race does and applies a PERFECT shift's boost over the same curve, and the balance table
// pays the gold the result dialog pays for the same race.

#include "race/RaceSceneFixture.h"

#include "engine/registration/EngineComponents.h"
#include "presentation/world/WorldComponents.h"
#include "progression/RaceReward.h"
#include "screens/RaceResult/RaceResultDialogManager.h"
#include "vehiclephysics/Vehicle.h"
#include "vehiclephysics/components/VehicleController.h"
#include "vehiclephysics/registration/VehiclePhysicsComponents.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the proving ground and the balance table as separate processes and compares the figures
// they print with those the game's own code gives in this process. Text captured from a tool is
// taken apart by regular expressions or stream reads, while a car built from the catalogue or a
// race played in the fixture supplies the other side. Since only printed text crosses over, the
// tests rest on the tools' wording and rounding as well as on their arithmetic. A tool that cannot
// run yields empty output, which fails as unreadable figures, a missing shift or a row not found.
std::string RunCommand(const std::string& command) {
    std::string out;
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return out;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
    return out;
}

std::string ProvingGround(const std::string& arguments) {
    return RunCommand(std::string(DEADSHIFT_PROVING_GROUND_TOOL) + " " + arguments);
}

// "peak power 70.0 kW at 5200 RPM / peak torque 139.7 N·m at 3770 RPM (clutch 147 N·m)", as
// the proving ground prints the engine it set up.
std::string EngineFigures(const vp::Vehicle& vehicle) {
    const vp::Engine& engine = vehicle.GetEngine();
    char line[256];
    // The figures are compared as text, so the rounding must be the tool's: one decimal for power
    // and torque, none for RPM and clutch. 69.96 kW becomes "70.0".
    std::snprintf(line, sizeof line, "peak power %.1f kW at %.0f RPM / peak torque %.1f at %.0f RPM (clutch %.0f)",
                  engine.PeakPowerKw(), engine.PeakPowerRPM(), engine.PeakTorqueNm(), engine.PeakTorqueRPM(),
                  vehicle.GetClutch().SlipTorqueNm(engine.PeakTorqueNm()));
    return line;
}

// Puts the tool's numbers into the same wording as EngineFigures, so that one string comparison
// covers all five. If either line is missing the result is "unreadable", which no game line can
// equal.
std::string EngineFiguresOfTool(const std::string& output) {
    std::smatch power, torque;
    static const std::regex powerLine(R"(peak power +([0-9.]+) kW +at +([0-9]+) RPM)");
    static const std::regex torqueLine(R"(peak torque +([0-9.]+) N·m at +([0-9]+) RPM \(clutch ([0-9]+) N·m\))");
    if (!std::regex_search(output, power, powerLine) || !std::regex_search(output, torque, torqueLine)) return "unreadable";
    return "peak power " + power[1].str() + " kW at " + power[2].str() + " RPM / peak torque " + torque[1].str() + " at " +
           torque[2].str() + " RPM (clutch " + torque[3].str() + ")";
}

TEST(ToolsMatchGame, TheProvingGroundSetsUpEveryCarAsTheRaceDoes) {
    TextManager::Init(TextManager::LANGUAGE::ENGLISH);
    testing_support::ScopedSaveStore save;
    engine::RegisterEngineComponents();
    vp::RegisterVehiclePhysicsComponents();
    RegisterWorldComponents();
    engine::ManualClock clock;
    engine::World world(clock);
    for (std::string_view list : {CO::FILE_PATH_PLAYER_VEHICLE_LIST, CO::FILE_PATH_ENEMY_VEHICLE_LIST}) {
        VehicleInfoListManager catalogue{std::string(list)};
        for (VehicleInfo& row : catalogue.VehicleInfoList) {
            for (int level : {1, 10}) {
                SCOPED_TRACE(row.ID + " level " + std::to_string(level));
                // Every parameter gets the one level, as the tool has a single --level for the
                // whole car. The row is changed in place, so the second pass simply overwrites the
                // levels of the first.
                for (VehicleParameter* parameter : row.ParametersInSaveOrder()) parameter->Level = level;
                engine::GameObject* car = world.Instantiate(row.GetPathVehicleTemplate());
                ASSERT_NE(car, nullptr);
                RaceSceneManager::InitVehicleObject(row, *car, false);
                // The figures are copied into a string here because the vehicle goes away with the
                // car on the next line.
                const std::string game = EngineFigures(*car->GetComponent<vp::VehicleController>()->GetVehicle());
                world.Destroy(*car);
                // Only the engine figures printed for the set-up are read, so a run of 10 is
                // enough.
                EXPECT_EQ(EngineFiguresOfTool(ProvingGround("--vehicle " + row.ID + " --level " + std::to_string(level) +
                                                            " --distance 10")),
                          game);
            }
        }
    }
}

class ToolsMatchRace : public testing_support::RaceSceneFixture {};

TEST_F(ToolsMatchRace, TheProvingGroundEasesAPerfectShiftsBoostBackAsTheRaceDoes) {
    // The race: a PERFECT up-shift out of first gear, the engine's power followed frame by frame.
    StartRace();
    ASSERT_TRUE(RunUntil([&] { return race->Mode() == RaceMode::RACING; }, 20.0f));
    Frame();
    PlayerVehicleController* player = race->Player();
    const float catalogueKw = player->Vehicle()->GetVehicleParameter(VehicleParameterType::ENGINE).Value();
    float min = 0, max = 0;
    player->Vehicle()->GetShiftZoneRange(player->GearPos(), ShiftChangeTiming::PERFECT, min, max);
    // The middle of the PERFECT range keeps the shift clear of both edges: a range of 5000 to 5400
    // would give 5200.
    player->OnShift({1, 2, (min + max) * 0.5f, true});
    std::vector<std::pair<float, float>> game;  // s after the shift, power ÷ catalogue power
    // Each sample is taken before its frame runs, so the first one, at t = 0, shows the power
    // straight after the shift.
    for (float t = 0.0f; t < 2.5f; t += FRAME) {
        game.emplace_back(t, player->Physics()->GetVehicle()->GetEngine().MaxPowerKw() / catalogueKw);
        Frame();
    }
    // Interpolates linearly between the two samples around t, as the tool's trace times need not
    // fall on a frame. With 1.20 at 0.50 s and 1.10 at 0.60 s, t = 0.525 gives 1.20 - 0.10 * 0.025
    // / 0.10 = 1.175. Past the last sample the last ratio holds.
    auto gameRatioAt = [&](float t) {
        for (std::size_t i = 1; i < game.size(); ++i)
            if (game[i].first >= t) {
                const auto [t0, r0] = game[i - 1];
                const auto [t1, r1] = game[i];
                return r0 + (r1 - r0) * (t - t0) / (t1 - t0);
            }
        return game.back().second;
    };

    // The tool: the same car with a boost after every up-shift, its trace read after the first.
    const std::string car = player->Vehicle()->ID;
    const std::string output = ProvingGround("--vehicle " + car + " --level 1 --perfect --trace --distance 300");
    std::smatch shift;
    ASSERT_TRUE(std::regex_search(output, shift, std::regex(R"(1 -> 2 at +([0-9.]+) s)"))) << output;
    const float shiftAt = std::stof(shift[1].str());
    std::istringstream lines(output);
    std::string line;
    int compared = 0;
    static const std::regex traceLine(R"(^t +([0-9.]+) .* power +([0-9.]+) kW)");
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, traceLine)) continue;
        // Moves the tool's clock to the shift, where the game's samples start: a line at 4.30 s
        // after a shift at 3.10 s is compared at 1.20 s.
        const float since = std::stof(m[1].str()) - shiftAt;
        // Lines before the shift come out negative and are dropped here. The upper bound stays
        // inside the 2.5 s recorded from the game.
        if (since < 0.05f || since > 2.2f) continue;
        SCOPED_TRACE(line);
        // Both sides are divided by the same catalogue power, so the tolerance is a share of it:
        // 1.4 kW for a 70 kW engine.
        EXPECT_NEAR(std::stof(m[2].str()) / catalogueKw, gameRatioAt(since), 0.02f);
        ++compared;
    }
    // Without this count a trace that matched no line would pass. Tenths of a second between 0.05
    // and 2.2 give about 21 lines, so a few may be missing.
    EXPECT_GE(compared, 15) << "the boost's two seconds, every tenth of a second";
}

TEST_F(ToolsMatchRace, TheBalanceTablePaysWhatTheResultDialogPaysForTheSameRace) {
    // The first race with perfect shifts, played here through the race scene...
    stages->LastSelectStageID = "S_001";
    Stage().LastSelectDifficulty = Difficulty::EASY;
    players->SelectLastUseVehicle(0);
    AddDriver(RaceDriver::Skill::PERFECT);
    StartRace();
    ASSERT_TRUE(RunUntil([&] { return race->ResultRecorded(); }, 90.0f));
    const RaceResult result = *race->Result();
    const int dialogGold = RaceResultDialogManager::GetTotalRewardGold(result, Stage(), Difficulty::EASY);

    // ...and by the balance table.
    const std::string car = players->GetLastUseVehicleInfo().ID;
    // The arguments repeat the race above; the times can agree only if the player's car stands at
    // level 1 as well.
    const std::string table = RunCommand(std::string(DEADSHIFT_BALANCE_TOOL) + " --stages S_001 --difficulties EASY --cars " +
                                  car + " --levels 1 --drivers perfect --jobs 1");
    std::istringstream lines(table);
    std::string line;
    bool found = false;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string stage, difficulty, id, level, driver, opponent, win, goal;
        float time = 0;
        int hit = 0, gold = 0;
        // A row counts only if all eleven fields can be read. A heading fails at the latest where
        // a number is expected for the time, and is skipped.
        if (!(in >> stage >> difficulty >> id >> level >> driver >> time >> opponent >> win >> goal >> hit >> gold)) continue;
        if (stage != "S_001") continue;
        found = true;
        EXPECT_NEAR(time, result.GoalTime, 0.01f) << "the same race";
        EXPECT_EQ(win == "WIN", result.IsDoneStageClear);
        EXPECT_EQ(gold, dialogGold);
    }
    // The checks in the loop run only for a matching row, so a table without one must fail here.
    EXPECT_TRUE(found) << table;
}

}  // namespace
