/*
 * Converts bytes to Base64 text and back, three bytes to four characters at a time through a
 * 24-bit number. Encoding indexes ALPHABET, and decoding uses a reverse table built from it at
 * compile time, so the two cannot disagree. Decode stops at the first bad character and returns a
 * failed Result with its offset.
 */
#include "engine/crypto/Base64.h"

#include <array>

namespace engine {
namespace {

constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Maps a character code to its 6-bit value, or to -1 outside the alphabet. '=' also maps to -1,
// which is how padding anywhere but the end gets rejected.
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& v : table) v = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(ALPHABET[i])] = static_cast<std::int8_t>(i);
    return table;
}
constexpr auto DECODE = MakeDecodeTable();

std::string EncodeRaw(const std::uint8_t* data, std::size_t size) {
    std::string out;
    out.reserve((size + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= size; i += 3) {
        const std::uint32_t n = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += ALPHABET[(n >> 18) & 63];
        out += ALPHABET[(n >> 12) & 63];
        out += ALPHABET[(n >> 6) & 63];
        out += ALPHABET[n & 63];
    }
    // One or two bytes are left over, and the missing ones count as zero. The single byte 'M'
    // (0x4D) gives indexes 19 and 16, so "TQ==".
    if (const std::size_t rest = size - i; rest > 0) {
        const std::uint32_t n = (data[i] << 16) | (rest == 2 ? data[i + 1] << 8 : 0);
        out += ALPHABET[(n >> 18) & 63];
        out += ALPHABET[(n >> 12) & 63];
        out += rest == 2 ? ALPHABET[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

}  // namespace

std::string Base64::Encode(const Bytes& bytes) { return EncodeRaw(bytes.data(), bytes.size()); }

std::string Base64::Encode(std::string_view bytes) {
    return EncodeRaw(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

Result<Bytes> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return Result<Bytes>::Fail("Base64 text length is not a multiple of 4");
    std::size_t padding = 0;
    // At most two '=' count as padding; a third is looked up in the table and fails.
    if (!text.empty() && text.back() == '=') padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        std::uint32_t n = 0;
        for (std::size_t j = 0; j < 4; ++j) {
            const char c = text[i + j];
            int v;
            if (last && j >= 4 - padding) {
                v = 0;  // the padding at the very end
            } else {
                v = DECODE[static_cast<unsigned char>(c)];
                if (v < 0) return Result<Bytes>::Fail("invalid Base64 character at offset " + std::to_string(i + j));
            }
            n = (n << 6) | static_cast<std::uint32_t>(v);
        }
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        // "TQ==" arrives here with n = 0x4D0000 and padding 2, so just the first byte, 0x4D, is
        // kept.
        if (!last || padding < 2) out.push_back(static_cast<std::uint8_t>(n >> 8));
        if (!last || padding < 1) out.push_back(static_cast<std::uint8_t>(n));
    }
    return Result<Bytes>::Ok(std::move(out));
}

}  // namespace engine
