#include "engine/ui/Image.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteBaker.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr float PI = 3.14159265358979f;

// Larger than a few screens: an effect is blowing it up; not worth painting.
constexpr long long MAX_BAKED_PIXELS = 4LL * 1920 * 1080;

// Where a ray from the centre at this angle leaves the rectangle.
Vector2 EdgePoint(const RectF& r, float radians) {
    const Vector2 c = r.Center();
    const float dx = std::cos(radians), dy = std::sin(radians);
    // Distances along the ray to the vertical and the horizontal sides; the nearer one is the
    // exit. A direction part near zero gets 1e9, which avoids dividing by it and cannot win. In a
    // 100 by 40 rectangle at angle 0, tx is 50 and ty is 1e9, so the ray leaves 50 to the right of
    // the centre.
    const float tx = std::abs(dx) > 1e-6f ? (r.w * 0.5f) / std::abs(dx) : 1e9f;
    const float ty = std::abs(dy) > 1e-6f ? (r.h * 0.5f) / std::abs(dy) : 1e9f;
    const float t = std::min(tx, ty);
    return {c.x + dx * t, c.y + dy * t};
}

// The world's hidden images that still hold painted looks.
struct HiddenImages {
    std::vector<Image*> items;
};

}  // namespace

void Image::OnEnable() { std::erase(GetWorld().Local<HiddenImages>().items, this); }

void Image::OnDisable() {
    if (!baked && !tinted) return;
    hiddenSince = Sprite::PaintedFrames();
    auto& hidden = GetWorld().Local<HiddenImages>().items;
    if (std::find(hidden.begin(), hidden.end(), this) == hidden.end()) hidden.push_back(this);
}

void Image::OnDestroy() { std::erase(GetWorld().Local<HiddenImages>().items, this); }

void Image::ReleaseHiddenLooks(World& world) {
    const std::uint64_t now = Sprite::PaintedFrames();
    if (now % Sprite::IDLE_SWEEP_FRAMES != 0) return;
    std::erase_if(world.Local<HiddenImages>().items, [now](Image* image) {
        if (now - image->hiddenSince <= Sprite::IDLE_FRAMES) return false;
        image->ReleaseLooks();
        return true;
    });
}

void Image::ReleaseLooks() {
    baked.reset();
    tinted.reset();
    bakedPixels = {};
    bakedKey = {};
    lastSeenKey = {};
}

RectF Image::LocalDrawRect(const RectTransform& rt) const {
    RectF r = rt.LocalRect();
    if (preserveAspect && sprite && sprite->Height() > 0 && r.h > 0) {
        const float aspect = static_cast<float>(sprite->Width()) / sprite->Height();
        const Vector2 c = r.Center();
        if (r.w / r.h > aspect) {
            r = {c.x - r.h * aspect * 0.5f, r.y, r.h * aspect, r.h};
        } else {
            r = {r.x, c.y - r.w / aspect * 0.5f, r.w, r.w / aspect};
        }
    }
    return r;
}

std::optional<Image::Placement> Image::AxisAlignedPlacement() const {
    const RectTransform* rt = Rect();
    if (rt == nullptr) return std::nullopt;
    const Affine2D m = rt->LocalToCanvas();
    if (!m.IsAxisAligned()) return std::nullopt;
    const RectF r = LocalDrawRect(*rt);
    const Vector2 p0 = m.Apply({r.x, r.y}), p1 = m.Apply({r.x + r.w, r.y + r.h});
    return Placement{{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y}, m.a, m.d};
}

void Image::PromiseCover(UiDrawContext& ctx, const std::optional<RectF>& clip) {
    if (!sprite || !(Pixel::From(DrawColor(ctx)) == Pixel{255, 255, 255, 255})) return;
    const std::optional<Placement> place = AxisAlignedPlacement();
    if (!place) return;
    const std::optional<LookPlace> look = PlaceOfLook(place->canvasRect, place->scaleX, place->scaleY);
    // Only a look already painted for this very place is copied as it is (see DrawBaked).
    if (!look || !baked || !baked->Valid() || bakedRenderer != ctx.renderer.Id() || !(look->key == bakedKey)) return;
    ctx.renderer.PromiseOpaqueCopy(*baked, look->x, look->y, clip);
}

void Image::Draw(UiDrawContext& ctx) {
    RectTransform* rt = Rect();
    if (rt == nullptr) {
        return;
    }
    const Color tint = DrawColor(ctx);
    if (tint.a <= 0.0f) {
        return;
    }
    const Affine2D m = rt->LocalToCanvas();
    const RectF r = LocalDrawRect(*rt);
    drewBaked = false;
    if (const std::optional<Placement> place = AxisAlignedPlacement()) {
        if (sprite && DrawBaked(ctx, place->canvasRect, place->scaleX, place->scaleY, tint)) return;
        if (!sprite && type != Type::Filled && DrawSolid(ctx, place->canvasRect, tint)) return;
    }
    const Texture* texture = sprite ? sprite->TextureFor(ctx.renderer) : nullptr;
    auto uvOf = [&](Vector2 local) { return Vector2((local.x - r.x) / r.w, (local.y - r.y) / r.h); };
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    auto quad = [&](RectF q, RectF uv) {
        const int base = static_cast<int>(vertices.size());
        vertices.push_back({m.Apply({q.x, q.y}), tint, {uv.x, uv.y}});
        vertices.push_back({m.Apply({q.x + q.w, q.y}), tint, {uv.x + uv.w, uv.y}});
        vertices.push_back({m.Apply({q.x + q.w, q.y + q.h}), tint, {uv.x + uv.w, uv.y + uv.h}});
        vertices.push_back({m.Apply({q.x, q.y + q.h}), tint, {uv.x, uv.y + uv.h}});
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    };

    if (type == Type::Filled) {
        const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
        if (amount <= 0.0f) return;
        if (fillMethod == FillMethod::Horizontal) {
            quad({r.x, r.y, r.w * amount, r.h}, {0, 0, amount, 1});
        } else if (fillMethod == FillMethod::Vertical) {
            // Fills from the bottom up, as a gauge does.
            quad({r.x, r.y + r.h * (1 - amount), r.w, r.h * amount}, {0, 1 - amount, 1, amount});
        } else {
            const float sweep = amount * (fillMethod == FillMethod::Radial360 ? 2 * PI : PI);
            const float start = fillOriginDegrees * PI / 180.0f;
            const float dir = fillClockwise ? 1.0f : -1.0f;
            const int steps = std::max(2, static_cast<int>(std::ceil(sweep / (PI / 36))));
            const Vector2 c = r.Center();
            vertices.push_back({m.Apply(c), tint, uvOf(c)});
            for (int i = 0; i <= steps; ++i) {
                const Vector2 p = EdgePoint(r, start + dir * sweep * i / steps);
                vertices.push_back({m.Apply(p), tint, uvOf(p)});
                if (i > 0) {
                    indices.push_back(0);
                    indices.push_back(i);
                    indices.push_back(i + 1);
                }
            }
        }
    } else if (type == Type::Sliced && sprite && sliceBorder > 0.0f) {
        const float bu = sliceBorder / sprite->Width(), bv = sliceBorder / sprite->Height();
        const float b = std::min({sliceBorder * sliceScale, r.w * 0.5f, r.h * 0.5f});
        float xs[4] = {r.x, r.x + b, r.x + r.w - b, r.x + r.w};
        float ys[4] = {r.y, r.y + b, r.y + r.h - b, r.y + r.h};
        if (m.IsAxisAligned()) {
            // A sliced picture on the move (a dialog popping up, a button's bounce) puts the
            // edges between its nine pieces on fractional pixels, where the software rasteriser
            // leaves a hairline between neighbouring triangles; on whole pixels they close up.
            for (float& x : xs) x = (std::round(m.a * x + m.tx) - m.tx) / m.a;
            for (float& y : ys) y = (std::round(m.d * y + m.ty) - m.ty) / m.d;
        }
        const float us[4] = {0, bu, 1 - bu, 1};
        const float vs[4] = {0, bv, 1 - bv, 1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
    } else if (m.IsAxisAligned()) {
        const Vector2 p0 = m.Apply({r.x, r.y}), p1 = m.Apply({r.x + r.w, r.y + r.h});
        const RectF dst{p0.x, p0.y, p1.x - p0.x, p1.y - p0.y};
        if (texture) {
            ctx.renderer.DrawTexture(*texture, dst, tint);
        } else {
            ctx.renderer.FillRect(dst, tint);
        }
        return;
    } else {
        quad(r, {0, 0, 1, 1});
    }
    ctx.renderer.DrawGeometry(vertices, indices, texture);
}

std::optional<Image::LookPlace> Image::PlaceOfLook(const RectF& canvasRect, float scaleX, float scaleY) const {
    const int x = static_cast<int>(std::lround(canvasRect.x)), y = static_cast<int>(std::lround(canvasRect.y));
    const int w = static_cast<int>(std::lround(canvasRect.x + canvasRect.w)) - x;
    const int h = static_cast<int>(std::lround(canvasRect.y + canvasRect.h)) - y;
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > MAX_BAKED_PIXELS) return std::nullopt;

    BakeKey key;
    key.sprite = sprite.get();
    key.width = w;
    key.height = h;
    key.type = type == Type::Sliced && sliceBorder <= 0.0f ? Type::Simple : type;
    if (key.type == Type::Sliced) {
        const float b = std::min({sliceBorder * sliceScale, canvasRect.w / scaleX * 0.5f, canvasRect.h / scaleY * 0.5f});
        key.sliceBorder = sliceBorder;
        key.borderX = b * scaleX;
        key.borderY = b * scaleY;
    }
    if (key.type == Type::Filled) {
        key.fillMethod = fillMethod;
        key.fillAmount = std::clamp(fillAmount, 0.0f, 1.0f);
        key.fillOriginDegrees = fillOriginDegrees;
        key.fillClockwise = fillClockwise;
        if (key.fillAmount <= 0.0f) return std::nullopt;
    }
    return LookPlace{x, y, key};
}

bool Image::DrawBaked(UiDrawContext& ctx, const RectF& canvasRect, float scaleX, float scaleY, const Color& tint) {
    const int x = static_cast<int>(std::lround(canvasRect.x)), y = static_cast<int>(std::lround(canvasRect.y));
    const int w = static_cast<int>(std::lround(canvasRect.x + canvasRect.w)) - x;
    const int h = static_cast<int>(std::lround(canvasRect.y + canvasRect.h)) - y;
    const std::optional<LookPlace> place = PlaceOfLook(canvasRect, scaleX, scaleY);
    if (!place) {
        // Nothing to see (done), or too big to paint (drawn the direct way).
        const bool tooBig = w > 0 && h > 0 && static_cast<long long>(w) * h > MAX_BAKED_PIXELS;
        return !tooBig;
    }
    const BakeKey& key = place->key;

    const bool current = baked && baked->Valid() && bakedRenderer == ctx.renderer.Id() && key == bakedKey;
    if (!current) {
        if (!(key == lastSeenKey)) {
            lastSeenKey = key;  // first sight of this look: draw it directly, paint it if it stays
            return false;
        }
        // One copy of the look: the texture's own where we blend on the CPU; beside the
        // texture only where the platform's software renderer needs it to paint a tint in.
        const bool keepPlain = ctx.renderer.Software() && !ctx.renderer.CpuBlending();
        if (key.type == Type::Simple && w == sprite->Width() && h == sprite->Height() && !keepPlain) {
            // At its own pixel size the look is the picture itself (a bake copies it pixel for
            // pixel, only clearing the colour of see-through pixels, which no copy shows): the
            // sprite's texture is shared instead of kept twice.
            baked = sprite->SharedTextureFor(ctx.renderer);
            bakedPixels = {};
        } else {
            BakeRequest q;
            q.width = w;
            q.height = h;
            switch (key.type) {
            case Type::Simple: q.kind = BakeRequest::Kind::Simple; break;
            case Type::Sliced:
                q.kind = BakeRequest::Kind::Sliced;
                q.borderSourcePixels = sliceBorder;
                q.borderX = key.borderX;
                q.borderY = key.borderY;
                break;
            case Type::Filled:
                q.fillAmount = key.fillAmount;
                if (fillMethod == FillMethod::Horizontal) {
                    q.kind = BakeRequest::Kind::Horizontal;
                } else if (fillMethod == FillMethod::Vertical) {
                    q.kind = BakeRequest::Kind::Vertical;
                } else {
                    q.kind = BakeRequest::Kind::Radial;
                    q.radialSweepRadians = key.fillAmount * (fillMethod == FillMethod::Radial360 ? 2 * PI : PI);
                    q.radialStartRadians = fillOriginDegrees * PI / 180.0f;
                    q.radialClockwise = fillClockwise;
                    q.localPerPixelX = 1.0f / scaleX;
                    q.localPerPixelY = 1.0f / scaleY;
                }
                break;
            }
            PixelBuffer plain = SpriteBaker::Bake(sprite->Pixels(), q);
            baked = keepPlain ? ctx.renderer.CreateTexture(plain) : ctx.renderer.CreateTexture(std::move(plain));
            bakedPixels = keepPlain ? std::move(plain) : PixelBuffer{};
        }
        tinted.reset();
        if (!baked) return false;
        bakedKey = key;
        bakedRenderer = ctx.renderer.Id();
    }
    CopyLook(ctx, {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)}, tint);
    drewBaked = true;
    return true;
}

void Image::ReleasePixels() {
    ReleaseLooks();
    if (sprite) sprite->ReleasePixels();
}

bool Image::DrawSolid(UiDrawContext& ctx, const RectF& canvasRect, const Color& tint) {
    // An opaque rectangle is a plain fill, the fastest thing there is; so is one too big to
    // keep, and any fill where the engine blends on the CPU itself. Only the platform's own
    // software blending of a fill is slow enough to paint it once and copy it.
    constexpr long long MAX_SOLID_PIXELS = 1920LL * 1080;
    // Colours are compared as pixels, so a change too small to alter a pixel value does not count
    // as a new colour.
    const Pixel want = Pixel::From(tint);
    if (want.a == 255 || !ctx.renderer.Software() || ctx.renderer.CpuBlending()) return false;
    const int x = static_cast<int>(std::lround(canvasRect.x)), y = static_cast<int>(std::lround(canvasRect.y));
    const int w = static_cast<int>(std::lround(canvasRect.x + canvasRect.w)) - x;
    const int h = static_cast<int>(std::lround(canvasRect.y + canvasRect.h)) - y;
    if (w <= 0 || h <= 0) return true;
    if (static_cast<long long>(w) * h > MAX_SOLID_PIXELS) return false;
    BakeKey key;
    key.width = w;
    key.height = h;
    // The key and the tinted texture are shared with DrawBaked; while baked is set, tinted belongs
    // to that picture and not to a plain rectangle.
    const bool ready = tinted && tinted->Valid() && bakedRenderer == ctx.renderer.Id() && key == bakedKey &&
                       !baked && tintedFor == want;
    if (!ready) {
        // A rectangle on the move or changing colour (a backdrop fading in) is blended as a
        // fill; one that holds still for two frames is painted once and copied from then on.
        const bool held = key == lastSeenKey && want == lastSeenTint;
        lastSeenKey = key;
        lastSeenTint = want;
        if (!held) return false;
        tinted = ctx.renderer.CreateTexture(PixelBuffer(w, h, want));
        if (!tinted) return false;
        // Leaving baked empty is what lets the next draw find the rectangle ready.
        baked.reset();
        bakedPixels = {};
        bakedKey = key;
        bakedRenderer = ctx.renderer.Id();
        tintedFor = want;
    }
    ctx.renderer.DrawTexture(*tinted, {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                       static_cast<float>(h)});
    return true;
}

void Image::CopyLook(UiDrawContext& ctx, const RectF& dst, const Color& tint) {
    const Pixel want = Pixel::From(tint);
    const Pixel held = lastSeenTint;
    lastSeenTint = want;
    // A big look's tinted copy (a full-screen picture fading) goes as soon as the tint moves
    // on: kept, it would hold a whole second picture after the fade for a tint that is over.
    constexpr long long BIG_COPY_PIXELS = 512LL * 512;
    if (tinted && !(tintedFor == want) &&
        static_cast<long long>(tinted->Width()) * tinted->Height() >= BIG_COPY_PIXELS)
        tinted.reset();
    if (want == Pixel{255, 255, 255, 255}) {
        ctx.renderer.DrawTexture(*baked, dst);
        return;
    }
    if (!(tinted && tinted->Valid() && tintedFor == want) && want == held && ctx.renderer.Software()) {
        // Tinted the way the renderer tints a copy: each channel times the tint's, over 255.
        PixelBuffer painted = baked->CpuPixels().Empty() ? bakedPixels : baked->CpuPixels();
        Pixel* p = painted.Data();
        for (std::size_t i = 0, n = static_cast<std::size_t>(painted.Width()) * painted.Height(); i < n; ++i) {
            p[i].r = static_cast<std::uint8_t>(p[i].r * want.r / 255);
            p[i].g = static_cast<std::uint8_t>(p[i].g * want.g / 255);
            p[i].b = static_cast<std::uint8_t>(p[i].b * want.b / 255);
            p[i].a = static_cast<std::uint8_t>(p[i].a * want.a / 255);
        }
        tinted = ctx.renderer.CreateTexture(std::move(painted));
        tintedFor = want;
    }
    if (tinted && tinted->Valid() && tintedFor == want) {
        ctx.renderer.DrawTexture(*tinted, dst);
    } else {
        ctx.renderer.DrawTexture(*baked, dst, tint);
    }
}

void Image::ReadFields(FieldReader& fields) {
    Graphic::ReadFields(fields);
    std::string path;
    fields.Read("sprite", path);
    // An empty or absent path leaves the current sprite alone.
    if (!path.empty()) SetSprite(path);
    fields.ReadEnum("imageType", type, {{"Simple", Type::Simple}, {"Sliced", Type::Sliced}, {"Filled", Type::Filled}});
    fields.Read("sliceBorder", sliceBorder);
    fields.Read("sliceScale", sliceScale);
    fields.ReadEnum("fillMethod", fillMethod,
                    {{"Radial360", FillMethod::Radial360}, {"Radial180", FillMethod::Radial180},
                     {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}});
    fields.Read("fillAmount", fillAmount);
    // Data out of range is reported here, while drawing clamps whatever value it finds.
    if (fillAmount < 0.0f || fillAmount > 1.0f) fields.Fail("fillAmount", "expected 0-1");
    fields.Read("fillOriginDegrees", fillOriginDegrees);
    fields.Read("fillClockwise", fillClockwise);
    fields.Read("preserveAspect", preserveAspect);
}

}  // namespace engine
