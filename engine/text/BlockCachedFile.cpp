/*
 * Serves reads at any offset from a fixed set of blocks, going to the file on a miss. Read clamps
 * the range to the file's size, then either bypasses the blocks or copies piece by piece from what
 * Fetch returns.
 */
#include "engine/text/BlockCachedFile.h"

#include <algorithm>
#include <cstring>

namespace engine {

BlockCachedFile::BlockCachedFile(SDL_RWops* file_, std::uint64_t size_, std::size_t blockBytes_, std::size_t blockCount)
    : file(file_), size(size_), blockBytes(blockBytes_), blocks(blockCount) {}

// The returned block holds good only until the next call, which may refill it; index must start
// inside the file, or size - start wraps.
const BlockCachedFile::Block* BlockCachedFile::Fetch(std::uint64_t index) {
    ++uses;
    Block* oldest = &blocks.front();
    for (Block& b : blocks) {
        if (b.lastUse != 0 && b.index == index) {
            b.lastUse = uses;
            return &b;
        }
        // Empty blocks, at 0, are taken before any filled one.
        if (b.lastUse < oldest->lastUse) oldest = &b;
    }
    const std::uint64_t start = index * blockBytes;
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(blockBytes, size - start));
    oldest->bytes.resize(want);
    // Emptied first, so a failed read can't leave overwritten bytes findable under the old index.
    oldest->lastUse = 0;
    ++fileReads;
    if (ReadFromFile(start, oldest->bytes.data(), want) != want) return nullptr;
    oldest->index = index;
    oldest->lastUse = uses;
    return oldest;
}

std::size_t BlockCachedFile::Read(std::uint64_t offset, void* out, std::size_t bytes) {
    if (offset >= size) return 0;
    bytes = static_cast<std::size_t>(std::min<std::uint64_t>(bytes, size - offset));
    auto* to = static_cast<unsigned char*>(out);
    if (bytes >= blockBytes * 4) {
        // A table read whole (as a font is opened): straight from the file, past the cache.
        ++fileReads;
        return ReadFromFile(offset, to, bytes);
    }
    std::size_t done = 0;
    while (done < bytes) {
        const std::uint64_t at = offset + done;
        const Block* b = Fetch(at / blockBytes);
        if (!b) return done;
        const std::size_t inBlock = static_cast<std::size_t>(at % blockBytes);
        // With 4096-byte blocks, 200 bytes from offset 4000 copy as 96, then 104.
        const std::size_t n = std::min(bytes - done, b->bytes.size() - inBlock);
        std::memcpy(to + done, b->bytes.data() + inBlock, n);
        done += n;
    }
    return done;
}

}  // namespace engine
