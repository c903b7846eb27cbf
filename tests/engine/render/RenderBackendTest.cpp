// The Renderer over a backend of our own that only notes what it is asked: the platform's
// copies of pictures are made when the platform first needs them and freed with the picture,
// a picture outliving its renderer frees nothing, and a window's frame reaches the backend
// call for call, its clear held back until something shows under it.
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// What the backend was asked, kept by the test so that it can be read after the backend is gone.
struct Noted {
    std::vector<std::string> calls;
    std::set<std::uint64_t> textures;
};

// Holds references into the test's Noted, so that Noted must be declared before the renderer that
// owns this backend and outlive it. Flush, the streaming calls, UpdateTexture and ReadPixels leave
// no entry in the call list, so a test comparing that list cannot see them.
class NotingBackend final : public RenderBackend {
public:
    explicit NotingBackend(Noted& noted) : calls(noted.calls), textures(noted.textures) {}
    std::vector<std::string>& calls;
    std::set<std::uint64_t>& textures;

    bool Software() const override { return true; }
    PixelLayout StreamingLayout() const override { return PixelLayout::Bgra(); }
    void SetClip(const std::optional<PixelArea>& a) override {
        // Notes the size alone, so a clip at the wrong place but of the right size reads the same.
        calls.push_back(a ? "clip " + std::to_string(a->w) + "x" + std::to_string(a->h) : "clip none");
    }
    void Clear(Pixel) override { calls.push_back("clear"); }
    void Flush() override {}
    void FillRect(const RectF&, Pixel c) override { calls.push_back("fill " + std::to_string(c.a)); }
    void Copy(std::uint64_t t, const std::optional<PixelArea>&, const RectF&, Pixel, bool blend) override {
        // An id that was never made, or was already freed, reads "copy of nothing", which no test
        // expects; drawing before the platform copy exists therefore fails the comparison.
        calls.push_back(std::string(textures.contains(t) ? "copy" : "copy of nothing") + (blend ? " blended" : ""));
    }
    void Geometry(std::uint64_t t, std::span<const Vertex> v, std::span<const int>) override {
        // Counts vertices, not indices, so the number is right for unindexed lists: 3 vertices
        // give "triangles 1". Id 0 stands for no texture.
        calls.push_back("triangles " + std::to_string(v.size() / 3) + (t != 0 ? " textured" : ""));
    }
    bool MakeTexture(std::uint64_t t, const PixelBuffer&) override {
        calls.push_back("make");
        textures.insert(t);
        return true;
    }
    bool MakeStreamingTexture(std::uint64_t t, int, int, bool) override {
        // Remembered but not noted: a later free of this id still shows up as "free".
        textures.insert(t);
        return true;
    }
    bool HasTexture(std::uint64_t t) const override { return textures.contains(t); }
    void FreeTexture(std::uint64_t t) override {
        // erase returns 0 for an id not held, so only a free that released something is noted.
        if (textures.erase(t)) calls.push_back("free");
    }
    bool UpdateTexture(std::uint64_t, const PixelBuffer&) override { return true; }
    Pixel* LockTexture(std::uint64_t, int*) override { return nullptr; }
    void UnlockTexture(std::uint64_t) override {}
    PixelBuffer ReadPixels() override { return PixelBuffer(4, 4); }
};

PixelBuffer Picture(int w, int h, std::uint8_t alpha) { return PixelBuffer(w, h, Pixel{200, 100, 50, alpha}); }

}  // namespace

TEST(RenderBackend, APictureKeptOnTheCpuGetsItsPlatformCopyWhenFirstStretchedAndLosesItWithThePicture) {
    Noted backend;
    PixelBuffer frame(32, 32);
    // Blending on the CPU writes into frame, which is declared earlier and so outlives the
    // renderer.
    auto renderer = std::make_unique<Renderer>(std::make_shared<NotingBackend>(backend), 32, 32, true,
                                               PixelTarget(frame.Data(), 32, 32, 32));
    auto picture = renderer->CreateTexture(Picture(8, 8, 255));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Layout(), PixelLayout::Rgba());
    renderer->Clear(Color::Black());
    renderer->DrawTexture(*picture, {0, 0, 8, 8});   // 1:1: blended on the CPU, no platform copy
    renderer->DrawTexture(*picture, {8, 8, 16, 16});  // stretched: the platform draws it
    renderer->Finish();
    // std::count matches whole strings, so "copy blended" or "copy of nothing" would not count.
    // One "copy" for two draws shows that the 1:1 draw never reached the backend.
    EXPECT_EQ(std::count(backend.calls.begin(), backend.calls.end(), "make"), 1);
    EXPECT_EQ(std::count(backend.calls.begin(), backend.calls.end(), "copy"), 1) << "the opaque picture replaces";
    picture.reset();
    EXPECT_TRUE(backend.textures.empty()) << "the platform copy goes with the picture";
    EXPECT_EQ(backend.calls.back(), "free");

    auto outliving = renderer->CreateStreamingTexture(4, 4, true);
    ASSERT_NE(outliving, nullptr);
    EXPECT_EQ(outliving->Layout(), PixelLayout::Bgra()) << "streaming textures take the backend's byte order";
    renderer.reset();
    // Drops whatever was noted while the renderer went down, leaving only what the picture's own
    // release causes.
    backend.calls.clear();
    EXPECT_FALSE(outliving->Valid());
    outliving.reset();
    EXPECT_TRUE(backend.calls.empty()) << "a picture outliving its renderer frees nothing";
}

TEST(RenderBackend, AWindowsFrameReachesTheBackendCallForCall) {
    Noted backend;
    Renderer renderer(std::make_shared<NotingBackend>(backend), 32, 32);
    auto picture = renderer.CreateTexture(Picture(4, 4, 128));
    ASSERT_NE(picture, nullptr);
    // Forgets the "make" from creating the picture; the expected list has none, so the copy must
    // already exist before the frame starts.
    backend.calls.clear();
    renderer.Clear(Color::Black());
    renderer.FillRect({0, 0, 8, 8}, Color(1, 0, 0, 0.5f));
    renderer.PushClip({2, 2, 10, 10});
    renderer.DrawTexture(*picture, {0, 0, 4, 4});
    renderer.PopClip();
    const Vertex tri[3] = {{{0, 0}, Color::White(), {0, 0}}, {{4, 0}, Color::White(), {1, 0}}, {{0, 4}, Color::White(), {0, 1}}};
    renderer.DrawGeometry(tri, {}, picture.get());
    renderer.Finish();
    // The half-transparent fill cannot hide the clear, so the clear must come first. Alpha 0.5 of
    // 255 is 127.5, rounded to 128.
    const std::vector<std::string> want = {"clear",    "fill 128",      "clip 10x10", "copy blended",
                                           "clip none", "triangles 1 textured"};
    EXPECT_EQ(backend.calls, want);
    // Clear, fill, copy and triangles make four; the two clip changes are not counted.
    EXPECT_EQ(renderer.FrameStats().drawCalls, 4);
}
