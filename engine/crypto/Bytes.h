#pragma once
// Raw bytes as the cryptography helpers take and give them, and the conversions to and from
// text (a text's bytes are its UTF-8 encoding, as std::string holds it).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
inline std::string ToText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

}  // namespace engine
