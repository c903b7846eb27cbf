#pragma once
// Base64 with the standard alphabet, "=" padding and no line breaks. Decoding is strict: any
// character outside the alphabet, a length that is not a multiple of four or misplaced padding
// is an error, never silently skipped.

#include "engine/crypto/Bytes.h"
#include "engine/util/Result.h"

#include <string>
#include <string_view>

namespace engine {

class Base64 {
public:
    static std::string Encode(const Bytes& bytes);
    static std::string Encode(std::string_view bytes);
    static Result<Bytes> Decode(std::string_view text);
};

}  // namespace engine
