#include "engine/text/BlockCachedFile.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

struct Cursor {
    BlockCachedFile* file;
    Sint64 position = 0;
};

Cursor& CursorOf(SDL_RWops* rw) { return *static_cast<Cursor*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL StreamSize(SDL_RWops* rw) { return static_cast<Sint64>(CursorOf(rw).file->Size()); }

Sint64 SDLCALL StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    Cursor& c = CursorOf(rw);
    const Sint64 size = static_cast<Sint64>(c.file->Size());
    Sint64 to = offset;
    if (whence == RW_SEEK_CUR) to = c.position + offset;
    else if (whence == RW_SEEK_END) to = size + offset;
    else if (whence != RW_SEEK_SET) return SDL_SetError("unknown seek origin");
    if (to < 0) return SDL_SetError("seek before the start of the file");
    c.position = to;
    return to;
}

size_t SDLCALL StreamRead(SDL_RWops* rw, void* ptr, size_t size, size_t maxnum) {
    if (size == 0 || maxnum == 0) return 0;
    Cursor& c = CursorOf(rw);
    if (maxnum > SIZE_MAX / size) maxnum = SIZE_MAX / size;
    const std::size_t got = c.file->Read(static_cast<std::uint64_t>(c.position), ptr, size * maxnum);
    const std::size_t whole = got / size;
    c.position += static_cast<Sint64>(whole * size);
    return whole;
}

size_t SDLCALL StreamWrite(SDL_RWops*, const void*, size_t, size_t) { return 0; }

int SDLCALL StreamClose(SDL_RWops* rw) {
    delete static_cast<Cursor*>(rw->hidden.unknown.data1);
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::unique_ptr<BlockCachedFile> BlockCachedFile::Open(const std::string& path, std::size_t blockBytes,
                                                       std::size_t blockCount, std::string* error) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    const Sint64 size = file ? SDL_RWsize(file) : -1;
    if (!file || size < 0 || blockBytes == 0 || blockCount == 0) {
        if (error) *error = path + ": " + (file ? "cannot read its size" : SDL_GetError());
        if (file) SDL_RWclose(file);
        return nullptr;
    }
    return std::unique_ptr<BlockCachedFile>(
        new BlockCachedFile(file, static_cast<std::uint64_t>(size), blockBytes, blockCount));
}

BlockCachedFile::BlockCachedFile(SDL_RWops* file_, std::uint64_t size_, std::size_t blockBytes_, std::size_t blockCount)
    : file(file_), size(size_), blockBytes(blockBytes_), blocks(blockCount) {}

BlockCachedFile::~BlockCachedFile() { SDL_RWclose(file); }

const BlockCachedFile::Block* BlockCachedFile::Fetch(std::uint64_t index) {
    ++uses;
    Block* oldest = &blocks.front();
    for (Block& b : blocks) {
        if (b.lastUse != 0 && b.index == index) {
            b.lastUse = uses;
            return &b;
        }
        if (b.lastUse < oldest->lastUse) oldest = &b;
    }
    const std::uint64_t start = index * blockBytes;
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(blockBytes, size - start));
    oldest->bytes.resize(want);
    oldest->lastUse = 0;
    ++fileReads;
    if (SDL_RWseek(file, static_cast<Sint64>(start), RW_SEEK_SET) < 0 ||
        SDL_RWread(file, oldest->bytes.data(), 1, want) != want)
        return nullptr;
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
        if (SDL_RWseek(file, static_cast<Sint64>(offset), RW_SEEK_SET) < 0) return 0;
        return SDL_RWread(file, to, 1, bytes);
    }
    std::size_t done = 0;
    while (done < bytes) {
        const std::uint64_t at = offset + done;
        const Block* b = Fetch(at / blockBytes);
        if (!b) return done;
        const std::size_t inBlock = static_cast<std::size_t>(at % blockBytes);
        const std::size_t n = std::min(bytes - done, b->bytes.size() - inBlock);
        std::memcpy(to + done, b->bytes.data() + inBlock, n);
        done += n;
    }
    return done;
}

SDL_RWops* BlockCachedFile::NewStream() {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->size = StreamSize;
    rw->seek = StreamSeek;
    rw->read = StreamRead;
    rw->write = StreamWrite;
    rw->close = StreamClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = new Cursor{this};
    return rw;
}

}  // namespace engine
