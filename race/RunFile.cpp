/*
 * Turns a recorded race into a compact, checksummed byte string and back, and keeps such files on
 * disk. Save passes a run through Serialize, and Load passes a file's bytes through Parse; both
 * ends apply the same rules in Fault, so what one accepts the other can read. Writer and Reader
 * mirror each other's number formats, so a change to one needs the same change in the other.
 * ContentIdentity makes the hash that ties a run to the game data it was driven on.
 */
#include "race/RunFile.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <unordered_map>

namespace runfile {

namespace {

constexpr std::string_view MAGIC = "DSRUN";
constexpr std::size_t MAX_ID_LENGTH = 32;

// Ranges are spelled out so that the locale has no say. Dots and slashes fail, which lets
// BestRunPath put a name into a file path, and the length limit keeps the size within Str's single
// length byte.
bool IsIdentifier(std::string_view id) {
    if (id.empty() || id.size() > MAX_ID_LENGTH) return false;
    for (char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

bool StepInBounds(float step) { return std::isfinite(step) && step >= MIN_STEP_SEC && step <= MAX_STEP_SEC; }

// Builds numbers by shifting, so the bytes come out lowest first whatever the machine's own byte
// order.
class Writer {
public:
    void U8(std::uint8_t v) { bytes.push_back(v); }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // Seven bits go into a byte, lowest first, and the top bit says that more follow. For 300 the
    // low seven bits are 0x2C, written as 0xAC, and the remaining 2 ends the number: AC 02.
    void Varint(std::uint32_t v) {
        while (v >= 0x80) {
            bytes.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    // The length is cut to one byte without a check here; Serialize has already had Fault refuse
    // names over MAX_ID_LENGTH.
    void Str(std::string_view s) {
        U8(static_cast<std::uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    std::vector<std::uint8_t> bytes;
};

// Reads the body; the first shortfall or bad value stops it with a reason.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> b) : bytes(b) {}

    bool Need(std::size_t n, const char* what) {
        // at never passes the end, so the subtraction cannot wrap, whereas at + n could for a huge
        // n.
        if (bytes.size() - at >= n) return true;
        Fail(std::string("the file ends inside the ") + what);
        return false;
    }
    std::uint8_t U8(const char* what) {
        if (!Need(1, what)) return 0;
        return bytes[at++];
    }
    std::uint32_t U32(const char* what) {
        // A short read gives 0 and does not move the position, so callers must look at Ok before
        // they trust a value.
        if (!Need(4, what)) return 0;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes[at++]) << (8 * i);
        return v;
    }
    std::uint64_t U64(const char* what) {
        if (!Need(8, what)) return 0;
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(bytes[at++]) << (8 * i);
        return v;
    }
    std::uint32_t Varint(const char* what) {
        // Five groups of seven make 35 bits, so the sum is kept in 64 bits to notice an overflow.
        // FF FF FF FF 0F is the largest value accepted; with 10 as the last byte it exceeds 32
        // bits and is refused, as is a fifth byte that still asks for more.
        std::uint64_t v = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (!Need(1, what)) return 0;
            const std::uint8_t b = bytes[at++];
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) {
                if (v > 0xffffffffull) break;
                return static_cast<std::uint32_t>(v);
            }
        }
        Fail(std::string("the ") + what + " is not a number");
        return 0;
    }
    std::string Str(const char* what) {
        const std::uint8_t n = U8(what);
        // If the length itself could not be read, n is 0 and this passes, giving an empty string
        // with the earlier error still set.
        if (!Need(n, what)) return {};
        std::string s(reinterpret_cast<const char*>(bytes.data() + at), n);
        at += n;
        return s;
    }
    void Fail(std::string reason) {
        // The first reason is kept, since later ones are often just its consequences. Reading is
        // not blocked after a failure, which is why the loops in Parse test Ok on every turn.
        if (error.empty()) error = std::move(reason);
    }
    bool Ok() const { return error.empty(); }
    std::size_t At() const { return at; }

    std::string error;

private:
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

}  // namespace

std::string_view EventKindName(EventKind kind) {
    switch (kind) {
        case EventKind::THROTTLE_PRESS: return "throttle press";
        case EventKind::THROTTLE_RELEASE: return "throttle release";
        case EventKind::SHIFT_UP_PRESS: return "shift-up press";
        case EventKind::SHIFT_UP_RELEASE: return "shift-up release";
        case EventKind::SHIFT_DOWN_PRESS: return "shift-down press";
        case EventKind::SHIFT_DOWN_RELEASE: return "shift-down release";
        case EventKind::FIRE: return "fire";
        case EventKind::PAUSE: return "pause";
        case EventKind::RESUME: return "resume";
    }
    // Reached by a value outside the enum, which a cast from a raw byte can produce.
    return "unknown";
}

// Passing an earlier result as hash carries on from it, so hashing two pieces in turn equals
// hashing them joined. Callers that need the boundary to count must hash a separator themselves.
std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes, std::uint64_t hash) {
    for (std::uint8_t b : bytes) {
        hash ^= b;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::uint64_t Fnv1a(std::string_view text, std::uint64_t hash) {
    return Fnv1a(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), hash);
}

std::uint64_t ContentIdentity(const std::filesystem::path& resourceRoot) {
    std::uint8_t version[4];
    // The version is split into bytes by shifts so that the identity is the same on machines of
    // either byte order.
    for (int i = 0; i < 4; ++i) version[i] = static_cast<std::uint8_t>(RACE_CODE_VERSION >> (8 * i));
    std::uint64_t hash = Fnv1a(std::span<const std::uint8_t>(version, 4));
    std::vector<std::string> files;
    for (std::string_view folder : CONTENT_FOLDERS) {
        std::error_code ec;
        const std::filesystem::path dir = resourceRoot / folder;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec)) files.push_back(std::filesystem::relative(it->path(), resourceRoot, ec).generic_string());
    }
    // Directory iteration has no fixed order, so without the sort the same files could give
    // different hashes. The names are relative and use forward slashes, which keeps the install
    // folder and the platform's separator out of the hash.
    std::sort(files.begin(), files.end());
    std::vector<char> buffer;
    for (const std::string& name : files) {
        hash = Fnv1a(name, hash);
        // The zero byte marks where the name ends, so name "ab" with content "c" differs from name
        // "a" with content "bc". The explicit length of 1 is needed because a view built from the
        // bare literal would be empty.
        hash = Fnv1a(std::string_view("\0", 1), hash);
        std::ifstream in(resourceRoot / name, std::ios::binary);
        buffer.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        hash = Fnv1a(std::string_view(buffer.data(), buffer.size()), hash);
        hash = Fnv1a(std::to_string(buffer.size()), hash);
    }
    return hash;
}

// The checks run in a set order: the step count is settled before the inputs, whose frames are
// compared with it. Serialize and Parse both rely on this, so a new rule here also refuses files
// already written that break it.
std::string Fault(const Run& run) {
    if (!IsIdentifier(run.stageID)) return "the stage \"" + run.stageID + "\" is not a stage name";
    if (run.difficulty > 3) return "the difficulty " + std::to_string(run.difficulty) + " is not one of the four";
    if (!IsIdentifier(run.vehicleID)) return "the car \"" + run.vehicleID + "\" is not a car name";
    for (std::size_t i = 0; i < LEVEL_COUNT; ++i)
        if (run.levels[i] < 1 || run.levels[i] > MAX_LEVEL)
            return "the car's level " + std::to_string(i + 1) + " is " + std::to_string(run.levels[i]) + ", not 1 to " +
                   std::to_string(MAX_LEVEL);
    if (!std::isfinite(run.claimedTimeSec) || run.claimedTimeSec < 0.0f) return "the claimed race time is not a time";
    if (run.steps.empty()) return "the run has no frames";
    if (run.steps.size() > MAX_FRAMES) return "the run is longer than " + std::to_string(MAX_FRAMES) + " frames";
    for (std::size_t i = 0; i < run.steps.size(); ++i)
        if (!StepInBounds(run.steps[i]))
            return "frame " + std::to_string(i) + "'s step of " + std::to_string(run.steps[i]) +
                   " s is outside 1/240 to 1/15 s";
    if (run.events.size() > MAX_EVENTS) return "the run has more than " + std::to_string(MAX_EVENTS) + " inputs";
    // Equal frames are allowed, so several inputs can share a frame. Refusing a smaller one keeps
    // the differences that Serialize writes from going below zero.
    std::uint32_t last = 0;
    for (const Event& e : run.events) {
        const auto kind = static_cast<std::uint8_t>(e.kind);
        if (kind < 1 || kind > LAST_EVENT_KIND) return "an input of unknown kind " + std::to_string(kind);
        if (e.frame < last) return "the inputs are not in frame order";
        if (e.frame >= run.steps.size())
            return "an input at frame " + std::to_string(e.frame) + " comes after the last frame";
        last = e.frame;
    }
    return {};
}

std::vector<std::uint8_t> Serialize(const Run& run) {
    // Checking first is what makes the narrowing casts below lossless: names, frame counts and
    // input counts are all within their limits from here on.
    if (const std::string fault = Fault(run); !fault.empty()) throw std::invalid_argument("run file: " + fault);
    Writer w;
    for (char c : MAGIC) w.U8(static_cast<std::uint8_t>(c));
    w.U8(VERSION);
    w.U64(run.contentHash);
    w.Str(run.stageID);
    w.U8(run.difficulty);
    w.Str(run.vehicleID);
    for (std::uint8_t level : run.levels) w.U8(level);
    w.U32(run.seed);
    // The float's bits are stored, not a decimal text, so the claimed time comes back exactly as
    // it was.
    w.U32(std::bit_cast<std::uint32_t>(run.claimedTimeSec));
    w.Varint(static_cast<std::uint32_t>(run.steps.size()));
    // Steps as runs of the same bits. A step that comes back (a window's frames on the step
    // grid take a handful of values) sits in a palette, the most used first, and each run of
    // it costs about a byte; a step of a single run is written in place.
    struct StepRun {
        std::uint32_t bits;
        std::uint32_t frames;
    };
    std::vector<StepRun> stepRuns;
    for (float step : run.steps) {
        // Steps are compared by their bits, so two are merged only when a replay would get the
        // identical value.
        const auto bits = std::bit_cast<std::uint32_t>(step);
        if (!stepRuns.empty() && stepRuns.back().bits == bits)
            ++stepRuns.back().frames;
        else
            stepRuns.push_back({bits, 1});
    }
    std::unordered_map<std::uint32_t, std::uint32_t> runsOf;
    std::vector<std::uint32_t> palette;  // in order of first use, then most used first
    // A step enters the palette when its second run is met, hence once at most. Steps A A B A form
    // the runs A×2, B×1, A×1, so A goes in and B does not.
    for (const StepRun& r : stepRuns)
        if (++runsOf[r.bits] == 2) palette.push_back(r.bits);
    // Small indexes make short codes: indexes 0 to 62 fit one byte, since 2 + 62 × 2 + 1 is 127.
    // The stable sort leaves ties in order of first use, so the same run gives the same bytes.
    std::stable_sort(palette.begin(), palette.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return runsOf[a] > runsOf[b]; });
    std::unordered_map<std::uint32_t, std::uint32_t> paletteIndex;
    for (std::uint32_t i = 0; i < palette.size(); ++i) paletteIndex[palette[i]] = i;
    w.Varint(static_cast<std::uint32_t>(palette.size()));
    for (std::uint32_t bits : palette) w.U32(bits);
    for (const StepRun& r : stepRuns) {
        const auto at = paletteIndex.find(r.bits);
        // The flag is the code's lowest bit in both forms. For A A B A with A at index 0, the runs
        // become code 3 with a count of 0, code 0 with B's bits, and code 2.
        const std::uint32_t more = r.frames > 1 ? 1 : 0;
        if (at == paletteIndex.end()) {
            w.Varint(more);
            w.U32(r.bits);
        } else {
            w.Varint(2 + at->second * 2 + more);
        }
        // A flagged run has at least two frames, so the count starts from two; Parse adds the 2
        // back.
        if (more) w.Varint(r.frames - 2);
    }
    w.Varint(static_cast<std::uint32_t>(run.events.size()));
    std::uint32_t last = 0;
    for (const Event& e : run.events) {
        // The distance from the previous input is stored, so frames 100, 100 and 130 are written
        // as 100, 0 and 30.
        w.Varint(e.frame - last);
        w.U8(static_cast<std::uint8_t>(e.kind));
        last = e.frame;
    }
    // The hash is worked out before U64 appends anything, so it covers all bytes but its own.
    w.U64(Fnv1a(w.bytes));
    // bytes is a member and not a local variable, so without the move it would be copied.
    return std::move(w.bytes);
}

// Checks go from the cheapest to the deepest: size, mark, version, checksum, fields, then the
// rules in Fault. The version comes before the checksum so that a file from a newer game is
// reported as such and not as damaged.
engine::Result<Run> Parse(std::span<const std::uint8_t> bytes) {
    using R = engine::Result<Run>;
    if (bytes.size() > MAX_FILE_BYTES) return R::Fail("not a run file: larger than any run");
    if (bytes.size() < MAGIC.size() + 1 ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()), MAGIC.size()) != MAGIC)
        return R::Fail("not a run file");
    const std::uint8_t version = bytes[MAGIC.size()];
    if (version < 1 || version > VERSION)
        return R::Fail("a run file of version " + std::to_string(version) + ", this game reads versions 1 to " +
                       std::to_string(VERSION));
    // From here the mark, the version and the eight checksum bytes are known to be present, so the
    // spans cut below stay within the data.
    if (bytes.size() < MAGIC.size() + 1 + 8) return R::Fail("the run file is cut short");
    const std::span<const std::uint8_t> body = bytes.first(bytes.size() - 8);
    Reader tail(bytes.last(8));
    if (tail.U64("checksum") != Fnv1a(body)) return R::Fail("the run file is damaged or cut short (its checksum does not match)");

    Reader r(body.subspan(MAGIC.size() + 1));
    Run run;
    run.contentHash = r.U64("content identity");
    run.stageID = r.Str("stage");
    run.difficulty = r.U8("difficulty");
    run.vehicleID = r.Str("car");
    for (std::uint8_t& level : run.levels) level = r.U8("car's levels");
    run.seed = r.U32("seed");
    run.claimedTimeSec = std::bit_cast<float>(r.U32("claimed time"));
    const std::uint32_t frameCount = r.Varint("frame count");
    // The count must be bounded before the step loops, which use it as the limit on how much they
    // store.
    if (r.Ok() && (frameCount == 0 || frameCount > MAX_FRAMES))
        r.Fail("the run claims " + std::to_string(frameCount) + " frames");
    if (version == 1) {
        const std::uint32_t stepRuns = r.Varint("step count");
        // A run holds at least one frame, so there cannot be more runs than frames.
        if (r.Ok() && stepRuns > frameCount) r.Fail("the steps do not add up to the frames");
        for (std::uint32_t i = 0; r.Ok() && i < stepRuns; ++i) {
            const std::uint32_t frames = r.Varint("steps");
            const float step = std::bit_cast<float>(r.U32("steps"));
            if (!r.Ok()) break;
            // The steps so far never exceed frameCount, so the subtraction cannot wrap. Testing
            // before the insert stops a forged count from filling memory.
            if (frames == 0 || frames > frameCount - run.steps.size()) {
                r.Fail("the steps do not add up to the frames");
                break;
            }
            run.steps.insert(run.steps.end(), frames, step);
        }
    } else {
        const std::uint32_t paletteSize = r.Varint("step count");
        if (r.Ok() && paletteSize > frameCount) r.Fail("the run claims " + std::to_string(paletteSize) + " different steps");
        std::vector<float> palette;
        // A palette step's bounds are not tested here; those that end up in frames are tested by
        // Fault at the end.
        for (std::uint32_t i = 0; r.Ok() && i < paletteSize; ++i) palette.push_back(std::bit_cast<float>(r.U32("steps")));
        while (r.Ok() && run.steps.size() < frameCount) {
            const std::uint32_t code = r.Varint("steps");
            float step = 0.0f;
            if (code < 2) {
                step = std::bit_cast<float>(r.U32("steps"));
            } else if ((code - 2) / 2 < palette.size()) {
                step = palette[(code - 2) / 2];
            } else {
                r.Fail("a frame's step is not one of the run's steps");
                break;
            }
            // The sum is made in 64 bits because a count near the 32-bit limit plus 2 would wrap
            // to a tiny number and pass the next test.
            const std::uint64_t frames = (code & 1) ? std::uint64_t{r.Varint("steps")} + 2 : 1;
            if (!r.Ok()) break;
            if (frames > frameCount - run.steps.size()) {
                r.Fail("the steps do not add up to the frames");
                break;
            }
            run.steps.insert(run.steps.end(), static_cast<std::size_t>(frames), step);
        }
    }
    // Too many frames were refused in the loops; this catches a version 1 file whose runs end too
    // early.
    if (r.Ok() && run.steps.size() != frameCount) r.Fail("the steps do not add up to the frames");
    const std::uint32_t eventCount = r.Varint("input count");
    if (r.Ok() && eventCount > MAX_EVENTS) r.Fail("the run claims " + std::to_string(eventCount) + " inputs");
    // In 32 bits a large distance could wrap round to an earlier frame and look valid; in 64 bits
    // it stays large and is refused.
    std::uint64_t frame = 0;
    for (std::uint32_t i = 0; r.Ok() && i < eventCount; ++i) {
        frame += r.Varint("inputs");
        const std::uint8_t kind = r.U8("inputs");
        if (!r.Ok()) break;
        if (frame >= frameCount) {
            r.Fail("an input at frame " + std::to_string(frame) + " comes after the last frame");
            break;
        }
        // The kind is stored as read, even when it names no input, and the call to Fault below
        // refuses it.
        run.events.push_back({static_cast<std::uint32_t>(frame), static_cast<EventKind>(kind)});
    }
    // A matching checksum does not prove that the fields fill the body, so leftover bytes are
    // refused. The 1 is the version byte, which the reader was started after.
    if (r.Ok() && r.At() != body.size() - MAGIC.size() - 1) r.Fail("the run file has bytes after its inputs");
    if (!r.Ok()) return R::Fail("the run file is malformed: " + r.error);
    // The layout is sound by now; this tests the values, such as names, levels and steps that are
    // out of bounds or not numbers.
    if (std::string fault = Fault(run); !fault.empty()) return R::Fail("the run file is malformed: " + fault);
    return R::Ok(std::move(run));
}

engine::Result<Run> Load(const std::filesystem::path& file) {
    using R = engine::Result<Run>;
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return R::Fail("cannot read the run file " + file.string() + ": " + ec.message());
    // The size is tested before the buffer is made, so a huge file costs no memory.
    if (size > MAX_FILE_BYTES) return R::Fail(file.string() + " is not a run file: larger than any run");
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A file that shrank after its size was taken gives a short read, which ends here too.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return R::Fail("cannot read the run file " + file.string());
    auto run = Parse(bytes);
    if (!run) return R::Fail(file.string() + ": " + run.Error());
    return run;
}

// A run that breaks the rules throws from Serialize before the disk is touched; disk trouble comes
// back as the returned text. Callers have both to deal with.
std::string Save(const std::filesystem::path& file, const Run& run) {
    const std::vector<std::uint8_t> bytes = Serialize(run);
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return "cannot make the folder for " + file.string() + ": " + ec.message();
    std::filesystem::path temporary = file;
    // The temporary file sits in the target's own folder because a rename across file systems can
    // fail.
    temporary += ".tmp";
    {
        std::FILE* out = std::fopen(temporary.string().c_str(), "wb");
        if (!out) return "cannot write " + temporary.string();
        const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size() && std::fflush(out) == 0;
        // The file is closed even when writing failed, and the close has its own check because
        // buffered data can still fail at that point.
        const bool closed = std::fclose(out) == 0;
        if (!written || !closed) {
            std::filesystem::remove(temporary, ec);
            return "cannot write " + temporary.string() + " (is the disk full?)";
        }
    }
    std::filesystem::rename(temporary, file, ec);
    if (ec) {
        // A second error code keeps the clean-up from overwriting ec, whose message is still
        // needed for the text below.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return "cannot put the run file in place at " + file.string() + ": " + ec.message();
    }
    return {};
}

std::filesystem::path BestRunPath(const std::filesystem::path& saveStoreFile, std::string_view stageID,
                                  std::string_view difficultyName) {
    // Both come from the catalogues; a name that could climb out of the folder is a fault.
    if (!IsIdentifier(stageID) || !IsIdentifier(difficultyName))
        throw std::invalid_argument("run file: no best-run file for \"" + std::string(stageID) + "\" at \"" +
                                    std::string(difficultyName) + "\"");
    // For stage "S1" at "EASY" this gives runs/S1_EASY.run beside the store file. Nothing is
    // created here; Save makes the folder when it writes.
    return saveStoreFile.parent_path() / "runs" / (std::string(stageID) + "_" + std::string(difficultyName) + ".run");
}

}  // namespace runfile
