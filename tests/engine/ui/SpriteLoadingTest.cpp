// Pictures from files are decoded when first drawn, kept once (in the texture that draws
// them), let go at a scene change when nothing shows them any more, and a file that turns
// out unreadable only when decoded still shows the placeholder and is reported.
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "support/HeadlessScreen.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

constexpr int W = 64, H = 48;

class SpriteLoading : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        previousRoot = Resources::Root();
        root = std::filesystem::temp_directory_path() / ("deadshift-sprites-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Images");
        Resources::SetRoot(root);
        Sprite::ClearCache();
        // Red left half, blue right half: what a picture drawn from the file must show.
        PixelBuffer halves(20, 10);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 20; ++x) halves.At(x, y) = x < 10 ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255};
        ASSERT_TRUE(halves.SavePng(root / "Images/halves.png"));
        ASSERT_TRUE(PixelBuffer(8, 8, Pixel{0, 255, 0, 255}).SavePng(root / "Images/green.png"));
        ASSERT_TRUE(screen.IsOpen()) << screen.OpenError();
    }
    void TearDown() override {
        Sprite::ClearCache();
        Resources::SetRoot(previousRoot);
        std::filesystem::remove_all(root);
    }

    // A canvas with one image of the sprite at (10, 10), as big as the picture.
    void Show(World& world, const std::string& path, int w, int h) {
        GameObject& canvas = world.CreateGameObject("Canvas");
        canvas.AddComponent<RectTransform>().Stretch();
        canvas.AddComponent<Canvas>();
        GameObject& o = world.CreateGameObject("Picture", &canvas.GetTransform());
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.pivot = {0, 0};
        rt.sizeDelta = {static_cast<float>(w), static_cast<float>(h)};
        rt.SetAnchoredPosition({10, 10});
        o.AddComponent<Image>().SetSprite(path);
    }

    std::filesystem::path root, previousRoot;
    testing_support::HeadlessScreen screen{[] {
        DisplaySettings s;
        s.canvasWidth = W;
        s.canvasHeight = H;
        return s;
    }()};
};

TEST_F(SpriteLoading, SizeComesFromTheFileAndPixelsWhenFirstDrawnThenOnlyTheTextureKeepsThem) {
    const auto sprite = Sprite::Load("Images/halves");
    EXPECT_EQ(sprite->Width(), 20);
    EXPECT_EQ(sprite->Height(), 10);
    EXPECT_FALSE(sprite->Decoded()) << "loading reads the header only";
    EXPECT_FALSE(sprite->IsMissing());

    Show(screen.GetWorld(), "Images/halves", 20, 10);
    const PixelBuffer frame = screen.NextFrame();
    EXPECT_EQ(frame.At(12, 15), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(frame.At(27, 15), (Pixel{0, 0, 255, 255}));
    EXPECT_TRUE(sprite->Decoded());
    EXPECT_FALSE(sprite->KeepsPixels()) << "the texture holds the one copy";

    // Asked for its pixels (a baked look), the sprite reads the texture's: the same picture,
    // still one copy.
    EXPECT_EQ(sprite->Pixels().At(15, 5), (Pixel{0, 0, 255, 255}));
    EXPECT_FALSE(sprite->KeepsPixels());
    EXPECT_TRUE(Sprite::MissingPaths().empty());
}

TEST_F(SpriteLoading, AFileThatCannotBeDecodedDrawsThePlaceholderAtItsSizeAndIsReported) {
    // A PNG header (a 16 × 16 picture) and nothing a decoder can read after it.
    {
        std::ifstream in(root / "Images/green.png", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        bytes[16 + 3] = 16;  // width 16
        bytes[20 + 3] = 16;  // height 16
        bytes.resize(40);
        std::ofstream(root / "Images/broken.png", std::ios::binary) << bytes;
    }
    const auto sprite = Sprite::Load("Images/broken");
    EXPECT_EQ(sprite->Width(), 16);
    EXPECT_TRUE(Sprite::MissingPaths().empty()) << "not known before it is decoded";

    Show(screen.GetWorld(), "Images/broken", 16, 16);
    const PixelBuffer frame = screen.NextFrame();
    EXPECT_TRUE(sprite->IsMissing());
    ASSERT_EQ(Sprite::MissingPaths().size(), 1u);
    EXPECT_EQ(Sprite::MissingPaths()[0], "Images/broken");
    EXPECT_EQ(frame.At(10, 10), (Pixel{255, 0, 255, 255})) << "the checker's magenta corner";
    EXPECT_EQ(frame.At(18, 10), (Pixel{0, 0, 0, 255}));

    // A path with no file at all is known missing at once.
    EXPECT_TRUE(Sprite::Load("Images/nothing")->IsMissing());
    EXPECT_EQ(Sprite::MissingPaths().size(), 2u);
}

TEST_F(SpriteLoading, ASceneChangeLetsGoOfWhatOnlyTheOldSceneShowed) {
    World& world = screen.GetWorld();
    world.Scenes().Register("Red", [this](World& w) { Show(w, "Images/halves", 20, 10); });
    world.Scenes().Register("Green", [this](World& w) { Show(w, "Images/green", 8, 8); });
    const auto kept = Sprite::Load("Images/green");  // held by someone outside the scenes too

    world.LoadSceneNow("Red");
    screen.NextFrame();
    std::weak_ptr<const Sprite> red = Sprite::Load("Images/halves");
    EXPECT_EQ(Sprite::CachedCount(), 2);

    world.LoadSceneNow("Green");
    EXPECT_TRUE(red.expired()) << "only the old scene showed it";
    EXPECT_EQ(Sprite::CachedCount(), 1);
    EXPECT_EQ(Sprite::Load("Images/green"), kept) << "what the new scene shows stays the same sprite";
    const PixelBuffer frame = screen.NextFrame();
    EXPECT_EQ(frame.At(12, 12), (Pixel{0, 255, 0, 255}));

    // Back again: loaded anew from the file, the same picture.
    world.LoadSceneNow("Red");
    EXPECT_EQ(screen.NextFrame().At(27, 15), (Pixel{0, 0, 255, 255}));
}

TEST_F(SpriteLoading, APictureNotDrawnForLongLetsGoOfItsPixelsAndIsDecodedAgainWhenShown) {
    Show(screen.GetWorld(), "Images/halves", 20, 10);
    const auto sprite = Sprite::Load("Images/halves");
    GameObject* picture = screen.GetWorld().Find("Picture");
    ASSERT_NE(picture, nullptr);
    screen.NextFrame();
    screen.NextFrame();
    ASSERT_TRUE(sprite->Decoded());

    picture->SetActive(false);
    // The image lets go of its look first, then the sprite of the pixels nothing holds.
    for (std::uint64_t f = 0; f < 2 * Sprite::IDLE_FRAMES + 3 * Sprite::IDLE_SWEEP_FRAMES; ++f) screen.NextFrame();
    EXPECT_FALSE(sprite->Decoded());

    picture->SetActive(true);
    const PixelBuffer frame = screen.NextFrame();
    EXPECT_EQ(frame.At(12, 15), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(frame.At(27, 15), (Pixel{0, 0, 255, 255}));
    EXPECT_TRUE(sprite->Decoded());
}

}  // namespace
