// Images keep painted looks between frames: whatever the copy they take (drawn directly on the
// first frame, painted once the look holds still, tinted as copied while the tint moves), the
// pixels on screen must come out the same.
#include "engine/platform/Display.h"
#include "engine/frontend/Frontend.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr int W = 160, H = 120;

// A round-cornered sprite with a gradient, so tints and soft edges both show; as big as the
// image, so the first frame's direct copy is not stretched either.
std::shared_ptr<const Sprite> SoftSprite() {
    PixelBuffer p(100, 70);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 100; ++x) {
            const int edge = std::min({x, y, 99 - x, 69 - y});
            p.At(x, y) = Pixel{static_cast<std::uint8_t>(150 + x), static_cast<std::uint8_t>(y * 3), 90,
                               static_cast<std::uint8_t>(edge >= 4 ? 255 : 60 * edge)};
        }
    return std::make_shared<Sprite>("test/soft", std::move(p), false);
}

class ImageLooks : public testing_support::WorldFixture {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        DisplaySettings s;
        s.headless = true;
        s.canvasWidth = W;
        s.canvasHeight = H;
        std::string error;
        display = Display::Open(s, &error);
        ASSERT_NE(display, nullptr) << error;
        ASSERT_TRUE(display->GetRenderer().Software()) << "offscreen frames are blended on the CPU";
        frontend = std::make_unique<Frontend>(display.get());
        canvas = &world.CreateGameObject("Canvas");
        canvas->AddComponent<RectTransform>().Stretch();
        canvas->AddComponent<Canvas>();
        // A patterned backdrop so that blending errors show.
        GameObject& back = world.CreateGameObject("Back", &canvas->GetTransform());
        back.AddComponent<RectTransform>().Stretch();
        back.AddComponent<Image>().color = Color::Hex(0x3070A0);
        image = &MakeImage();
    }

    // A new image in the middle of the canvas; the one before it is put away.
    Image& MakeImage() {
        if (image) image->GetGameObject().SetActive(false);
        GameObject& o = world.CreateGameObject("Image", &canvas->GetTransform());
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.sizeDelta = {100, 70};
        rt.SetAnchoredPosition({80, 60});
        return o.AddComponent<Image>();
    }

    PixelBuffer Frame() {
        frontend->DrawFrame(world, display->GetRenderer());
        return display->GetRenderer().ReadPixels();
    }

    static int MaxDifference(const PixelBuffer& a, const PixelBuffer& b) {
        int worst = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Pixel &p = a.At(x, y), &q = b.At(x, y);
                worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            }
        return worst;
    }

    std::unique_ptr<Display> display;
    std::unique_ptr<Frontend> frontend;
    GameObject* canvas = nullptr;
    Image* image = nullptr;
};

}  // namespace

TEST_F(ImageLooks, EveryFrameOfAHeldTintLooksLikeTheFirst) {
    struct Case {
        const char* name;
        bool sprite;
        Color tint;
    };
    const std::vector<Case> cases{
        {"grey half-transparent sprite (a disabled button)", true, Color(0.55f, 0.55f, 0.55f, 0.6f)},
        {"coloured opaque tint", true, Color(1.0f, 0.4f, 0.2f)},
        {"untinted sprite", true, Color::White()},
        {"see-through rectangle (a backdrop)", false, Color::Hex(0x0F1116, 0.6f)},
        {"nearly invisible rectangle", false, Color(1, 1, 1, 0.02f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->sprite = c.sprite ? SoftSprite() : nullptr;
        image->color = c.tint;
        const PixelBuffer first = Frame();
        EXPECT_NE(MaxDifference(first, PixelBuffer(W, H, Pixel{0x30, 0x70, 0xA0, 255})), 0) << "nothing drawn";
        for (int frame = 2; frame <= 4; ++frame) EXPECT_LE(MaxDifference(first, Frame()), 2) << "frame " << frame;
        if (c.sprite) {
            EXPECT_TRUE(image->DrewBaked());
        }
    }
}

TEST_F(ImageLooks, ATintThatMovesEveryFrameIsDrawnAsItIsNow) {
    // A fade that holds, moves and holds again: the painted copy of an earlier tint must never
    // be shown for a later one. Each frame is compared with a fresh image drawn once.
    const float alphas[] = {0.9f, 0.9f, 0.9f, 0.7f, 0.5f, 0.3f, 0.3f, 0.3f, 0.9f};
    for (bool withSprite : {true, false}) {
        SCOPED_TRACE(withSprite ? "sprite" : "rectangle");
        const auto sprite = withSprite ? SoftSprite() : nullptr;
        image = &MakeImage();
        Image* fading = image;
        fading->sprite = sprite;
        std::vector<PixelBuffer> frames;
        for (float a : alphas) {
            fading->color = Color(0.8f, 0.9f, 1.0f, a);
            frames.push_back(Frame());
        }
        for (std::size_t i = 0; i < frames.size(); ++i) {
            image = &MakeImage();
            image->sprite = sprite;
            image->color = Color(0.8f, 0.9f, 1.0f, alphas[i]);
            EXPECT_LE(MaxDifference(frames[i], Frame()), 2) << "frame " << i;
        }
    }
}

TEST_F(ImageLooks, ASlicedPictureOnTheMoveHasNoHairlinesBetweenItsPieces) {
    // A dialog popping up or a button's bounce draws its panel at a new fractional scale every
    // frame, straight from the nine pieces: their shared edges must not let the backdrop through.
    PixelBuffer opaque(60, 60, Pixel{200, 60, 40, 255});
    image->sprite = std::make_shared<Sprite>("test/panel", std::move(opaque), false);
    image->type = Image::Type::Sliced;
    image->sliceBorder = 20.0f;
    const Pixel backdrop{0x30, 0x70, 0xA0, 255};
    for (float scale : {0.913f, 1.037f, 1.0815f}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        image->GetGameObject().GetTransform().SetLocalScale({scale, scale, 1.0f});
        const PixelBuffer frame = Frame();
        ASSERT_FALSE(image->DrewBaked()) << "a look seen once is drawn directly";
        // Well inside the scaled panel (100 x 70 around (80, 60)): every pixel is the panel's.
        for (int y = 60 - 30; y < 60 + 30; ++y)
            for (int x = 80 - 42; x < 80 + 42; ++x) {
                const Pixel& p = frame.At(x, y);
                ASSERT_FALSE(p.r == backdrop.r && p.g == backdrop.g && p.b == backdrop.b) << "backdrop at " << x << ", " << y;
                ASSERT_GE(p.r, 150) << "a seam at " << x << ", " << y;
            }
    }
}

TEST_F(ImageLooks, AtItsOwnSizeThePictureIsItsOwnLookAndOtherSizesReadItsTexture) {
    // See-through pixels that still carry a colour (as exported pictures do): a painted copy
    // would clear them, sharing the texture keeps them; no copy may show the difference.
    PixelBuffer p(100, 70, Pixel{255, 0, 255, 0});
    for (int y = 10; y < 60; ++y)
        for (int x = 10; x < 90; ++x) p.At(x, y) = Pixel{static_cast<std::uint8_t>(x * 2), 200, static_cast<std::uint8_t>(y), static_cast<std::uint8_t>(x + 100)};
    const auto sprite = std::make_shared<Sprite>("test/rimmed", std::move(p), false);
    struct Case {
        const char* name;
        Color tint;
        int tolerance;  // a painted tint rounds once more than a tinted copy
    };
    for (const Case& c : {Case{"untinted", Color::White(), 0}, Case{"held tint", Color(0.5f, 0.8f, 1.0f, 0.7f), 2}}) {
        SCOPED_TRACE(c.name);
        image = &MakeImage();
        image->sprite = sprite;
        image->color = c.tint;
        const PixelBuffer first = Frame();  // drawn straight from the sprite
        for (int frame = 2; frame <= 4; ++frame) EXPECT_LE(MaxDifference(first, Frame()), c.tolerance) << "frame " << frame;
        EXPECT_TRUE(image->DrewBaked());
        EXPECT_EQ(image->LookTexture(), sprite->TextureFor(display->GetRenderer())) << "one copy of the picture";
    }

    // Twice as wide: a look of its own, painted from the texture's pixels, not a second decode.
    image = &MakeImage();
    image->sprite = sprite;
    image->GetComponent<RectTransform>()->sizeDelta = {150, 70};
    Frame();
    Frame();
    EXPECT_TRUE(image->DrewBaked());
    EXPECT_NE(image->LookTexture(), nullptr);
    EXPECT_NE(image->LookTexture(), sprite->TextureFor(display->GetRenderer()));
}

TEST_F(ImageLooks, AnImageHiddenForLongLetsGoOfItsLookAndShowsTheSameWhenBack) {
    image->sprite = SoftSprite();
    image->GetComponent<RectTransform>()->sizeDelta = {120, 84};  // a painted look of its own
    const PixelBuffer firstShown = Frame();  // drawn directly
    const PixelBuffer shown = Frame();
    const Texture* look = image->LookTexture();
    ASSERT_NE(look, nullptr);

    // A moment away (a dialog closed and opened again) keeps the look.
    image->GetGameObject().SetActive(false);
    for (int f = 0; f < 100; ++f) Frame();
    image->GetGameObject().SetActive(true);
    EXPECT_EQ(MaxDifference(shown, Frame()), 0);
    EXPECT_EQ(image->LookTexture(), look);

    // Long away: let go; back, it is drawn as on its first showing, then painted again.
    image->GetGameObject().SetActive(false);
    for (std::uint64_t f = 0; f < Sprite::IDLE_FRAMES + 2 * Sprite::IDLE_SWEEP_FRAMES; ++f) Frame();
    EXPECT_EQ(image->LookTexture(), nullptr);
    image->GetGameObject().SetActive(true);
    EXPECT_EQ(MaxDifference(firstShown, Frame()), 0) << "drawn directly";
    EXPECT_EQ(MaxDifference(shown, Frame()), 0) << "painted again";
    EXPECT_NE(image->LookTexture(), nullptr);
}

TEST_F(ImageLooks, ABigPicturesTintedCopyGoesWhenItsFadeIsOver) {
    // A screen-sized picture held at a half tint gets a tinted copy; once the tint moves on
    // (the fade ends untinted), the copy goes, and the picture looks as a fresh one does.
    const int BW = 640, BH = 480;
    PixelBuffer p(BW, BH);
    for (int y = 0; y < BH; ++y)
        for (int x = 0; x < BW; ++x) p.At(x, y) = Pixel{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 90, 255};
    const auto big = std::make_shared<Sprite>("test/big", std::move(p), false);
    image->sprite = big;
    image->GetComponent<RectTransform>()->sizeDelta = {BW, BH};
    image->color = Color(1, 1, 1, 0.5f);
    for (int f = 0; f < 4; ++f) Frame();
    EXPECT_TRUE(image->HoldsTintedCopy()) << "a held tint is painted into a copy";
    image->color = Color::White();
    const PixelBuffer after = Frame();
    EXPECT_FALSE(image->HoldsTintedCopy());
    image = &MakeImage();
    image->sprite = big;
    image->GetComponent<RectTransform>()->sizeDelta = {BW, BH};
    Frame();
    EXPECT_EQ(MaxDifference(after, Frame()), 0);
}
