/*
 * Checks decoding, validation and encoding of UTF-8 against each other. One table feeds the same
 * bytes to the lenient decoder, the validator and the strict decoder, and the last two must agree
 * on every row.
 */
#include "engine/text/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    std::string bytes;
    std::vector<char32_t> lenient;  // what drawing and editing read
    bool valid;
};

TEST(Utf8, BrokenSequencesReadAsReplacementAndFailTheStrictCheck) {
    // Each byte of a broken sequence becomes its own U+FFFD, so ED A0 80 reads as three. "a\x80"
    // "b" is split because the hex escape would otherwise take in the b.
    const std::vector<Case> cases = {
        {"ascii", "Go!", {'G', 'o', '!'}, true},
        {"two, three and four bytes", "\xC3\xA9\xE3\x82\xAE\xF0\x9F\x9A\x97", {0xE9, 0x30AE, 0x1F697}, true},
        {"lone continuation byte", "a\x80" "b", {'a', 0xFFFD, 'b'}, false},
        {"truncated at the end", "\xE3\x82", {0xFFFD, 0xFFFD}, false},
        {"overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}, false},
        {"surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}, false},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::DecodeUtf8(c.bytes), c.lenient) << c.name;
        EXPECT_EQ(engine::IsValidUtf8(c.bytes), c.valid) << c.name;
        EXPECT_EQ(engine::DecodeUtf8Strict(c.bytes).has_value(), c.valid) << c.name;
    }
}

TEST(Utf8, EncodingRoundTripsEveryLength) {
    // These sit on both sides of each change in encoded length, such as 0x7F (one byte) and 0x80
    // (two).
    const std::vector<char32_t> codePoints = {0x41, 0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF};
    std::string text;
    for (char32_t cp : codePoints) engine::AppendUtf8(text, cp);
    EXPECT_EQ(engine::DecodeUtf8Strict(text), codePoints);
}

}  // namespace
