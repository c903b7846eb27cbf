// A race's run file: what is written reads back the same bit for bit, a 30 s race is small,
// the file is refused whole for every kind of damage, the recorder writes down inputs at
// the frames they came in, and saving never leaves half a file.
#include "race/RunFile.h"
#include "race/RunRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

namespace {

using runfile::Event;
using runfile::EventKind;


// A 30 s race at 60 frames a second with a few slow frames, taps and a pause.
runfile::Run ThirtySecondRun() {
    runfile::Run run;
    run.contentHash = 0x1234'5678'9abc'def0ull;
    run.stageID = "S_003";
    run.difficulty = 2;
    run.vehicleID = "Vehicle_FamilyCar";
    run.levels = {3, 1, 4, 1, 5};
    run.seed = 20240101;
    run.claimedTimeSec = 21.0333f;
    run.steps.assign(1800, 1.0f / 60.0f);
    for (int i = 400; i < 420; ++i) run.steps[i] = 1.0f / 30.0f;
    run.events = {{0, EventKind::THROTTLE_PRESS}, {120, EventKind::SHIFT_UP_PRESS}, {121, EventKind::SHIFT_UP_RELEASE},
                  {300, EventKind::FIRE},          {300, EventKind::FIRE},           {500, EventKind::PAUSE},
                  {501, EventKind::RESUME},        {900, EventKind::SHIFT_DOWN_PRESS}, {902, EventKind::SHIFT_DOWN_RELEASE}};
    for (std::uint32_t f = 1000; f < 1700; f += 37) run.events.push_back({f, EventKind::FIRE});
    return run;
}

TEST(RunFile, ReadsBackBitForBitAndStaysSmall) {
    const runfile::Run run = ThirtySecondRun();
    const std::vector<std::uint8_t> bytes = runfile::Serialize(run);
    auto back = runfile::Parse(bytes);
    ASSERT_TRUE(back) << back.Error();
    EXPECT_EQ(back.Value(), run);
    EXPECT_LT(bytes.size(), 200u);

    // Every frame's step different (a phone's uneven frames) still stays a few kilobytes.
    runfile::Run uneven = run;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> step(runfile::MIN_STEP_SEC, runfile::MAX_STEP_SEC);
    for (float& s : uneven.steps) s = step(random);
    const auto unevenBytes = runfile::Serialize(uneven);
    EXPECT_LT(unevenBytes.size(), 10u * 1024u);
    auto unevenBack = runfile::Parse(unevenBytes);
    ASSERT_TRUE(unevenBack) << unevenBack.Error();
    EXPECT_EQ(unevenBack.Value(), uneven);
}

// A window's frames: the device clock jitters around 1/60 s, the world rounds each frame to
// whole 1/7680 s ticks; now and then a slow frame or a catch-up one.
std::vector<float> WindowSteps(std::size_t frames, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> ticks(128.0, 10.0);
    std::vector<float> steps;
    for (std::size_t i = 0; i < frames; ++i) {
        double t = std::round(ticks(random));
        if (i % 97 == 50) t = 256 + static_cast<double>(random() % 40);
        if (i % 131 == 70) t = 32;
        t = std::clamp(t, 32.0, 512.0);
        steps.push_back(static_cast<float>(t / runfile::STEP_TICKS_PER_SEC));
    }
    return steps;
}

TEST(RunFile, AWindowsJitteringThirtySecondsStayAFewKilobytes) {
    runfile::Run run = ThirtySecondRun();
    run.steps = WindowSteps(1800, 3);
    const auto bytes = runfile::Serialize(run);
    EXPECT_LT(bytes.size(), 2500u) << "about a byte a frame";
    auto back = runfile::Parse(bytes);
    ASSERT_TRUE(back) << back.Error();
    EXPECT_EQ(back.Value(), run) << "every step bit for bit";

    // Off the grid too (a test's clock, an old device): every frame distinct still reads back.
    std::mt19937 random(5);
    std::uniform_real_distribution<float> any(runfile::MIN_STEP_SEC, runfile::MAX_STEP_SEC);
    for (std::size_t i = 0; i < run.steps.size(); i += 3) run.steps[i] = any(random);
    auto mixed = runfile::Parse(runfile::Serialize(run));
    ASSERT_TRUE(mixed) << mixed.Error();
    EXPECT_EQ(mixed.Value(), run);
}

// The first format kept every change of step as a run of its own; runs saved by earlier
// builds (and those a service keeps) still read.
TEST(RunFile, AFirstVersionFileStillReads) {
    const runfile::Run run = ThirtySecondRun();
    std::vector<std::uint8_t> b;
    auto u8 = [&](std::uint32_t v) { b.push_back(static_cast<std::uint8_t>(v)); };
    auto le = [&](std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) u8(static_cast<std::uint32_t>((v >> (8 * i)) & 0xff));
    };
    auto varint = [&](std::uint32_t v) {
        for (; v >= 0x80; v >>= 7) u8((v & 0x7f) | 0x80);
        u8(v);
    };
    auto str = [&](const std::string& s) {
        u8(static_cast<std::uint32_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
    };
    for (char c : std::string_view("DSRUN")) u8(static_cast<std::uint8_t>(c));
    u8(1);
    le(run.contentHash, 8);
    str(run.stageID);
    u8(run.difficulty);
    str(run.vehicleID);
    for (auto level : run.levels) u8(level);
    le(run.seed, 4);
    le(std::bit_cast<std::uint32_t>(run.claimedTimeSec), 4);
    varint(1800);
    const float sixtieth = 1.0f / 60.0f, thirtieth = 1.0f / 30.0f;
    varint(3);
    varint(400), le(std::bit_cast<std::uint32_t>(sixtieth), 4);
    varint(20), le(std::bit_cast<std::uint32_t>(thirtieth), 4);
    const std::size_t lastRun = b.size();
    varint(1380), le(std::bit_cast<std::uint32_t>(sixtieth), 4);
    varint(static_cast<std::uint32_t>(run.events.size()));
    std::uint32_t last = 0;
    for (const Event& e : run.events) {
        varint(e.frame - last);
        u8(static_cast<std::uint8_t>(e.kind));
        last = e.frame;
    }
    le(runfile::Fnv1a(b), 8);
    auto back = runfile::Parse(b);
    ASSERT_TRUE(back) << back.Error();
    EXPECT_EQ(back.Value(), run);

    // Its step runs are still checked: one frame too many is refused.
    ASSERT_EQ(b[lastRun], 0xe4);
    b[lastRun] = 0xe5;  // the last run: 1380 → 1381 frames
    const std::uint64_t sum = runfile::Fnv1a(std::span(b).first(b.size() - 8));
    for (int i = 0; i < 8; ++i) b[b.size() - 8 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
    auto tooMany = runfile::Parse(b);
    ASSERT_FALSE(tooMany);
    EXPECT_NE(tooMany.Error().find("do not add up"), std::string::npos) << tooMany.Error();
}

TEST(RunFile, RefusesEveryDamagedOrMalformedFile) {
    const std::vector<std::uint8_t> good = runfile::Serialize(ThirtySecondRun());
    // The writer refuses to make a malformed run in the first place.
    auto forged = [](std::function<void(runfile::Run&)> change) {
        runfile::Run run = ThirtySecondRun();
        change(run);
        try {
            return runfile::Serialize(run);
        } catch (const std::invalid_argument&) {
            return std::vector<std::uint8_t>{};
        }
    };
    EXPECT_TRUE(forged([](runfile::Run& r) { r.steps[10] = 0.1f; }).empty()) << "the writer refuses a 1/10 s step";
    EXPECT_TRUE(forged([](runfile::Run& r) { r.steps[10] = 1.0f / 480.0f; }).empty()) << "the writer refuses a 1/480 s step";
    EXPECT_TRUE(forged([](runfile::Run& r) { r.levels[0] = 0; }).empty());
    EXPECT_TRUE(forged([](runfile::Run& r) { r.stageID = "../x"; }).empty());
    EXPECT_TRUE(forged([](runfile::Run& r) { r.events.push_back({5000, EventKind::FIRE}); }).empty());

    // Rewrites a byte and mends the checksum, as a forger would.
    auto reseal = [](std::vector<std::uint8_t> bytes) {
        const std::uint64_t sum = runfile::Fnv1a(std::span(bytes).first(bytes.size() - 8));
        for (int i = 0; i < 8; ++i) bytes[bytes.size() - 8 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
        return bytes;
    };
    // The first step run's bits sit after the header; find 1/60 s and make it 1/10 s.
    std::vector<std::uint8_t> tenthStep = good;
    {
        const float sixtieth = 1.0f / 60.0f, tenth = 0.1f;
        std::uint32_t from, to;
        std::memcpy(&from, &sixtieth, 4);
        std::memcpy(&to, &tenth, 4);
        for (std::size_t i = 0; i + 4 <= tenthStep.size(); ++i)
            if (std::memcmp(&tenthStep[i], &from, 4) == 0) {
                std::memcpy(&tenthStep[i], &to, 4);
                break;
            }
        tenthStep = reseal(tenthStep);
    }
    std::vector<std::uint8_t> version3 = reseal([&] { auto b = good; b[5] = 3; return b; }());
    std::vector<std::uint8_t> extra = good;
    extra.insert(extra.end() - 8, 0);
    extra = reseal(extra);
    std::vector<std::uint8_t> flipped = good;
    flipped[20] ^= 0x01;
    std::vector<std::uint8_t> noise(600);
    std::mt19937 random(11);
    for (auto& b : noise) b = static_cast<std::uint8_t>(random());

    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"empty", {}, "not a run file"},
        {"random bytes", noise, "not a run file"},
        {"random bytes behind the magic", [&] { auto b = noise; std::memcpy(b.data(), "DSRUN\x01", 6); return b; }(),
         "checksum"},
        {"truncated by one byte", std::vector<std::uint8_t>(good.begin(), good.end() - 1), "checksum"},
        {"truncated to half", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2), "checksum"},
        {"one bit flipped", flipped, "checksum"},
        {"a 1/10 s step, resealed", tenthStep, "outside 1/240 to 1/15 s"},
        {"a later version", version3, "version 3"},
        {"a byte after the inputs, resealed", extra, "malformed"},
    };
    for (const auto& c : cases) {
        auto run = runfile::Parse(c.bytes);
        ASSERT_FALSE(run) << c.name;
        EXPECT_NE(run.Error().find(c.says), std::string::npos) << c.name << ": " << run.Error();
    }
    // Every cut of the file is refused, none crashes.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_FALSE(runfile::Parse(std::span(good).first(n))) << "cut at " << n;
}

TEST(RunRecorder, WritesDownInputsAtTheirFramesAndHeldControlsOnlyWhenTheyChange) {
    RunRecorder recorder;
    runfile::Run header = ThirtySecondRun();
    recorder.Begin(header);
    recorder.Report(EventKind::PAUSE);  // before the first frame: frame 0
    for (int frame = 0; frame < 10; ++frame) {
        recorder.BeginFrame(1.0f / 60.0f);
        recorder.ReportHeld(EventKind::THROTTLE_PRESS, frame >= 2);
        recorder.ReportHeld(EventKind::SHIFT_UP_PRESS, frame == 5 || frame == 6);
        if (frame == 7) recorder.Report(EventKind::FIRE);
    }
    auto run = recorder.Finish(1.5f);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->steps.size(), 10u);
    EXPECT_EQ(run->claimedTimeSec, 1.5f);
    EXPECT_EQ(run->stageID, header.stageID);
    const std::vector<Event> expected = {{0, EventKind::PAUSE},
                                         {2, EventKind::THROTTLE_PRESS},
                                         {5, EventKind::SHIFT_UP_PRESS},
                                         {7, EventKind::SHIFT_UP_RELEASE},
                                         {7, EventKind::FIRE}};
    EXPECT_EQ(run->events, expected);
    EXPECT_TRUE(runfile::Fault(*run).empty());

    // A frame outside the bounds (a hitch of a second) ends the recording: no run at all
    // rather than one every replay refuses.
    recorder.Begin(header);
    recorder.BeginFrame(1.0f / 60.0f);
    recorder.BeginFrame(1.0f);
    EXPECT_FALSE(recorder.Finish(1.0f));
}

TEST(RunFile, SavesAtomicallyBesideTheSaveStore) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "runfile-save";
    std::filesystem::remove_all(dir);
    const auto file = runfile::BestRunPath(dir / "prefs.sqlite", "S_003", "HARD");
    EXPECT_EQ(file, dir / "runs" / "S_003_HARD.run");
    EXPECT_THROW(runfile::BestRunPath(dir / "prefs.sqlite", "../../etc", "HARD"), std::invalid_argument);

    runfile::Run run = ThirtySecondRun();
    ASSERT_EQ(runfile::Save(file, run), "");
    run.claimedTimeSec = 20.5f;
    ASSERT_EQ(runfile::Save(file, run), "");  // a new best over the old
    auto back = runfile::Load(file);
    ASSERT_TRUE(back) << back.Error();
    EXPECT_EQ(back.Value(), run);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(file.parent_path())) ++entries;
    EXPECT_EQ(entries, 1u);

    // A folder where the file should go: the old file is not there to lose, the error says so.
    const auto blocked = dir / "runs" / "S_004_HARD.run";
    std::filesystem::create_directories(blocked / "inside");
    EXPECT_NE(runfile::Save(blocked, run), "");
    EXPECT_FALSE(std::filesystem::exists(blocked.string() + ".tmp"));

    auto missing = runfile::Load(dir / "none.run");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().find("cannot read"), std::string::npos);
}

TEST(RunFile, TheContentIdentityFollowsEveryFileThatDecidesARaceAndNothingElse) {
    const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "runfile-content";
    std::filesystem::remove_all(root);
    auto write = [&](const std::string& name, const std::string& text) {
        std::filesystem::create_directories((root / name).parent_path());
        std::ofstream(root / name, std::ios::binary) << text;
    };
    write("Texts/Vehicles/vehicle_p.bytes", "cars");
    write("Texts/Stages/stage_list.bytes", "stages");
    write("Prefabs/Zombies/S_001_EASY.json", "{}");
    write("Texts/Languages/en.txt", "words");
    const std::uint64_t shipped = runfile::ContentIdentity(root);
    EXPECT_EQ(runfile::ContentIdentity(root), shipped);

    write("Texts/Languages/en.txt", "other words");  // the texts do not race
    EXPECT_EQ(runfile::ContentIdentity(root), shipped);
    const struct {
        const char* name;
        std::function<void()> change;
    } changes[] = {
        {"a car's catalogue byte", [&] { write("Texts/Vehicles/vehicle_p.bytes", "carz"); }},
        {"a new zombie layout", [&] { write("Prefabs/Zombies/S_001_HARD.json", "{}"); }},
        {"a layout renamed", [&] {
             std::filesystem::rename(root / "Prefabs/Zombies/S_001_EASY.json", root / "Prefabs/Zombies/S_002_EASY.json");
         }},
        {"bytes moved between two files", [&] {
             write("Texts/Stages/stage_list.bytes", "stage");
             write("Texts/Vehicles/vehicle_p.bytes", "carss");
         }},
    };
    std::uint64_t before = shipped;
    for (const auto& c : changes) {
        c.change();
        const std::uint64_t after = runfile::ContentIdentity(root);
        EXPECT_NE(after, before) << c.name;
        before = after;
    }
}

}  // namespace
