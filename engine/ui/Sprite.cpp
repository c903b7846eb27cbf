/*
 * Pictures are kept in a map by resource path, and their pixels are loaded late and dropped early.
 * Load fills the map with sprites that usually know only their size; Pixels and TextureFor decode
 * on demand and stamp the frame counter. EndPaintedFrame advances that counter and uses the stamps
 * to find idle pictures, while ReleaseUnused drops whole entries by reference count. A failed load
 * or decode ends in a checker picture, so callers get something to draw either way.
 */
#include "engine/ui/Sprite.h"

#include "engine/log/Log.h"
#include "engine/resources/ResourceCaches.h"
#include "engine/resources/Resources.h"

#include <array>
#include <fstream>
#include <map>

namespace engine {

namespace {

// The transparent comparator std::less<> lets find take a string_view without building a
// std::string.
std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> cache;
    return cache;
}

std::uint64_t& Painted() {
    static std::uint64_t painted = 0;
    return painted;
}

std::vector<std::string>& Missing() {
    static std::vector<std::string> missing;
    return missing;
}

// Squares of 8 pixels: (0, 0) gives 0 and is magenta, (8, 0) gives 1 and is black, (8, 8) gives 2
// and is magenta again.
PixelBuffer Placeholder() {
    PixelBuffer p(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            p.At(x, y) = ((x / 8 + y / 8) % 2 == 0) ? Pixel{255, 0, 255, 255} : Pixel{0, 0, 0, 255};
    return p;
}

// The size a PNG file's header gives (its first chunk, IHDR), without decoding it; nothing for
// a file that is no PNG.
std::optional<std::pair<int, int>> PngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    // 24 bytes cover the 8-byte signature, the chunk's length and type, then width and height; a
    // shorter file fails the read and counts as no PNG.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(std::begin(SIGNATURE), std::end(SIGNATURE), head.begin())) return std::nullopt;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return std::nullopt;
    // PNG numbers are big-endian: bytes 0, 0, 2, 128 make 2 × 256 + 128 = 640.
    auto u32 = [&](int at) {
        return (static_cast<std::uint32_t>(head[at]) << 24) | (static_cast<std::uint32_t>(head[at + 1]) << 16) |
               (static_cast<std::uint32_t>(head[at + 2]) << 8) | head[at + 3];
    };
    const std::uint32_t w = u32(16), h = u32(20);
    // Sides of 0 or above 32768 are refused, which also keeps the casts to int in range; Load then
    // tries a full decode instead.
    if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15) return std::nullopt;
    return std::pair<int, int>(static_cast<int>(w), static_cast<int>(h));
}

void ReportMissing(std::string_view resourcePath, const std::string& error) {
    Log::Warning("picture", "\"" + std::string(resourcePath) + "\" is missing (" + error + "); drawing a placeholder");
    Missing().emplace_back(resourcePath);
}

struct RegisterCache {
    RegisterCache() { ResourceCaches::Register(&Sprite::ReleaseUnused); }
};

}  // namespace

// Members initialise in declaration order, so width and height are read before pixels takes the
// buffer. Declaring pixels ahead of them would measure a moved-from buffer.
Sprite::Sprite(std::string path_, PixelBuffer pixels_, bool missing_)
    : path(std::move(path_)), width(pixels_.Width()), height(pixels_.Height()), missing(missing_),
      pixels(std::move(pixels_)) {}

Sprite::Sprite(FromFile, std::string path_, std::filesystem::path file_, int width_, int height_)
    : path(std::move(path_)), file(std::move(file_)), width(width_), height(height_), missing(false) {}

std::shared_ptr<const Sprite> Sprite::Load(std::string_view resourcePath) {
    // A local static, so the release hook is registered once, on the first Load.
    static RegisterCache registered;
    auto& cache = Cache();
    if (auto it = cache.find(resourcePath); it != cache.end()) {
        return it->second;
    }
    std::shared_ptr<const Sprite> sprite;
    std::string error = "no such picture";
    if (auto file = Resources::Find(resourcePath)) {
        if (auto size = PngSize(*file)) {
            // The constructor taking FromFile is private, which std::make_shared cannot reach,
            // hence the plain new.
            sprite = std::shared_ptr<const Sprite>(new Sprite(FromFile{}, std::string(resourcePath), *file, size->first, size->second));
        } else if (auto pixels = PixelBuffer::Load(*file, &error)) {
            // Not a PNG: decoded now, as only then is its size known.
            sprite = std::make_shared<Sprite>(std::string(resourcePath), std::move(*pixels), false);
        }
    }
    if (!sprite) {
        ReportMissing(resourcePath, error);
        sprite = std::make_shared<Sprite>(std::string(resourcePath), Placeholder(), true);
    }
    // Placeholders are cached too, so asking again for an absent picture neither searches nor logs
    // while its entry stays.
    cache.emplace(std::string(resourcePath), sprite);
    return sprite;
}

void Sprite::ClearCache() {
    Cache().clear();
    Missing().clear();
}

void Sprite::ReleaseUnused() {
    // A count of 1 is the map's own reference; a sprite held by two widgets has 3 and stays.
    std::erase_if(Cache(), [](const auto& entry) { return entry.second.use_count() == 1; });
}

int Sprite::CachedCount() { return static_cast<int>(Cache().size()); }

std::shared_ptr<const Sprite> Sprite::Cached(std::string_view resourcePath) {
    auto it = Cache().find(resourcePath);
    return it == Cache().end() ? nullptr : it->second;
}

int Sprite::DecodedCount() {
    int n = 0;
    for (const auto& [path, sprite] : Cache()) n += sprite->Decoded() ? 1 : 0;
    return n;
}

const std::vector<std::string>& Sprite::MissingPaths() { return Missing(); }

std::uint64_t Sprite::PaintedFrames() { return Painted(); }

void Sprite::EndPaintedFrame() {
    // Last used at frame 100, a picture survives the sweep at 660 (560 frames idle) and is
    // released at 720 (620 idle).
    const std::uint64_t now = ++Painted();
    if (now % IDLE_SWEEP_FRAMES != 0) return;
    for (const auto& [path, sprite] : Cache()) {
        // A look that shares the texture (a picture at its own size) keeps it in use.
        const bool held = sprite->texture && sprite->texture.use_count() > 1;
        if (sprite->Decoded() && !held && now - sprite->lastUsedFrame > IDLE_FRAMES) sprite->ReleasePixels();
    }
}

PixelBuffer Sprite::Decode() const {
    std::string error;
    if (std::optional<PixelBuffer> decoded = PixelBuffer::Load(file, &error)) {
        // Width() and Height() have already been handed out from the header, so a file that now
        // decodes to another size is treated as a failure.
        if (decoded->Width() == width && decoded->Height() == height) return std::move(*decoded);
        error = "its size changed while the game ran";
    }
    ReportMissing(path, error);
    missing = true;
    // Tiled over the size the widgets were laid out for.
    PixelBuffer checker(width, height);
    const PixelBuffer tile = Placeholder();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) checker.At(x, y) = tile.At(x % tile.Width(), y % tile.Height());
    return checker;
}

// Looks in the sprite's own buffer, then in the texture's CPU copy, and decodes last. The
// reference points into one of those, so it must not be kept across TextureFor or ReleasePixels,
// which can move or drop the buffer.
const PixelBuffer& Sprite::Pixels() const {
    lastUsedFrame = Painted();
    if (pixels) return *pixels;
    if (texture && !texture->CpuPixels().Empty()) return texture->CpuPixels();
    pixels = Decode();
    return *pixels;
}

const Texture* Sprite::TextureFor(Renderer& renderer) const {
    lastUsedFrame = Painted();
    // A texture is remade when there is none, when another renderer asks, or when it is no longer
    // valid.
    if (!texture || textureRenderer != renderer.Id() || !texture->Valid()) {
        if (pixels && file.empty()) {
            texture = renderer.CreateTexture(*pixels);  // made in memory: nothing to decode again
        } else if (pixels) {
            texture = renderer.CreateTexture(std::move(*pixels));
            // A moved-from optional still counts as filled; without the reset, Pixels() would
            // return the emptied buffer.
            pixels.reset();
        } else {
            texture = renderer.CreateTexture(Decode());
        }
        textureRenderer = renderer.Id();
    }
    return texture.get();
}

void Sprite::ReleasePixels() const {
    if (file.empty()) return;
    pixels.reset();
    texture.reset();
}

std::shared_ptr<Texture> Sprite::SharedTextureFor(Renderer& renderer) const {
    // Called for its effects: it brings the texture up to date for this renderer and stamps the
    // use.
    TextureFor(renderer);
    return texture;
}

}  // namespace engine
