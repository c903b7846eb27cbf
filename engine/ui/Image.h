#pragma once
// A picture on the canvas: a sprite (or, with none, a plain rectangle of its colour) tinted
// by its colour. Drawn whole (Simple), nine-sliced so rounded corners keep their size while
// it stretches (Sliced, with a border in sprite pixels), or partly (Filled): a radial sweep
// of fillAmount × 360° (or × 180°) from fillOriginDegrees (0 = pointing right, growing
// clockwise on screen unless fillClockwise is false), or a horizontal/vertical share.
// Showing and hiding is the component's enabled flag or the object's active flag.

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

#include <memory>
#include <optional>
#include <string_view>

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Radial360, Radial180, Horizontal, Vertical };

    std::shared_ptr<const Sprite> sprite;
    Type type = Type::Simple;
    float sliceBorder = 0.0f;  // sprite pixels kept unstretched at each edge (Sliced)
    float sliceScale = 1.0f;   // canvas units per sprite pixel of the border
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;         // [0, 1]
    float fillOriginDegrees = 0.0f;  // radial: where the sweep starts
    bool fillClockwise = true;
    bool preserveAspect = false;

    void SetSprite(std::string_view resourcePath) { sprite = Sprite::Load(resourcePath); }
    // Drawing: an image that is not turned keeps its look painted at the pixel size it is
    // drawn (SpriteBaker) and copies it 1:1. The look is painted again only when the same
    // new size (or fill, or sprite) shows two frames running, so a pop-up that scales a
    // panel every frame is drawn the direct way until it settles. A tint that stays the
    // same two frames running (a disabled button's grey, a half-transparent backdrop) is
    // painted into a second copy of the look when the renderer blends in software, where a
    // tinted copy costs many times a plain one; a tint that changes every frame (a fading
    // icon) tints the plain look as it is copied, and a GPU always tints as it copies.
    void Draw(UiDrawContext& context) override;
    // Tells the renderer, before anything is drawn, the pixels this image's next Draw will
    // cover with opaque ones: only when it will copy its painted look 1:1 and untinted (the
    // look is current for its place and size), so that whatever lies under them need not be
    // drawn (the chase view under the dashboard).
    void PromiseCover(UiDrawContext& context, const std::optional<RectF>& clip) override;
    // Whether the last Draw copied a painted look (tests, benchmarks).
    bool DrewBaked() const { return drewBaked; }
    // The painted look it copies from, if any (tests: at the picture's own size it is the
    // sprite's texture, not a copy).
    const Texture* LookTexture() const { return baked.get(); }
    bool HoldsTintedCopy() const { return tinted != nullptr; }
    // Lets go of its painted looks and of its picture's decoded pixels, for a picture that
    // will not be seen for a while (a story page covered by the next); drawn again, it is
    // decoded and painted anew.
    void ReleasePixels();
    // An image hidden (disabled, or its object inactive) for Sprite::IDLE_FRAMES painted
    // frames lets go of its painted looks; shown again it paints them anew, as when first
    // shown. Run by the UI's draw pass once a frame.
    static void ReleaseHiddenLooks(World& world);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Graphic's fields and sprite (resource path), imageType ("type" names the component),
    // sliceBorder, sliceScale, fillMethod, fillAmount, fillOriginDegrees, fillClockwise,
    // preserveAspect.
    void ReadFields(FieldReader& fields) override;

private:
    struct BakeKey {
        const Sprite* sprite = nullptr;
        int width = 0, height = 0;  // pixels
        Type type = Type::Simple;
        float sliceBorder = 0, borderX = 0, borderY = 0;
        FillMethod fillMethod = FillMethod::Radial360;
        float fillAmount = 1, fillOriginDegrees = 0;
        bool fillClockwise = true;
        bool operator==(const BakeKey&) const = default;
    };
    // Where the image lands on the canvas when it is not turned (its sprite's aspect kept
    // when asked), and the scale of its axes; nothing when it is turned.
    struct Placement {
        RectF canvasRect;
        float scaleX = 1, scaleY = 1;
    };
    std::optional<Placement> AxisAlignedPlacement() const;
    RectF LocalDrawRect(const RectTransform& rt) const;
    // The painted look for that place: its top-left pixel and key; nothing when there is
    // nothing to see or it is too big to paint.
    struct LookPlace {
        int x = 0, y = 0;
        BakeKey key;
    };
    std::optional<LookPlace> PlaceOfLook(const RectF& canvasRect, float scaleX, float scaleY) const;
    bool DrawBaked(UiDrawContext& context, const RectF& canvasRect, float scaleX, float scaleY, const Color& tint);
    // A sprite-less image in a see-through colour: its rectangle painted once in that colour.
    bool DrawSolid(UiDrawContext& context, const RectF& canvasRect, const Color& tint);
    // Copies the painted look with this tint: the tinted copy when it has one for it (or the
    // tint held since last frame and one is made now), else the plain look tinted.
    void CopyLook(UiDrawContext& context, const RectF& dst, const Color& tint);

    BakeKey bakedKey;
    BakeKey lastSeenKey;
    std::shared_ptr<Texture> baked;
    PixelBuffer bakedPixels;  // the plain look, kept to tint it where the texture keeps none
    std::uint64_t bakedRenderer = 0;
    std::shared_ptr<Texture> tinted;  // the look with a tint painted in (sprite-less: the rectangle)
    Pixel tintedFor;      // the tint painted into `tinted`
    Pixel lastSeenTint;   // the tint of the last copy
    bool drewBaked = false;
    std::uint64_t hiddenSince = 0;  // Sprite::PaintedFrames() when disabled
    void ReleaseLooks();
};

}  // namespace engine
