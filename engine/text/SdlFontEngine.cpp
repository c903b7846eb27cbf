// The font engine over SDL_ttf (see engine/text/FontEngine.h), and BlockCachedFile's file
// reads and the SDL streams it hands the font engine.
#include "engine/text/BlockCachedFile.h"
#include "engine/text/FontEngine.h"

#include "engine/render/SurfacePixels.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>

namespace engine {

namespace {

TTF_Font* FontOf(FontHandle font) { return static_cast<TTF_Font*>(font); }

// A stream's own position over the shared cached file.
struct Cursor {
    BlockCachedFile* file;
    Sint64 position = 0;
};

// Valid only for streams made by NewStream(), which stores the Cursor in data1.
Cursor& CursorOf(SDL_RWops* rw) { return *static_cast<Cursor*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL StreamSize(SDL_RWops* rw) { return static_cast<Sint64>(CursorOf(rw).file->Size()); }

// Seeking past the end is allowed; only a negative target is refused, and the position then stays
// as it was. In a file of 1000 bytes, RW_SEEK_END with -100 lands on 900.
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
    // Keeps size * maxnum below from overflowing.
    if (maxnum > SIZE_MAX / size) maxnum = SIZE_MAX / size;
    const std::size_t got = c.file->Read(static_cast<std::uint64_t>(c.position), ptr, size * maxnum);
    // SDL counts whole objects. If 10 bytes arrive for objects of 4, this returns 2 and moves on
    // by 8, so the last 2 bytes are read again next time.
    const std::size_t whole = got / size;
    c.position += static_cast<Sint64>(whole * size);
    return whole;
}

size_t SDLCALL StreamWrite(SDL_RWops*, const void*, size_t, size_t) { return 0; }

// Frees the cursor and the stream but not the BlockCachedFile, which other streams may still be
// reading.
int SDLCALL StreamClose(SDL_RWops* rw) {
    delete static_cast<Cursor*>(rw->hidden.unknown.data1);
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

// ---- BlockCachedFile: the file under the cache, and the streams over it

std::unique_ptr<BlockCachedFile> BlockCachedFile::Open(const std::string& path, std::size_t blockBytes,
                                                       std::size_t blockCount, std::string* error) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    // -1 also stands for a file that did not open, so the message below has to tell the two cases
    // apart.
    const Sint64 size = file ? SDL_RWsize(file) : -1;
    if (!file || size < 0 || blockBytes == 0 || blockCount == 0) {
        if (error) *error = path + ": " + (file ? "cannot read its size" : SDL_GetError());
        if (file) SDL_RWclose(file);
        return nullptr;
    }
    return std::unique_ptr<BlockCachedFile>(
        new BlockCachedFile(file, static_cast<std::uint64_t>(size), blockBytes, blockCount));
}

// Streams from NewStream() must be closed by now, as their cursors point to this object.
BlockCachedFile::~BlockCachedFile() { SDL_RWclose(file); }

// Seeks before each read, so it relies on no earlier position. A failed seek looks like a read of
// 0 bytes.
std::size_t BlockCachedFile::ReadFromFile(std::uint64_t offset, void* out, std::size_t bytes) {
    if (SDL_RWseek(file, static_cast<Sint64>(offset), RW_SEEK_SET) < 0) return 0;
    return SDL_RWread(file, out, 1, bytes);
}

// Each stream starts at 0 and moves on its own, so several fonts can read one file in turn.
// Whoever receives it closes it.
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

// ---- FontEngine

bool FontEngine::Start(std::string* error) {
    // SDL_ttf counts its initialisations, so each successful Start() needs its own Stop().
    if (TTF_Init() == 0) return true;
    if (error) *error = TTF_GetError();
    return false;
}

void FontEngine::Stop() {
    if (TTF_WasInit()) TTF_Quit();
}

FontHandle FontEngine::Open(BlockCachedFile* cached, const std::string& path, int pixelSize, long face,
                            std::string* error) {
    SDL_RWops* source = cached ? cached->NewStream() : nullptr;
    // The 1 hands the stream to SDL_ttf, which closes it with the font or when opening fails, so
    // it must not be closed here. An open font goes on reading glyphs from it, so the cached file
    // must outlive the font. Without a stream the font is opened from the path.
    TTF_Font* font = source ? TTF_OpenFontIndexRW(source, 1, pixelSize, face)
                            : TTF_OpenFontIndex(path.c_str(), pixelSize, face);
    if (font == nullptr) {
        if (error) *error = TTF_GetError();
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return font;
}

void FontEngine::Close(FontHandle font) { TTF_CloseFont(FontOf(font)); }

bool FontEngine::SetSize(FontHandle font, int pixelSize, std::string* error) {
    if (TTF_SetFontSize(FontOf(font), pixelSize) == 0) return true;
    if (error) *error = TTF_GetError();
    return false;
}

bool FontEngine::HasGlyph(FontHandle font, char32_t codepoint) {
    return TTF_GlyphIsProvided32(FontOf(font), static_cast<Uint32>(codepoint)) != 0;
}

int FontEngine::Width(FontHandle font, const std::string& utf8) {
    int w = 0, h = 0;
    // A text that cannot be measured counts as 0 wide.
    return TTF_SizeUTF8(FontOf(font), utf8.c_str(), &w, &h) == 0 ? w : 0;
}

int FontEngine::LineSkip(FontHandle font) { return TTF_FontLineSkip(FontOf(font)); }

std::optional<PixelBuffer> FontEngine::RenderWhite(FontHandle font, const std::string& utf8) {
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(FontOf(font), utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (drawn == nullptr) return std::nullopt;
    std::optional<PixelBuffer> pixels = PixelsOfSurface(drawn);
    // The surface is ours to free, whether or not its pixels could be converted.
    SDL_FreeSurface(drawn);
    return pixels;
}

}  // namespace engine
