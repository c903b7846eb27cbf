// deadshift-balance: the race designers' balance table. Plays the real race scene headless on
// a hand-driven clock, as fast as the machine goes, for every stage × difficulty × player car
// × level (the same level on every parameter) × driver of the built-in race driver, spread
// over worker processes, and prints one line a race: the player's time, the opponent's time,
// who won, whether the goal time was met, how many zombies the player's car ran into, the
// gold the result dialog would pay and how many zombies the opponent ran into. Then an
// economy summary: how many races of each stage's EASY pay for each car and for each car's
// levels up to 4, 7 and 10, and the gold a player has on reaching each stage.
//
//   deadshift-balance [--jobs N] [--stages S_001,S_002] [--difficulties EASY,HARD]
//                     [--cars Vehicle_FamilyCar,...] [--levels 1,4,7,10] [--drivers perfect,good,late]
//                     [--economy-only] [--trace]
//
// --trace plays the chosen races one by one and prints every racing frame of the player's car
// (time, distance, speed, gear, RPM, power, turbo boost, clutch and tires), then the race's time
// slip as the result dialog prints it ("slip Split200<TAB>200 m<TAB>11.689", a row a line),
// before its line.
//
// Every race gets a save store of its own in a temporary folder; the player's save is never
// read or written.

#include "app/AllComponents.h"
#include "core/CO.h"
#include "core/EncryptedPrefs.h"
#include "core/TextManager.h"
#include "engine/frontend/Frontend.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "progression/RaceResult.h"
#include "progression/RaceReward.h"
#include "progression/StageInfoListManager.h"
#include "progression/TutorialManager.h"
#include "race/EnemyVehicleController.h"
#include "race/PlayerVehicleController.h"
#include "race/RaceDriver.h"
#include "race/RaceScene.h"
#include "race/RaceSceneManager.h"
#include "race/StageBuilder.h"
#include "race/ZombieController.h"
#include "screens/RaceResult/TimeSlipRows.h"
#include "vehiclephysics/Vehicle.h"
#include "vehiclephysics/components/VehicleController.h"
#include "vehicles/VehicleInfoListManager.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr float FRAME_SEC = 1.0f / 60.0f;
constexpr float RACE_LIMIT_SEC = 150.0f;        // s of game time a race may take at most
constexpr float OPPONENT_LIMIT_SEC = 60.0f;     // s more for the opponent once the player is home
constexpr int WINS_BEFORE_NEXT_STAGE = 5;       // EASY wins of a stage a player has before moving on

struct Cell {
    std::string stage;
    Difficulty difficulty = Difficulty::EASY;
    std::string car;
    int level = 1;
    std::string driver;
};

struct Outcome {
    bool finished = false;
    float playerTime = 0, opponentTime = 0;  // s; opponent 0 when it never arrived
    bool win = false, goalMet = false;
    int touched = 0;
    int gold = 0;
    int opponentTouched = 0;
};

std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ',')) if (!item.empty()) out.push_back(item);
    return out;
}

// Counts the zombies that die under a car, on each side of the road: a zombie run over is
// told by the instant-death damage, seen before its object goes at the frame's end.
class ZombieContactCounter : public engine::Component {
public:
    int touched = 0;          // by the player's car
    int opponentTouched = 0;  // by the opponent's
    void Start() override {
        for (ZombieController* z : GetWorld().FindObjectsOfType<ZombieController>())
            watched.push_back({engine::Handle<ZombieController>(z), z->GetTransform().Position().x < CO::CENTER_LINE_OF_ROAD_POS_X});
    }
    void LateUpdate() override {
        std::erase_if(watched, [this](const Watched& w) {
            ZombieController* z = w.zombie.Get();
            if (!z) return true;
            if (!z->IsDead()) return false;
            if (z->WasRunOver()) ++(w.playerSide ? touched : opponentTouched);
            return true;
        });
    }

private:
    struct Watched {
        engine::Handle<ZombieController> zombie;
        bool playerSide;
    };
    std::vector<Watched> watched;
};

// One line a frame of the player's powertrain while it races, for a designer who wants to see
// where a race loses its time (the clutch slipping, the tires spinning, the power of a boost).
void TraceFrame(FILE* to, RaceSceneManager& race) {
    PlayerVehicleController* player = race.Player();
    if (!player || player->VehicleRunningMode() != VehicleRunningMode::DURING || !player->Physics()) return;
    const vp::Vehicle* v = player->Physics()->GetVehicle();
    if (!v) return;
    std::fprintf(to, "%7.3f z %7.2f  %6.2f m/s  gear %d%s  %5.0f rpm  %6.1f kW  boost %.2f  %s%s%s\n", player->RaceTimeSec,
                 v->PositionZM(), v->SpeedMps(), v->GetTransmission().Gear(), v->GetTransmission().IsShifting() ? "*" : " ",
                 v->GetEngine().RPM(), v->GetEngine().MaxPowerKw(), v->GetEngine().Boost(),
                 v->GetClutch().IsLocked() ? "clutch in" : "clutch slips", v->IsWheelSpinning() ? "  wheels spin" : "",
                 player->IsPenaltySlipping() ? "  penalty slip" : "");
}

Outcome RunCell(const Cell& cell, const std::filesystem::path& folder, FILE* trace = nullptr) {
    Outcome out;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    const EncryptedPrefs::StoreChoice save(folder / "prefs.sqlite");  // the cell's own, until it returns

    auto players = std::make_unique<VehicleInfoListManager>(std::string(CO::FILE_PATH_PLAYER_VEHICLE_LIST));
    auto enemies = std::make_unique<VehicleInfoListManager>(std::string(CO::FILE_PATH_ENEMY_VEHICLE_LIST));
    auto stages = std::make_unique<StageInfoListManager>(std::string(CO::FILE_PATH_STAGE_LIST));
    players->LoadVehicleInfo();
    stages->LoadStageInfo();
    int carIndex = -1;
    for (std::size_t i = 0; i < players->VehicleInfoList.size(); ++i)
        if (players->VehicleInfoList[i].ID == cell.car) carIndex = static_cast<int>(i);
    if (carIndex < 0) return out;
    VehicleInfo& car = players->VehicleInfoList[static_cast<std::size_t>(carIndex)];
    car.PurchaseVehicle();
    for (VehicleParameter* p : {&car.ParameterEngine, &car.ParameterTire, &car.ParameterAttackPower, &car.ParameterAttackSpeed})
        p->Level = cell.level;
    for (VehicleParameter& gear : car.ParameterGearRaito) gear.Level = cell.level;
    players->SelectLastUseVehicle(carIndex);
    stages->LastSelectStageID = cell.stage;
    StageInfo& stage = stages->GetLastSelectStageInfo();
    if (stage.ID != cell.stage) return out;
    stage.LastSelectDifficulty = cell.difficulty;
    TutorialManager tutorial;
    tutorial.IsTutorialMode = false;

    engine::ManualClock clock;
    engine::World world(clock);
    world.MakeCurrent();
    engine::Frontend frontend(nullptr);
    world.SetFramePhases(&frontend);
    ZombieContactCounter* counter = nullptr;
    RaceSceneHooks hooks;
    hooks.records = [&] {
        RaceRecords r;
        r.playerVehicles = players.get();
        r.enemyVehicles = enemies.get();
        r.stages = stages.get();
        r.tutorial = &tutorial;
        r.changeSceneToTop = [](bool) {};
        return r;
    };
    hooks.afterBuild = [&](engine::World& w) {
        // A race scene that does not put the stage in itself gets it here, before its cars.
        if (!w.FindObjectOfType<StageBuilder>(true))
            w.CreateGameObject("StageBuilder").AddComponent<StageBuilder>().BuildSelectedStage(*stages, false);
        auto* driver = &w.CreateGameObject("RaceDriver").AddComponent<RaceDriver>();
        driver->Configure(*RaceDriver::SkillFromName(cell.driver), [&frontend](const engine::InputEvent& e) { frontend.Inject(e); });
        counter = &w.CreateGameObject("ZombieContactCounter").AddComponent<ZombieContactCounter>();
    };
    RegisterAllComponents();
    RegisterRaceScene(world.Scenes(), hooks);
    world.LoadSceneNow(CO::RACE_SCENE_NAME);

    RaceSceneManager* race = world.FindObjectOfType<RaceSceneManager>();
    float homeAt = -1.0f;
    for (float t = 0.0f; t < RACE_LIMIT_SEC && race; t += FRAME_SEC) {
        clock.Advance(FRAME_SEC);
        world.RunFrame();
        if (homeAt < 0.0f && race->ResultRecorded()) homeAt = t;
        if (trace) TraceFrame(trace, *race);
        const EnemyVehicleController* enemy = race->Enemy();
        const bool opponentHome = !enemy || enemy->VehicleRunningMode() == VehicleRunningMode::AFTER;
        if (homeAt >= 0.0f && (opponentHome || t - homeAt > OPPONENT_LIMIT_SEC)) break;
    }
    if (!race || !race->Result()) return out;
    const RaceResult& result = *race->Result();
    if (trace)
        for (const TimeSlipRow& row : TimeSlipRows(result.Slip, result.IsDoneStageClear))
            std::fprintf(trace, "slip %s\t%s\t%s%s%s\n", row.Name.c_str(), row.Label.c_str(), row.Value.c_str(),
                         row.Note.empty() ? "" : "\t", row.Note.c_str());
    out.finished = true;
    out.playerTime = result.GoalTime;
    if (const EnemyVehicleController* enemy = race->Enemy();
        enemy && enemy->VehicleRunningMode() == VehicleRunningMode::AFTER)
        out.opponentTime = enemy->RaceTimeSec;
    out.win = result.IsDoneStageClear;
    out.goalMet = result.IsDoneGoalTime();
    out.touched = counter ? counter->touched : 0;
    out.opponentTouched = counter ? counter->opponentTouched : 0;
    out.gold = RaceReward::TotalGold(result, stage, cell.difficulty);  // as the result dialog pays it, no video
    return out;
}

std::string Line(const Cell& c, const Outcome& o) {
    char buf[256];
    char opponent[16] = "   --.--";
    if (o.opponentTime > 0) std::snprintf(opponent, sizeof opponent, "%8.2f", o.opponentTime);
    std::snprintf(buf, sizeof buf, "%-6s %-7s %-20s %2d %-8s %8.2f %s  %-4s %-4s %3d %6d %4d%s", c.stage.c_str(),
                  std::string(DifficultyName(c.difficulty)).c_str(), c.car.c_str(), c.level, c.driver.c_str(), o.playerTime,
                  opponent, o.win ? "WIN" : "lose", o.goalMet ? "yes" : "no", o.touched, o.gold,
                  o.opponentTouched, o.finished ? "" : "  (did not finish)");
    return buf;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> stageIds, difficultyNames = {"EASY", "NORMAL", "HARD", "EXPERT"}, cars,
                                       drivers = {"perfect", "good", "late"};
    std::vector<int> levels = {1, 4, 7, 10};
    int jobs = 6;
    bool economyOnly = false;
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "deadshift-balance: %s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--jobs") jobs = std::max(1, std::atoi(next().c_str()));
        else if (arg == "--stages") stageIds = SplitList(next());
        else if (arg == "--difficulties") difficultyNames = SplitList(next());
        else if (arg == "--cars") cars = SplitList(next());
        else if (arg == "--drivers") drivers = SplitList(next());
        else if (arg == "--levels") {
            levels.clear();
            for (const std::string& l : SplitList(next())) levels.push_back(std::atoi(l.c_str()));
        } else if (arg == "--economy-only") economyOnly = true;
        else if (arg == "--trace") trace = true;
        else {
            std::fprintf(stderr, "usage: deadshift-balance [--jobs N] [--stages IDS] [--difficulties NAMES] [--cars IDS]\n"
                                 "                         [--levels 1,4,7,10] [--drivers perfect,good,late] [--economy-only] [--trace]\n");
            return 2;
        }
    }
    // No window and no sound: the dummy drivers, as every headless run of the game uses.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TextManager::Init(TextManager::LANGUAGE::ENGLISH);
    const VehicleInfoListManager garage{std::string(CO::FILE_PATH_PLAYER_VEHICLE_LIST)};
    const StageInfoListManager catalogue{std::string(CO::FILE_PATH_STAGE_LIST)};
    if (stageIds.empty())
        for (const StageInfo& s : catalogue.StageInfoList) stageIds.push_back(s.ID);
    if (cars.empty())
        for (const VehicleInfo& v : garage.VehicleInfoList) cars.push_back(v.ID);
    for (const std::string& d : drivers)
        if (!RaceDriver::SkillFromName(d)) {
            std::fprintf(stderr, "deadshift-balance: no driver \"%s\" (perfect, good, early, late)\n", d.c_str());
            return 2;
        }

    std::vector<Cell> cells;
    if (!economyOnly)
        for (const std::string& s : stageIds)
            for (const std::string& dn : difficultyNames)
                for (const std::string& car : cars)
                    for (int level : levels)
                        for (const std::string& driver : drivers) {
                            Cell c{s, Difficulty::EASY, car, level, driver};
                            bool known = false;
                            for (Difficulty d : ALL_DIFFICULTIES)
                                if (DifficultyName(d) == dn) c.difficulty = d, known = true;
                            if (!known) {
                                std::fprintf(stderr, "deadshift-balance: no difficulty \"%s\"\n", dn.c_str());
                                return 2;
                            }
                            cells.push_back(c);
                        }

    // A trace plays the races one after another in this process, each frame on stdout.
    if (trace) {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("deadshift-balance-" + std::to_string(::getpid()));
        for (const Cell& c : cells) {
            std::printf("# %s %s %s level %d %s\n", c.stage.c_str(), std::string(DifficultyName(c.difficulty)).c_str(),
                        c.car.c_str(), c.level, c.driver.c_str());
            const Outcome o = RunCell(c, folder, stdout);
            std::printf("%s\n", Line(c, o).c_str());
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        return 0;
    }

    // Workers: each takes every jobs-th race and writes one result line a race to its pipe.
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("deadshift-balance-" + std::to_string(::getpid()));
    std::vector<Outcome> outcomes(cells.size());
    std::vector<std::pair<pid_t, int>> workers;
    jobs = std::min<int>(jobs, std::max<std::size_t>(cells.size(), 1));
    for (int w = 0; w < jobs && !cells.empty(); ++w) {
        int fds[2];
        if (pipe(fds) != 0) return 1;
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            FILE* to = fdopen(fds[1], "w");
            for (std::size_t i = static_cast<std::size_t>(w); i < cells.size(); i += static_cast<std::size_t>(jobs)) {
                const Outcome o = RunCell(cells[i], scratch / ("worker" + std::to_string(w)));
                std::fprintf(to, "%zu %d %.4f %.4f %d %d %d %d %d\n", i, o.finished, o.playerTime, o.opponentTime, o.win,
                             o.goalMet, o.touched, o.gold, o.opponentTouched);
                std::fflush(to);
            }
            fclose(to);
            _exit(0);
        }
        close(fds[1]);
        workers.emplace_back(pid, fds[0]);
    }
    std::size_t done = 0;
    for (auto& [pid, fd] : workers) {
        FILE* from = fdopen(fd, "r");
        std::size_t i;
        int finished, win, goal, touched, gold, opponentTouched;
        float player, opponent;
        while (std::fscanf(from, "%zu %d %f %f %d %d %d %d %d", &i, &finished, &player, &opponent, &win, &goal, &touched, &gold,
                           &opponentTouched) == 9) {
            if (i < outcomes.size())
                outcomes[i] = {finished != 0, player, opponent, win != 0, goal != 0, touched, gold, opponentTouched};
            if (++done % 50 == 0) std::fprintf(stderr, "deadshift-balance: %zu of %zu races\n", done, cells.size());
        }
        fclose(from);
        int status = 0;
        waitpid(pid, &status, 0);
    }
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);

    if (!cells.empty()) {
        std::printf("%-6s %-7s %-20s %2s %-8s %8s %8s  %-4s %-4s %3s %6s %4s\n", "stage", "diff", "car", "lv", "driver",
                    "player", "opponent", "win", "goal", "hit", "gold", "ohit");
        for (std::size_t i = 0; i < cells.size(); ++i) std::printf("%s\n", Line(cells[i], outcomes[i]).c_str());
    }

    // Economy: races of each stage's EASY (won with every goal but the goal time, the common
    // good race: STAGE_CLEAR, PERFECT_SHIFT or not, no zombie) that buy each car and its levels.
    std::printf("\neconomy: races won on EASY (two stars) that pay for a car, and for its levels 1->4, 1->7, 1->10\n");
    std::printf("%-20s %7s", "car", "price");
    for (const StageInfo& s : catalogue.StageInfoList) std::printf(" %6s", s.ID.c_str());
    std::printf("\n");
    for (const VehicleInfo& v : garage.VehicleInfoList) {
        // Levels: every parameter (gears as one) from 1 up, at base price × level each step.
        auto upgrade = [&](int to) {
            long long total = 0;
            for (int l = 1; l < to; ++l) total += 5LL * v.BaseLevelUpPrice * l;
            return total;
        };
        for (const auto& [label, cost] : {std::pair<std::string, long long>{"buy", v.IsForSale ? v.Price : 0},
                                          {"lv 4", upgrade(4)}, {"lv 7", upgrade(7)}, {"lv 10", upgrade(10)}}) {
            std::printf("%-20s %7lld", (label == "buy" ? v.ID : "  " + label).c_str(), cost);
            for (const StageInfo& s : catalogue.StageInfoList) {
                const int perRace = s.GetStageClearReward(Difficulty::EASY) * 2;
                std::printf(" %6.1f", perRace > 0 ? static_cast<double>(cost) / perRace : 0.0);
            }
            std::printf("\n");
        }
    }
    // What a player has earned on reaching each stage, the yardstick for "a car the player can
    // afford by then": the gold of winning every earlier stage's EASY a few times (two stars).
    std::printf("%-20s %7s", "gold by then", "");
    long long earned = 0;
    for (const StageInfo& s : catalogue.StageInfoList) {
        std::printf(" %6lld", earned);
        earned += static_cast<long long>(WINS_BEFORE_NEXT_STAGE) * s.GetStageClearReward(Difficulty::EASY) * 2;
    }
    std::printf("\n  (%d two-star EASY wins of every earlier stage)\n", WINS_BEFORE_NEXT_STAGE);
    return 0;
}
