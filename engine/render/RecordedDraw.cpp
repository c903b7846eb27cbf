/*
 * Folds a call's fields into one FNV-1a value in a fixed order; as Renderer::Damage compares
 * signatures between frames, a field left out here would let a change go undrawn.
 */
#include "engine/render/RecordedDraw.h"

#include <cstring>
#include <span>

namespace engine {

namespace {

// 64-bit FNV-1a over the bytes given.
class Hash {
public:
    void Add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 0x100000001b3ull;
    }
    template <typename T>
    void Add(const T& v) {
        Add(&v, sizeof v);
    }
    void Add(const std::optional<RectF>& r) {
        // The flag goes in first, so no rectangle differs from an all-zero one.
        Add(r.has_value());
        if (r) Add(*r);
    }
    std::uint64_t Value() const { return value; }

private:
    std::uint64_t value = 0xcbf29ce484222325ull;
};

}  // namespace

std::uint64_t RecordedDraw::Signature() const {
    Hash h;
    h.Add(kind);
    h.Add(rect);
    h.Add(color);
    h.Add(source);
    h.Add(clip);
    // Texture serials start at 1, so 0 stands for no texture.
    h.Add(texture ? texture->Serial() : 0);
    h.Add(texture ? texture->Version() : 0);
    h.Add(vertices.size());
    h.Add(vertices.data(), vertices.size() * sizeof(Vertex));
    h.Add(indices.size());
    h.Add(indices.data(), indices.size() * sizeof(int));
    return h.Value();
}

}  // namespace engine
