/*
 * Converts between float sample buffers and 16-bit PCM WAV bytes, in memory or on disk. Encode
 * lays out a fixed 44-byte header followed by the samples, and Write puts that result on disk
 * through a temporary file. Decode walks the chunks in order, skipping those it does not know, and
 * stops at the first data chunk, which must come after the format chunk. ReadInfo makes the same
 * walk on the open file but reads only headers, so the two must keep accepting the same files.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

// Writes the lowest byte first whatever the machine's own byte order: 44100 (0xAC44) becomes 44 AC
// 00 00.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
std::uint32_t GetU32(std::string_view b, size_t at) {
    std::uint32_t v = 0;
    // Starts from the highest byte so each shift makes room for the next lower one. The unsigned
    // cast keeps bytes of 0x80 and above from sign-extending over the rest. The caller makes sure
    // four bytes exist at this offset.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}
std::uint16_t GetU16(std::string_view b, size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

}  // namespace

std::string WavFile::Encode(const WavData& data) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(data.samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data chunk's header make 36.
    PutU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, static_cast<std::uint16_t>(data.channels));
    PutU32(out, static_cast<std::uint32_t>(data.sampleRate));
    // Bytes per second, then bytes per frame below: mono at 44100 Hz gives 88200 and 2.
    PutU32(out, static_cast<std::uint32_t>(data.sampleRate * data.channels * 2));
    PutU16(out, static_cast<std::uint16_t>(data.channels * 2));
    PutU16(out, 16);
    out += "data";
    PutU32(out, dataBytes);
    for (float s : data.samples) {
        const float c = std::clamp(s, -1.0f, 1.0f);
        // Rounds to nearest, so 0.5 becomes 16384. Scaling by 32767 lets both +1 and -1 fit, and
        // -32768 is never written.
        const auto v = static_cast<std::int16_t>(std::lround(c * 32767.0f));
        PutU16(out, static_cast<std::uint16_t>(v));
    }
    return out;
}

std::optional<WavData> WavFile::Decode(std::string_view b) {
    if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
    WavData data;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string_view id = b.substr(at, 4);
        const std::uint32_t size = GetU32(b, at + 4);
        const size_t body = at + 8;
        // The loop condition guarantees that body lies within the buffer, so this subtraction
        // cannot wrap, as adding a huge size to body might.
        if (size > b.size() - body) return std::nullopt;
        if (id == "fmt ") {
            if (size < 16 || GetU16(b, body) != 1 || GetU16(b, body + 14) != 16) return std::nullopt;
            data.channels = GetU16(b, body + 2);
            data.sampleRate = static_cast<int>(GetU32(b, body + 4));
            if (data.channels < 1 || data.sampleRate <= 0) return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return std::nullopt;
            // An odd last byte is dropped, since it cannot form a sample.
            const size_t count = size / 2;
            data.samples.resize(count);
            for (size_t i = 0; i < count; ++i) {
                const auto v = static_cast<std::int16_t>(GetU16(b, body + 2 * i));
                data.samples[i] = static_cast<float>(v) / 32767.0f;
            }
            return data;
        }
        // Chunks are padded to an even length and the pad byte is not part of size: a 5-byte chunk
        // moves the position on by 8 + 5 + 1 = 14.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

bool WavFile::Write(const std::filesystem::path& path, const WavData& data, std::string* error) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    // The temporary file sits beside the target, so the rename stays within one directory.
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        // The inner scope closes the stream before the file is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const std::string bytes = Encode(data);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            if (error) *error = "cannot write " + temp.string();
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        if (error) *error = "cannot rename " + temp.string() + ": " + ec.message();
        return false;
    }
    return true;
}

std::optional<WavData> WavFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return Decode(buffer.str());
}

std::optional<WavInfo> WavFile::ReadInfo(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::error_code ec;
    // The real file size stands in for the buffer length Decode checks against, so a data chunk
    // running past the end is refused without reading its samples.
    const std::uintmax_t fileSize = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    char head[12];
    if (!in.read(head, sizeof head)) return std::nullopt;
    const std::string_view riff(head, sizeof head);
    if (riff.substr(0, 4) != "RIFF" || riff.substr(8, 4) != "WAVE") return std::nullopt;
    WavInfo info;
    bool haveFormat = false;
    std::uintmax_t at = 12;
    while (at + 8 <= fileSize) {
        char chunk[8];
        // Seeks for every chunk, because the format branch reads only 16 bytes of a body that may
        // be longer and other bodies are not read at all.
        in.seekg(static_cast<std::streamoff>(at));
        if (!in.read(chunk, sizeof chunk)) return std::nullopt;
        const std::string_view header(chunk, sizeof chunk);
        const std::string_view id = header.substr(0, 4);
        const std::uint32_t size = GetU32(header, 4);
        const std::uintmax_t body = at + 8;
        if (size > fileSize - body) return std::nullopt;
        if (id == "fmt ") {
            char format[16];
            // The stream already stands at the body, just after the 8-byte header, so no seek is
            // needed here.
            if (size < 16 || !in.read(format, sizeof format)) return std::nullopt;
            const std::string_view f(format, sizeof format);
            if (GetU16(f, 0) != 1 || GetU16(f, 14) != 16) return std::nullopt;
            info.channels = GetU16(f, 2);
            info.sampleRate = static_cast<int>(GetU32(f, 4));
            if (info.channels < 1 || info.sampleRate <= 0) return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return std::nullopt;
            // The format chunk has been seen by now, so channels is at least 1 and the division is
            // valid. 88200 data bytes are 44100 frames in mono and 22050 in stereo; an incomplete
            // last frame is not counted.
            info.frames = static_cast<std::int64_t>(size / 2 / static_cast<std::uint32_t>(info.channels));
            info.dataOffset = static_cast<std::int64_t>(body);
            return info;
        }
        at = body + size + (size & 1);
    }
    // The chunks ran out before any data chunk appeared.
    return std::nullopt;
}

}  // namespace engine
