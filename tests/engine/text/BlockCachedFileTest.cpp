// The font file's block cache reads exactly the file's bytes wherever a read starts and ends,
// reads each block from the file once while it stays cached, and its streams keep their own
// positions as the font engine seeks them.
#include "engine/text/BlockCachedFile.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The file is 10540 bytes long: ten full blocks and a last one of 300 bytes. The cache holds four
// blocks, so reading the whole file must evict.
constexpr std::size_t BLOCK = 1024, BLOCKS = 4, FILE_BYTES = 10 * BLOCK + 300;

class BlockCachedFileTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes running side by side off each other's file.
    // The byte pattern differs between neighbouring blocks (byte 0 is 0, byte 1024 is 146), so a
    // read served from the wrong neighbour shows up. The temporary stream closes at the end of its
    // statement, which puts the bytes in the file before Open reads it.
    void SetUp() override {
        path = std::filesystem::temp_directory_path() / ("deadshift-blocks-" + std::to_string(::getpid()));
        for (std::size_t i = 0; i < FILE_BYTES; ++i) bytes.push_back(static_cast<unsigned char>((i * 131 + i / 7) & 0xFF));
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::string error;
        file = BlockCachedFile::Open(path.string(), BLOCK, BLOCKS, &error);
        ASSERT_NE(file, nullptr) << error;
    }
    void TearDown() override {
        file.reset();
        std::filesystem::remove(path);
    }
    std::vector<unsigned char> Expected(std::size_t offset, std::size_t n) const {
        // This check must come first: past the end, the unsigned subtraction below would wrap to a
        // huge count.
        if (offset >= bytes.size()) return {};
        n = std::min(n, bytes.size() - offset);
        return {bytes.begin() + static_cast<long>(offset), bytes.begin() + static_cast<long>(offset + n)};
    }

    std::filesystem::path path;
    std::vector<unsigned char> bytes;
    std::unique_ptr<BlockCachedFile> file;
};

TEST_F(BlockCachedFileTest, ReadsTheFilesBytesWhereverAReadStartsAndEnds) {
    struct Case {
        const char* name;
        std::size_t offset, length;
    };
    // The second row takes five bytes from each side of a boundary, and the third takes the last
    // byte of block 0, all of block 1 and the first of block 2. The long row touches seven blocks,
    // more than the cache can hold.
    const Case cases[] = {
        {"inside one block", 10, 100},
        {"across a block boundary", BLOCK - 5, 10},
        {"over three blocks", BLOCK - 1, BLOCK + 2},
        {"the last, short block", 10 * BLOCK + 100, 200},
        {"running past the end", FILE_BYTES - 50, 500},
        {"past the end", FILE_BYTES + 1, 10},
        {"a whole table, past the cache", 3, 6 * BLOCK},
        {"nothing", 77, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The filler makes bytes that were counted but not written differ from the file's. Cutting
        // the buffer to the returned count lets one comparison check length and content together.
        std::vector<unsigned char> got(c.length + 8, 0xEE);
        const std::size_t n = file->Read(c.offset, got.data(), c.length);
        got.resize(n);
        EXPECT_EQ(got, Expected(c.offset, c.length));
    }
    EXPECT_EQ(file->Size(), FILE_BYTES);
}

TEST_F(BlockCachedFileTest, ABlockIsReadFromTheFileOnceWhileItStaysCached) {
    unsigned char buffer[64];
    file->Read(2 * BLOCK + 10, buffer, sizeof buffer);
    const std::size_t first = file->FileReads();
    EXPECT_EQ(first, 1u);
    // The last of these reads starts 637 bytes into block 2 and ends at 653, so none of them
    // leaves the block.
    for (int i = 0; i < 50; ++i) file->Read(2 * BLOCK + static_cast<std::size_t>(i * 13), buffer, 16);
    EXPECT_EQ(file->FileReads(), first) << "served from the cache";
    // Four other blocks push it out (least recently used first); it is read again.
    for (std::size_t b : {4, 5, 6, 7}) file->Read(b * BLOCK, buffer, 8);
    file->Read(2 * BLOCK + 10, buffer, sizeof buffer);
    // Five more reads: one for each of the four other blocks, and one to fetch block 2 again.
    EXPECT_EQ(file->FileReads(), first + 5);
    EXPECT_EQ(std::vector<unsigned char>(buffer, buffer + sizeof buffer), Expected(2 * BLOCK + 10, sizeof buffer));
}

TEST_F(BlockCachedFileTest, StreamsSeekAndReadEachFromTheirOwnPosition) {
    SDL_RWops* a = file->NewStream();
    SDL_RWops* b = file->NewStream();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(SDL_RWsize(a), static_cast<Sint64>(FILE_BYTES));
    unsigned char x[40], y[40];
    EXPECT_EQ(SDL_RWseek(a, 1500, RW_SEEK_SET), 1500);
    // SDL_RWread returns whole items, not bytes, so 4 here means 40 bytes and moves the position
    // from 1500 to 1540.
    EXPECT_EQ(SDL_RWread(a, x, 10, 4), 4u);  // four items of ten bytes
    EXPECT_EQ(SDL_RWtell(a), 1540);
    EXPECT_EQ(std::vector<unsigned char>(x, x + 40), Expected(1500, 40));
    EXPECT_EQ(SDL_RWseek(b, -40, RW_SEEK_END), static_cast<Sint64>(FILE_BYTES - 40));
    EXPECT_EQ(SDL_RWread(b, y, 1, 40), 40u);
    EXPECT_EQ(std::vector<unsigned char>(y, y + 40), Expected(FILE_BYTES - 40, 40));
    EXPECT_EQ(SDL_RWread(b, y, 1, 40), 0u) << "at the end";
    // Stream a still stands at 1540 although b has since read to the end, so going back 540 lands
    // on 1000.
    EXPECT_EQ(SDL_RWseek(a, -540, RW_SEEK_CUR), 1000);
    EXPECT_EQ(SDL_RWread(a, x, 7, 3), 3u);
    EXPECT_EQ(std::vector<unsigned char>(x, x + 21), Expected(1000, 21));
    EXPECT_LT(SDL_RWseek(a, -1, RW_SEEK_SET), 0) << "before the start";
    // Both streams are closed here, before TearDown releases the file they were made from.
    SDL_RWclose(a);
    SDL_RWclose(b);
}

}  // namespace
