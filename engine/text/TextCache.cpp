#include "engine/text/TextCache.h"

namespace engine {

std::shared_ptr<Texture> TextCache::Line(Renderer& renderer, std::string_view utf8, int pixelSize, FontFace face,
                                         bool bold) {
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
    key += '|';
    key += utf8;
    auto it = entries.find(key);
    if (it == entries.end()) {
        const PixelBuffer pixels = FontLibrary::Shared().RenderLine(utf8, pixelSize, face, bold);
        it = entries.emplace(std::move(key), Entry{renderer.CreateTexture(pixels), frame}).first;
    }
    it->second.lastUsedFrame = frame;
    return it->second.texture;
}

void TextCache::EndFrame() {
    ++frame;
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsedFrame > KEEP_UNUSED_FRAMES) {
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
