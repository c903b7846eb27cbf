#pragma once
// A run: what a race needs to be played again exactly. The build's content identity (a hash
// of the catalogues, stage layouts and the race code's version), the stage, difficulty, car
// and its five levels, the seed of engine::GameRandom, every frame's time step and every
// input event with the frame it came in, plus the race time the run claims. A replay of the
// run through the race scene on the same build gives that time bit for bit.
//
// On disk (little-endian, version 2):
//   "DSRUN" version:u8 contentHash:u64 stage:str difficulty:u8 car:str levels:5×u8 seed:u32
//   claimedTimeBits:u32 frameCount:varint
//   paletteSize:varint { stepBits:u32 }…    (steps of more than one run, most used first)
//   { code:varint [stepBits:u32] [more:varint] }… until frameCount frames, one per run of a step:
//     code 0 or 1: the step's bits follow; 2 + index × 2 or 3 + index × 2: the palette's step;
//     an odd code is a run of more + 2 frames, an even one a single frame
//   eventCount:varint  { frameDelta:varint kind:u8 }…          (frames ascending)
//   checksum:u64 (FNV-1a of everything before it)
// str is length:u8 then that many bytes of [A-Za-z0-9_]. A 30 s race at 60 frames a second
// with a steady step is well under a hundred bytes; a window's uneven frames on the step grid
// (STEP_TICKS_PER_SEC) cost about a byte a frame, under two kilobytes for 30 s; five bytes a frame at worst.
// Version 1 (still read) kept the steps as { frames:varint stepBits:u32 }… after a
// stepRunCount:varint, five bytes for every change of step.
//
// A run file comes from outside (a download, a player's folder): Parse refuses anything
// malformed with a sentence saying what, and never makes a half run.

#include "engine/util/Result.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace runfile {

inline constexpr std::uint8_t VERSION = 2;
// The grid a windowed game's frames are rounded to (World::SetFrameGrid): fine enough that
// nothing on screen shows it (130 µs), coarse enough that a device's jittering frames take a
// few dozen steps between them. 1/60, 1/30 and both bounds lie on it.
inline constexpr double STEP_TICKS_PER_SEC = 7680.0;
// A frame's step is bounded so a run can neither buy precision nor skip physics.
inline constexpr float MIN_STEP_SEC = 1.0f / 240.0f;
inline constexpr float MAX_STEP_SEC = 1.0f / 15.0f;
// Ten minutes at the shortest step: far beyond any race, small enough to hold.
inline constexpr std::uint32_t MAX_FRAMES = 10 * 60 * 240;
inline constexpr std::uint32_t MAX_EVENTS = 100000;
inline constexpr std::size_t MAX_FILE_BYTES = 2 * 1024 * 1024;
inline constexpr std::size_t LEVEL_COUNT = 5;
inline constexpr int MAX_LEVEL = 99;

// The inputs that reach the race: the three held controls as press and release, a fire
// tap, and the pause dialog opening and closing.
enum class EventKind : std::uint8_t {
    THROTTLE_PRESS = 1,
    THROTTLE_RELEASE,
    SHIFT_UP_PRESS,
    SHIFT_UP_RELEASE,
    SHIFT_DOWN_PRESS,
    SHIFT_DOWN_RELEASE,
    FIRE,
    PAUSE,
    RESUME,
};
inline constexpr std::uint8_t LAST_EVENT_KIND = static_cast<std::uint8_t>(EventKind::RESUME);
std::string_view EventKindName(EventKind kind);

struct Event {
    std::uint32_t frame = 0;  // the frame (0 = the race scene's first) the input arrived in
    EventKind kind = EventKind::FIRE;
    bool operator==(const Event&) const = default;
};

struct Run {
    std::uint64_t contentHash = 0;
    std::string stageID;
    std::uint8_t difficulty = 0;  // Difficulty's value: EASY 0 … EXPERT 3
    std::string vehicleID;
    std::array<std::uint8_t, LEVEL_COUNT> levels{};  // the car's five upgrade levels
    std::uint32_t seed = 0;
    float claimedTimeSec = 0.0f;      // the race time the run finished with
    std::vector<float> steps;         // one per frame
    std::vector<Event> events;        // frames ascending
    bool operator==(const Run&) const = default;
};

// FNV-1a, 64 bits: the checksum, and the content identity's running hash.
std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes, std::uint64_t hash = 0xcbf29ce484222325ull);
std::uint64_t Fnv1a(std::string_view text, std::uint64_t hash = 0xcbf29ce484222325ull);

// The race's rules as code: raised whenever a change to the race can change a run's outcome,
// so runs of the old race are refused rather than replayed to another time.
inline constexpr std::uint32_t RACE_CODE_VERSION = 1;
// The resource folders whose files decide a race: the car and stage catalogues, the stages'
// scenery and zombie layouts, the cars', zombies' and shots' templates.
inline constexpr std::array<std::string_view, 6> CONTENT_FOLDERS = {"Texts/Vehicles", "Texts/Stages", "Prefabs/Stages",
                                                                   "Prefabs/Vehicles", "Prefabs/Zombies", "Prefabs/Effects"};
// The build's content identity: FNV-1a over RACE_CODE_VERSION and, in path order, every file
// of CONTENT_FOLDERS under the resource root (its path and its bytes). A missing folder
// counts as empty.
std::uint64_t ContentIdentity(const std::filesystem::path& resourceRoot);

// What makes a run well formed, written or read: a sentence naming the first fault, or
// empty when there is none.
std::string Fault(const Run& run);

// The file's bytes. Throws std::invalid_argument (naming the fault) for a run that is not
// well formed: the recorder never writes one.
std::vector<std::uint8_t> Serialize(const Run& run);
engine::Result<Run> Parse(std::span<const std::uint8_t> bytes);

// Reads a run file (refusing one over MAX_FILE_BYTES before reading it whole).
engine::Result<Run> Load(const std::filesystem::path& file);
// Writes it atomically: a temporary file beside it, flushed, then renamed over, so a
// crash or a full disk leaves the old file or the new one, never half of one. Empty on
// success, else why not.
std::string Save(const std::filesystem::path& file, const Run& run);

// The player's best run of a stage at a difficulty, in the folder "runs" beside the save
// store file.
std::filesystem::path BestRunPath(const std::filesystem::path& saveStoreFile, std::string_view stageID,
                                  std::string_view difficultyName);

}  // namespace runfile
