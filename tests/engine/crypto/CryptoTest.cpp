/*
 * Checks encoding, encryption, key derivation and random numbers against known vectors, round
 * trips and input that has to be refused. Calls that can fail return a result that converts to
 * true on success, with the output in Value and the reason in Error, so bad input shows up as a
 * false result. Binary data travels as Bytes, and the vectors are written as hexadecimal text and
 * converted on the way in.
 */
#include "engine/crypto/AesCbc.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/crypto/SecureRandom.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using engine::AesCbc;
using engine::Base64;
using engine::Bytes;

// Takes two digits at a time, so 2b7e gives the bytes 2b and 7e. A single digit left at the end is
// ignored, and stoi throws if a pair does not start with a hexadecimal digit.
Bytes Hex(std::string_view hex) {
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return out;
}

TEST(Base64Test, EncodesAndDecodesTheStandardVectors) {
    // Lengths from 0 to 6 go through each padding form twice. The last entry gives the value 63
    // twice, which is a slash in the standard alphabet and an underscore in the URL form.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe\xfd", "//79"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(plain), encoded);
        const auto decoded = Base64::Decode(encoded);
        ASSERT_TRUE(decoded) << encoded;
        EXPECT_EQ(engine::ToText(decoded.Value()), plain);
    }
}

TEST(Base64Test, RejectsMalformedTextInsteadOfGuessing) {
    // Covers a wrong length, a foreign character, padding that is too long, in front or in the
    // middle, data after the padding, white space, and the characters of the URL alphabet.
    for (const char* bad : {"Zg=", "Zm9*", "Z===", "=Zm9", "Zm=v", "Zg==Zg==", "Zm 9v", "Zm9v\n", "Zm9v-_=="}) {
        const auto decoded = Base64::Decode(bad);
        EXPECT_FALSE(decoded) << bad;
        EXPECT_FALSE(decoded.Error().empty());
    }
}

TEST(AesCbcTest, MatchesPublishedVectorsForBothKeySizes) {
    const Bytes iv = Hex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = Hex("6bc1bee22e409f96e93d7e117393172a");
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c", "7649abac8119b246cee98e9b12e9197d"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", "f58c4c04d6e5f1ba779eabfb5f7bfbd6"},
    };
    // The key length picks the cipher: 32 digits are 16 bytes for AES-128, 64 digits are 32 bytes
    // for AES-256. Only the first block is compared with the vector, as the second holds nothing
    // but padding.
    for (const auto& [key, firstBlock] : cases) {
        const auto aes = AesCbc::Create(Hex(key), iv);
        ASSERT_TRUE(aes) << aes.Error();
        const auto cipher = aes.Value().Encrypt(plain);
        ASSERT_TRUE(cipher);
        ASSERT_EQ(cipher.Value().size(), 32u);  // a whole block of padding follows a whole block of data
        EXPECT_EQ(Bytes(cipher.Value().begin(), cipher.Value().begin() + 16), Hex(firstBlock));
        const auto back = aes.Value().Decrypt(cipher.Value());
        ASSERT_TRUE(back);
        EXPECT_EQ(back.Value(), plain);
    }
}

TEST(AesCbcTest, RoundTripsAnyLengthIncludingEmpty) {
    const auto aes = AesCbc::Create(Bytes(32, 7), Bytes(16, 9)).Value();
    // The last text is built with an explicit length, because a constructor without one would stop
    // at the zero byte inside it.
    for (const std::string& text : {std::string(), std::string("a"), std::string(15, 'x'), std::string(16, 'y'),
                                   std::string("ゾンビ \0 mixed", 18)}) {
        const auto cipher = aes.Encrypt(text).Value();
        // Padding adds at least one byte, so 0 and 15 bytes give 16, while 16 bytes give 32.
        EXPECT_EQ(cipher.size(), (text.size() / 16 + 1) * 16);
        EXPECT_EQ(engine::ToText(aes.Decrypt(cipher).Value()), text);
    }
}

TEST(AesCbcTest, DamagedOrForeignCipherTextIsAnError) {
    const auto aes = AesCbc::Create(Bytes(16, 1), Bytes(16, 2)).Value();
    const auto other = AesCbc::Create(Bytes(16, 3), Bytes(16, 2)).Value();
    const Bytes cipher = aes.Encrypt(std::string_view("gold=1000")).Value();
    // One byte short is no longer a whole number of blocks. Empty input is wrong too, as even an
    // empty text encrypts to one block.
    EXPECT_FALSE(aes.Decrypt(Bytes(cipher.begin(), cipher.end() - 1)));
    EXPECT_FALSE(aes.Decrypt(Bytes{}));
    // Decrypting with another key leaves an end that is not valid padding. Keys, IV and text are
    // fixed, so the outcome is the same on each run.
    EXPECT_FALSE(other.Decrypt(cipher));
}

TEST(AesCbcTest, RejectsWrongKeyAndIvSizes) {
    // AES itself also knows 24-byte keys, but Create refuses them; the IV has to be one block of
    // 16 bytes.
    EXPECT_FALSE(AesCbc::Create(Bytes(24, 0), Bytes(16, 0)));
    EXPECT_FALSE(AesCbc::Create(Bytes(16, 0), Bytes(8, 0)));
    EXPECT_FALSE(AesCbc::Create(Bytes{}, Bytes(16, 0)));
}

TEST(Pbkdf2Test, MatchesPublishedHmacSha1Vectors) {
    const std::pair<int, std::string_view> cases[] = {
        {1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {4096, "4b007901b765489abead49d926f721d065a429c1"},
    };
    for (const auto& [iterations, expected] : cases) {
        // Twenty bytes are exactly one SHA-1 output, so these cases need a single block of the
        // derivation.
        const auto derived = engine::Pbkdf2::HmacSha1("password", engine::ToBytes("salt"), iterations, 20);
        ASSERT_TRUE(derived);
        EXPECT_EQ(derived.Value(), Hex(expected)) << iterations;
    }
    // A longer stream starts with the same bytes: key and IV come from one derivation.
    const auto longer = engine::Pbkdf2::HmacSha1("password", engine::ToBytes("salt"), 2, 48).Value();
    EXPECT_EQ(Bytes(longer.begin(), longer.begin() + 20), Hex(cases[1].second));
    EXPECT_FALSE(engine::Pbkdf2::HmacSha1("password", engine::ToBytes("salt"), 0, 20));
}

// The upper bound is exclusive: 5 to 9 gives 5, 6, 7 and 8, hence four values. With 400 draws the
// chance of missing one is negligible.
TEST(SecureRandomTest, StaysInRangeAndReachesEveryValue) {
    std::set<std::int64_t> seen;
    for (int i = 0; i < 400; ++i) {
        const auto v = engine::SecureRandom::Range(5, 9);
        ASSERT_TRUE(v);
        ASSERT_GE(v.Value(), 5);
        ASSERT_LT(v.Value(), 9);
        seen.insert(v.Value());
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(engine::SecureRandom::Range(-3, -2).Value(), -3);
    // The width of this range is 2^64 - 1, which does not fit a signed 64-bit number, so it must
    // not be computed as one.
    EXPECT_TRUE(engine::SecureRandom::Range(INT64_MIN, INT64_MAX));
    // Equal bounds leave no value to draw and give an error.
    EXPECT_FALSE(engine::SecureRandom::Range(4, 4));
    EXPECT_EQ(engine::SecureRandom::Fill(33).Value().size(), 33u);
}

}  // namespace
