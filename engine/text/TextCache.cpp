/*
 * Draws a text line once per size, face, weight, colour and text, and hands out the same texture
 * until it goes unused. Line() finds or creates the entry and stamps it with the current frame;
 * EndFrame() advances that frame and drops stale entries. A different renderer id empties the
 * cache.
 */
#include "engine/text/TextCache.h"

#include <algorithm>
#include <cstdint>

namespace engine {

std::shared_ptr<Texture> TextCache::Line(Renderer& renderer, std::string_view utf8, int pixelSize, FontFace face,
                                         bool bold, const Color& color) {
    if (utf8.empty()) {
        return nullptr;
    }
    if (renderer.Id() != rendererId) {
        entries.clear();
        rendererId = renderer.Id();
    }
    std::string key;
    key.reserve(utf8.size() + 12);
    key += std::to_string(pixelSize);
    key += static_cast<char>('0' + static_cast<int>(face));
    key += bold ? 'b' : 'r';
    // Rounds to the nearest byte, 0.5 to 128; colours that round alike share an entry.
    const auto channel = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const std::uint8_t rgb[3] = {channel(color.r), channel(color.g), channel(color.b)};
    key.append(reinterpret_cast<const char*>(rgb), 3);
    key += '|';
    key += utf8;
    auto it = entries.find(key);
    if (it == entries.end()) {
        PixelBuffer pixels = FontLibrary::Shared().RenderLine(utf8, pixelSize, face, bold);
        for (int i = 0, n = pixels.Width() * pixels.Height(); i < n; ++i) {
            Pixel& p = pixels.Data()[i];
            p.r = rgb[0];
            p.g = rgb[1];
            p.b = rgb[2];
        }
        it = entries.emplace(std::move(key), Entry{renderer.CreateTexture(std::move(pixels)), frame, frame}).first;
    }
    it->second.lastUsedFrame = frame;
    return it->second.texture;
}

void TextCache::EndFrame() {
    ++frame;
    for (auto it = entries.begin(); it != entries.end();) {
        const Entry& e = it->second;
        const std::uint64_t shown = e.lastUsedFrame - e.firstUsedFrame + 1;
        // A line used from frame 10 to 14 has shown 5, so it is dropped when frame reaches 20.
        // Gaps between uses count as shown.
        const std::uint64_t keep = std::clamp<std::uint64_t>(shown, KEEP_UNUSED_FRAMES_AT_LEAST, KEEP_UNUSED_FRAMES);
        if (frame - e.lastUsedFrame > keep) {
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
