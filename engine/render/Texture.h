#pragma once
// A picture uploaded to one renderer. Made by Renderer::CreateTexture and shared through
// std::shared_ptr by whoever draws it (sprite caches, the text cache). A texture may outlive
// its renderer safely: it then frees nothing and draws nothing.

#include <memory>

namespace engine {

class Renderer;

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width; }   // pixels
    int Height() const { return height; }  // pixels
    // True while the renderer that made it is alive.
    bool Valid() const { return !rendererAlive.expired(); }
    // Every pixel fully opaque: drawn untinted-alpha, it needs no blending.
    bool Opaque() const { return opaque; }

private:
    friend class Renderer;
    Texture(void* native_, int width_, int height_, std::weak_ptr<void> alive)
        : native(native_), width(width_), height(height_), rendererAlive(std::move(alive)) {}

    void* native;  // the platform texture, owned
    int width;
    int height;
    bool opaque = false;
    std::weak_ptr<void> rendererAlive;
};

}  // namespace engine
