#pragma once
// A file read through a small cache of its most recently read blocks: for a reader that jumps
// about a big file in small reads (the font collection's glyph outlines, read again whenever a
// size switch empties the font's glyph cache), most reads become a memory copy instead of a
// seek and a read of the file. The cache holds blockCount blocks of blockBytes, the least
// recently used given up first. Readers() hands out SDL streams over it for the font engine,
// each with its own position; the file must outlive them.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_RWops;

namespace engine {

class BlockCachedFile {
public:
    // Null (and why) when the file cannot be opened.
    static std::unique_ptr<BlockCachedFile> Open(const std::string& path, std::size_t blockBytes, std::size_t blockCount,
                                                 std::string* error = nullptr);
    ~BlockCachedFile();
    BlockCachedFile(const BlockCachedFile&) = delete;
    BlockCachedFile& operator=(const BlockCachedFile&) = delete;

    std::uint64_t Size() const { return size; }
    // Copies up to `bytes` from `offset`; fewer at the end of the file, 0 past it or on a read
    // error.
    std::size_t Read(std::uint64_t offset, void* out, std::size_t bytes);
    // A new stream over the file at offset 0, freed by SDL_RWclose (the font engine closes the
    // streams it was given).
    SDL_RWops* NewStream();
    // How many times a block was read from the file (tests, benchmarks).
    std::size_t FileReads() const { return fileReads; }

private:
    struct Block {
        std::uint64_t index = 0;
        std::uint64_t lastUse = 0;  // 0: empty
        std::vector<unsigned char> bytes;
    };
    BlockCachedFile(SDL_RWops* file_, std::uint64_t size_, std::size_t blockBytes_, std::size_t blockCount);
    const Block* Fetch(std::uint64_t index);
    // Bytes read from the file at offset (0 when it cannot seek there). Defined with the
    // streams in engine/text/SdlFontEngine.cpp, as are Open and the destructor.
    std::size_t ReadFromFile(std::uint64_t offset, void* out, std::size_t bytes);

    SDL_RWops* file;
    std::uint64_t size;
    std::size_t blockBytes;
    std::vector<Block> blocks;
    std::uint64_t uses = 0;
    std::size_t fileReads = 0;
};

}  // namespace engine
