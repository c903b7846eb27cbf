// `deadshift --replay`: a run file of a driven race replays to "same"; every way of tampering
// with it is caught, as a replay that differs (exit 4) or a refusal that says why (exit 2),
// and the last line on standard output keeps the form the service's verifier reads.
#include "app/Replay.h"
#include "race/RaceSceneFixture.h"
#include "race/RunRecording.h"
#include "race/RunReplay.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <regex>

namespace {

using testing_support::RaceSceneFixture;

struct Answer {
    int exit = -1;
    std::string lastLine;  // the last line on standard output
    std::string err;
};

std::string ReadAll(std::FILE* f) {
    std::rewind(f);
    std::string text;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    return text;
}

Answer Replay(const std::filesystem::path& file) {
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    Answer answer;
    answer.exit = replay_command::Run(file, out, err);
    std::string text = ReadAll(out);
    while (!text.empty() && text.back() == '\n') text.pop_back();
    answer.lastLine = text.substr(text.rfind('\n') == std::string::npos ? 0 : text.rfind('\n') + 1);
    answer.err = ReadAll(err);
    std::fclose(out);
    std::fclose(err);
    return answer;
}

std::vector<std::uint8_t> Reseal(std::vector<std::uint8_t> bytes) {
    const std::uint64_t sum = runfile::Fnv1a(std::span(bytes).first(bytes.size() - 8));
    for (int i = 0; i < 8; ++i) bytes[bytes.size() - 8 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
    return bytes;
}

void Write(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class ReplayCommandTest : public RaceSceneFixture {};

TEST_F(ReplayCommandTest, AnHonestRunIsTheSameAndEveryTamperingIsCaught) {
    AddDriver(RaceDriver::Skill::PERFECT);
    StartRace();
    ASSERT_TRUE(RunUntil([&] { return race->ResultRecorded(); }, 70.0f));
    ASSERT_TRUE(world.FindObjectOfType<RunRecording>()->RecordedRun());
    const runfile::Run honest = *world.FindObjectOfType<RunRecording>()->RecordedRun();
    const std::vector<std::uint8_t> honestBytes = runfile::Serialize(honest);

    auto changed = [&](auto change) {
        runfile::Run run = honest;
        change(run);
        return runfile::Serialize(run);
    };
    std::vector<std::uint8_t> tenthStep = honestBytes;
    {
        // The first run of steps holds 1/60 s; 1/10 s there, resealed so only the bound refuses it.
        const float sixtieth = 1.0f / 60.0f, tenth = 0.1f;
        std::uint32_t from = 0, to = 0;
        std::memcpy(&from, &sixtieth, 4);
        std::memcpy(&to, &tenth, 4);
        bool found = false;
        for (std::size_t i = 0; i + 4 <= tenthStep.size() && !found; ++i)
            if (std::memcmp(&tenthStep[i], &from, 4) == 0) {
                std::memcpy(&tenthStep[i], &to, 4);
                found = true;
            }
        ASSERT_TRUE(found);
        tenthStep = Reseal(tenthStep);
    }
    // An input moved a frame earlier. The race time counts whole frames, so many such moves
    // change nothing (the car crosses the line in the same frame, every input is taken: the
    // run still replays to its claim, rightly); this is the first input whose move shows.
    std::vector<std::uint8_t> earlierShift;
    for (std::size_t i = 0; i < honest.events.size() && earlierShift.empty(); ++i) {
        if (honest.events[i].frame == 0 || (i > 0 && honest.events[i - 1].frame == honest.events[i].frame)) continue;
        runfile::Run moved = honest;
        --moved.events[i].frame;
        RunReplay replay(moved);
        std::string why;
        ASSERT_TRUE(replay.Prepare(why)) << why;
        replay.PlayToEnd();
        if (!replay.Same()) earlierShift = runfile::Serialize(moved);
    }
    world.MakeCurrent();
    ASSERT_FALSE(earlierShift.empty()) << "no input a frame earlier changes the race";
    std::vector<std::uint8_t> noise(400);
    std::mt19937 random(24);
    for (auto& b : noise) b = static_cast<std::uint8_t>(random());

    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int exit;
        const char* status;
        const char* says;  // on standard error, for a refusal
    } cases[] = {
        {"the honest run", honestBytes, replay_command::EXIT_SAME, "same", ""},
        {"claimed 1 ms faster", changed([](runfile::Run& r) { r.claimedTimeSec -= 0.001f; }), replay_command::EXIT_DIFFERS,
         "differs", ""},
        {"an input one frame earlier", earlierShift, replay_command::EXIT_DIFFERS, "differs", ""},
        {"a step of 1/10 s", tenthStep, replay_command::EXIT_REFUSED, "refused", "1/15"},
        {"the engine a level higher", changed([](runfile::Run& r) { ++r.levels[0]; }), replay_command::EXIT_DIFFERS,
         "differs", ""},
        {"another build's content", changed([](runfile::Run& r) { r.contentHash ^= 1; }), replay_command::EXIT_REFUSED,
         "refused", "another build's content"},
        {"a level no car has", changed([](runfile::Run& r) { r.levels[1] = 11; }), replay_command::EXIT_REFUSED, "refused",
         "level 11"},
        {"a stage this build lacks", changed([](runfile::Run& r) { r.stageID = "S_999"; }), replay_command::EXIT_REFUSED,
         "refused", "no stage \"S_999\""},
        {"cut short", std::vector<std::uint8_t>(honestBytes.begin(), honestBytes.end() - 5), replay_command::EXIT_REFUSED,
         "refused", "checksum"},
        {"random bytes", noise, replay_command::EXIT_REFUSED, "refused", "not a run file"},
    };
    const std::regex form(
        "replay-result status=(same|differs|refused) time=(-|\\d+\\.\\d{3}) claimed=(-|\\d+\\.\\d{3}) stage=(-|\\w+) "
        "difficulty=(-|EASY|NORMAL|HARD|EXPERT) car=(-|\\w+) goals=(-|[01]{4}) shifts=(-|\\d+/\\d+/\\d+) shot=(-|\\d+) "
        "touched=(-|\\d+)");
    testing_support::TempDir dir("replay");
    const auto entriesBefore = store.Raw().Entries();
    for (const auto& c : cases) {
        const auto file = dir / "case.run";
        Write(file, c.bytes);
        const Answer answer = Replay(file);
        EXPECT_EQ(answer.exit, c.exit) << c.name << "\n" << answer.lastLine << "\n" << answer.err;
        std::smatch m;
        ASSERT_TRUE(std::regex_match(answer.lastLine, m, form)) << c.name << ": " << answer.lastLine;
        EXPECT_EQ(m[1].str(), c.status) << c.name;
        EXPECT_NE(answer.err.find(c.says), std::string::npos) << c.name << ": " << answer.err;
        if (std::string(c.status) == "same") {
            char time[32];
            std::snprintf(time, sizeof time, "%.3f", static_cast<double>(honest.claimedTimeSec));
            EXPECT_EQ(m[2].str(), time);
            EXPECT_EQ(m[4].str(), honest.stageID);
            EXPECT_EQ(m[5].str(), "EASY");
            EXPECT_EQ(m[7].str(), "1111") << "the perfect driver meets every goal of the first stage";
        }
        if (std::string(c.status) == "refused") {
            EXPECT_EQ(m[2].str(), "-") << c.name;
        }
    }
    // The replays raced on saves of their own: the save the race was played on is as it was.
    EXPECT_EQ(store.Raw().Entries(), entriesBefore);
}

}  // namespace
