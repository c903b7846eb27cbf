#include "engine/render/Renderer.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Canvas values far past any screen, or no number at all (a template's 3e9, a line spacing
// that overflows), are pinned to pixels far off it: a float beyond int's range is no int.
constexpr float PIXEL_LIMIT = 16777216.0f;  // 2^24 pixels from the corner
int PixelOf(float v) { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -PIXEL_LIMIT, PIXEL_LIMIT)); }
// A size may span from the lowest such pixel past the highest.
int PixelSizeOf(float v) { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -4 * PIXEL_LIMIT, 4 * PIXEL_LIMIT)); }

// A rectangle at no number at all is drawn nowhere.
bool AtNoNumber(const RectF& r) { return std::isnan(r.x) || std::isnan(r.y) || std::isnan(r.w) || std::isnan(r.h); }

// Whole pixels a fill covers, as the platform takes them: the corner cut to whole units, the
// size too but never below one.
PixelArea FillArea(const RectF& r) {
    return {PixelOf(r.x), PixelOf(r.y), std::max(1, PixelSizeOf(r.w)), std::max(1, PixelSizeOf(r.h))};
}

// Splitting pays only for big pictures whose opaque middle is most of them.
constexpr int MIN_SPLIT_PIXELS = 128 * 128;

// The opaque rectangle around the picture's centre: the rows whose opaque run through the
// centre column is nearly as wide as the widest, and the columns all of those rows share.
Texture::Area FindOpaqueInterior(const PixelBuffer& pixels) {
    const int w = pixels.Width(), h = pixels.Height();
    if (w * h < MIN_SPLIT_PIXELS) return {};
    const int cx = w / 2, cy = h / 2;
    auto run = [&](int y) -> std::pair<int, int> {  // [left, right) of the opaque run through cx
        if (pixels.At(cx, y).a != 255) return {0, 0};
        int l = cx, r = cx + 1;
        while (l > 0 && pixels.At(l - 1, y).a == 255) --l;
        while (r < w && pixels.At(r, y).a == 255) ++r;
        return {l, r};
    };
    const auto [cl, cr] = run(cy);
    if (cr - cl < w / 2) return {};
    const int minWidth = (cr - cl) * 9 / 10;
    int left = cl, right = cr, top = cy, bottom = cy + 1;
    auto grow = [&](int y) {
        const auto [l, r] = run(y);
        if (r - l < minWidth || std::max(left, l) >= std::min(right, r)) return false;
        left = std::max(left, l);
        right = std::min(right, r);
        return true;
    };
    while (top > 0 && grow(top - 1)) --top;
    while (bottom < h && grow(bottom)) ++bottom;
    const Texture::Area area{left, top, right - left, bottom - top};
    return area.w * area.h * 2 >= w * h ? area : Texture::Area{};
}

// Worth naming as a cover: a band smaller than this saves less than it costs to cut around.
constexpr int MIN_COVER_PIXELS = 48 * 48;
constexpr std::size_t MAX_COVER_BANDS = 12;

// Bands of rows along the picture's widest opaque run of each row, each keeping the columns
// all its rows share.
std::vector<Texture::Area> FindOpaqueCover(const PixelBuffer& pixels, bool opaque) {
    const int w = pixels.Width(), h = pixels.Height();
    if (opaque) return {Texture::Area{0, 0, w, h}};
    std::vector<Texture::Area> bands;
    if (w * h < MIN_COVER_PIXELS) return bands;
    auto widest = [&](int y) -> std::pair<int, int> {
        const Pixel* row = &pixels.At(0, y);
        int bestL = 0, bestR = 0;
        for (int x = 0; x < w;) {
            if (row[x].a != 255) {
                ++x;
                continue;
            }
            const int l = x;
            while (x < w && row[x].a == 255) ++x;
            if (x - l > bestR - bestL) bestL = l, bestR = x;
        }
        return {bestL, bestR};
    };
    auto close = [&](int left, int right, int top, int bottom) {
        const Texture::Area band{left, top, right - left, bottom - top};
        if (band.w * band.h >= MIN_COVER_PIXELS && bands.size() < MAX_COVER_BANDS) bands.push_back(band);
    };
    int left = 0, right = 0, top = 0;
    for (int y = 0; y < h; ++y) {
        const auto [l, r] = widest(y);
        const int keptL = std::max(left, l), keptR = std::min(right, r);
        // It goes on while the row's run and the band are nearly the same columns: a row much
        // narrower would cut the band down, one much wider starts a wider band.
        if (right > left && (keptR - keptL) * 8 >= (right - left) * 7 && (keptR - keptL) * 8 >= (r - l) * 7) {
            left = keptL, right = keptR;
            continue;
        }
        if (right > left) close(left, right, top, y);
        left = l, right = r, top = y;
    }
    if (right > left) close(left, right, top, h);
    return bands;
}

std::uint64_t NextRendererId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace

Renderer::Renderer(std::shared_ptr<RenderBackend> backend_, int canvasWidth_, int canvasHeight_,
                   bool canvasIsWholeTarget_, std::optional<PixelTarget> cpuTarget_)
    : backend(std::move(backend_)), canvasWidth(canvasWidth_), canvasHeight(canvasHeight_), id(NextRendererId()),
      canvasIsWholeTarget(canvasIsWholeTarget_), cpuTarget(cpuTarget_), clipPixels{0, 0, canvasWidth_, canvasHeight_},
      difference(PixelArea{0, 0, canvasWidth_, canvasHeight_}) {}

Renderer::~Renderer() = default;

void Renderer::Clear(const Color& color) {
    if (cpuTarget) {
        DrawHeld();
        DoPendingClear();
        CheckPromises();
        difference.StartFrame(color);
        holding = true;
    }
    pendingClear = color;
    if (!canvasIsWholeTarget) DoPendingClear();
}

void Renderer::Finish() {
    DrawHeld();
    DoPendingClear();
    CheckPromises();
}

void Renderer::PromiseOpaqueCopy(const Texture& texture, int x, int y, const std::optional<RectF>& clip) {
    if (!takePromises || !cpuTarget || !texture.Valid() || texture.cpuPixels.Empty()) return;
    const PixelArea inside = PixelArea::Intersect(ClipPixelsOf(clip), cpuTarget->Whole());
    bool any = false;
    for (const Texture::Area& band : texture.OpaqueCover()) {
        const PixelArea a = PixelArea::Intersect({x + band.x, y + band.y, band.w, band.h}, inside);
        if (a.Empty()) continue;
        coveredAhead.push_back(a);
        stats.coveredAhead += static_cast<long long>(a.w) * a.h;
        any = true;
    }
    if (any) promises.push_back({texture.Serial(), x, y, false});
}

void Renderer::CheckPromises() {
    int broken = 0;
    for (const Promise& p : promises) broken += p.kept ? 0 : 1;
    if (broken > 0) {
        if (brokenPromises == 0)
            Log::Warning("render", std::to_string(broken) + " promised opaque cop" + (broken == 1 ? "y" : "ies") +
                                       " did not come: what lies under shows the last frame's pixels");
        brokenPromises += broken;
    }
    promises.clear();
    coveredAhead.clear();
}

void Renderer::DoPendingClear() {
    if (!pendingClear) return;
    const Pixel c = Pixel::From(*pendingClear);
    pendingClear.reset();
    backend->Clear(c);  // the whole target; the clip stays what the caller set
    ++stats.drawCalls;
}

void Renderer::BeforeDraw(const RectF& covered, bool opaque) {
    if (!pendingClear) return;
    const RectF seen = clips.empty() ? covered : RectF::Intersect(clips.back(), covered);
    const bool hidesCanvas = opaque && seen.x <= 0.0f && seen.y <= 0.0f && seen.x + seen.w >= canvasWidth &&
                             seen.y + seen.h >= canvasHeight;
    if (hidesCanvas) pendingClear.reset();
    else DoPendingClear();
}

void Renderer::BeforeCpuDraw() { backend->Flush(); }

void Renderer::FillRect(const RectF& rect, const Color& color) {
    if (rect.Empty() || AtNoNumber(rect) || color.a <= 0.0f) {
        return;
    }
    if (cpuTarget && !drawingHeld) {
        RecordedDraw call;
        call.kind = RecordedDraw::Kind::Fill;
        call.rect = rect;
        call.color = color;
        call.clip = CurrentClip();
        if (Hold(std::move(call))) return;
    }
    const Pixel c = Pixel::From(color);
    BeforeDraw(rect, c.a == 255);
    if (cpuTarget) {
        BeforeCpuDraw();
        cpuTarget->Fill(FillArea(rect), clipPixels, c);
    } else {
        backend->FillRect(rect, c);
    }
    Count(2);
}

void Renderer::DrawTexture(const Texture& texture, const RectF& dst, const Color& tint,
                           const std::optional<RectF>& src) {
    if (!texture.Valid() || dst.Empty() || AtNoNumber(dst) || tint.a <= 0.0f) {
        return;
    }
    if (cpuTarget && !drawingHeld) {
        RecordedDraw call;
        call.kind = RecordedDraw::Kind::Copy;
        call.rect = dst;
        call.color = tint;
        call.source = src;
        call.texture = texture.shared_from_this();
        call.clip = CurrentClip();
        if (Hold(std::move(call))) return;
    }
    BeforeDraw(src ? RectF{} : dst, texture.Opaque() && tint.a >= 1.0f);
    if (CpuCopy(texture, dst, tint, src)) return;
    const Texture::Area& inner = texture.OpaqueInterior();
    if (!src && !inner.Empty() && tint.a >= 1.0f && dst.w == texture.Width() && dst.h == texture.Height() &&
        dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y)) {
        // A 1:1 copy on whole pixels: the opaque middle replaces, the four edge bands blend.
        const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
        const float ix = static_cast<float>(inner.x), iy = static_cast<float>(inner.y);
        const float iw = static_cast<float>(inner.w), ih = static_cast<float>(inner.h);
        const RectF bands[4] = {{0, 0, w, iy}, {0, iy + ih, w, h - iy - ih}, {0, iy, ix, ih}, {ix + iw, iy, w - ix - iw, ih}};
        for (const RectF& b : bands) {
            if (!b.Empty()) DrawTexture(texture, {dst.x + b.x, dst.y + b.y, b.w, b.h}, tint, b);
        }
        if (!EnsurePlatformTexture(texture)) return;
        Pixel c = Pixel::From(tint);
        c.a = 255;
        backend->Copy(texture.Serial(), PixelArea{inner.x, inner.y, inner.w, inner.h}, {dst.x + ix, dst.y + iy, iw, ih},
                      c, false);
        Count(2);
        return;
    }
    if (!EnsurePlatformTexture(texture)) return;
    const Pixel c = Pixel::From(tint);
    std::optional<PixelArea> from;
    if (src) from = PixelArea{PixelOf(src->x), PixelOf(src->y), PixelSizeOf(src->w), PixelSizeOf(src->h)};
    // An opaque picture drawn at full alpha replaces what lies below: no blending needed,
    // which the software renderer copies several times faster.
    backend->Copy(texture.Serial(), from, dst, c, !(texture.Opaque() && c.a == 255));
    Count(2);
}

bool Renderer::CpuCopy(const Texture& texture, const RectF& dst, const Color& tint, const std::optional<RectF>& src) {
    if (!cpuTarget || texture.cpuPixels.Empty()) return false;
    // A region reaching past the picture is cut to it, and the platform then stretches what
    // is left over the whole destination: that is no 1:1 copy.
    const PixelArea whole{0, 0, texture.Width(), texture.Height()};
    const PixelArea from =
        src ? PixelArea::Intersect(whole, {PixelOf(src->x), PixelOf(src->y), PixelSizeOf(src->w), PixelSizeOf(src->h)})
            : whole;
    // Whole pixels as the platform takes them; anything but a 1:1 copy is stretched there.
    const PixelArea to{PixelOf(dst.x), PixelOf(dst.y), PixelSizeOf(dst.w), PixelSizeOf(dst.h)};
    if (to.w != from.w || to.h != from.h) return false;
    const Pixel c = Pixel::From(tint);
    BeforeCpuDraw();
    const Texture::Area& inner = texture.OpaqueInterior();
    cpuTarget->Copy(texture.cpuPixels, from, to.x, to.y, c, !(texture.Opaque() && c.a == 255), clipPixels,
                    {inner.x, inner.y, inner.w, inner.h}, &texture.alphaRuns);
    Count(2);
    return true;
}

std::optional<RectF> Renderer::CurrentClip() const {
    if (clips.empty()) return std::nullopt;
    return clips.back();
}

PixelArea Renderer::BoundsOf(const RecordedDraw& call, bool* exact) const {
    // Whole pixels a call may change, the clip applied; exact: it changes the same pixels
    // the same way when drawn with a tighter clip (our own blending; the platform's stretched
    // copies and triangles may sample differently at a clip's edge, so they never are).
    *exact = false;
    PixelArea area;
    auto outward = [](const RectF& r) {
        const int x0 = PixelOf(std::floor(r.x)) - 1, y0 = PixelOf(std::floor(r.y)) - 1;
        return PixelArea{x0, y0, PixelOf(std::ceil(r.x + r.w)) + 1 - x0, PixelOf(std::ceil(r.y + r.h)) + 1 - y0};
    };
    switch (call.kind) {
    case RecordedDraw::Kind::Fill:
        area = FillArea(call.rect);
        *exact = true;
        break;
    case RecordedDraw::Kind::Copy: {
        area = outward(call.rect);
        const RectF from = call.source.value_or(RectF{0, 0, static_cast<float>(call.texture->Width()),
                                                      static_cast<float>(call.texture->Height())});
        *exact = !call.texture->cpuPixels.Empty() && PixelSizeOf(call.rect.w) == PixelSizeOf(from.w) &&
                 PixelSizeOf(call.rect.h) == PixelSizeOf(from.h) && from.x >= 0 && from.y >= 0 &&
                 from.x + from.w <= static_cast<float>(call.texture->Width()) &&
                 from.y + from.h <= static_cast<float>(call.texture->Height());
        break;
    }
    case RecordedDraw::Kind::Triangles: {
        float x0 = call.vertices[0].position.x, y0 = call.vertices[0].position.y, x1 = x0, y1 = y0;
        for (const Vertex& v : call.vertices) {
            x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
        }
        area = outward({x0, y0, x1 - x0, y1 - y0});
        break;
    }
    }
    return PixelArea::Intersect(area, clipPixels);
}

PixelArea Renderer::OpaqueAreaOf(const RecordedDraw& call) const {
    if (Pixel::From(call.color).a != 255) return {};
    if (call.kind == RecordedDraw::Kind::Fill) {
        return PixelArea::Intersect(FillArea(call.rect), clipPixels);
    }
    if (call.kind != RecordedDraw::Kind::Copy) return {};
    // A 1:1 copy on our own path (the caller checked): where its picture is opaque, it replaces.
    const Texture& t = *call.texture;
    const PixelArea from = call.source ? PixelArea{PixelOf(call.source->x), PixelOf(call.source->y),
                                                   PixelSizeOf(call.source->w), PixelSizeOf(call.source->h)}
                                       : PixelArea{0, 0, t.Width(), t.Height()};
    const Texture::Area& inner = t.OpaqueInterior();
    const PixelArea solid = t.Opaque() ? from : PixelArea::Intersect(from, {inner.x, inner.y, inner.w, inner.h});
    const int dx = PixelOf(call.rect.x) - from.x, dy = PixelOf(call.rect.y) - from.y;
    return PixelArea::Intersect({solid.x + dx, solid.y + dy, solid.w, solid.h}, clipPixels);
}

DrawFootprint Renderer::FootprintOf(const RecordedDraw& call) const {
    bool exact = false;
    const PixelArea bounds = BoundsOf(call, &exact);
    return {call.Signature(), bounds, exact, exact ? OpaqueAreaOf(call) : PixelArea{}};
}

bool Renderer::Hold(RecordedDraw call) {
    const DrawFootprint footprint = FootprintOf(call);
    difference.Add(footprint);
    if (!promises.empty() && call.kind == RecordedDraw::Kind::Copy && footprint.exact &&
        Pixel::From(call.color) == Pixel{255, 255, 255, 255}) {
        for (Promise& p : promises)
            if (p.texture == call.texture->Serial() && p.x == PixelOf(call.rect.x) && p.y == PixelOf(call.rect.y) &&
                !call.source)
                p.kept = true;
    }
    if (!holding) return false;
    // Counted as made; drawing it later counts nothing again.
    Count(call.kind != RecordedDraw::Kind::Triangles
              ? 2
              : static_cast<int>((call.indices.empty() ? call.vertices.size() : call.indices.size()) / 3));
    held.push_back(std::move(call));
    return true;
}

void Renderer::DrawHeld() {
    if (!holding) return;
    holding = false;
    std::vector<RecordedDraw> calls = std::move(held);
    held.clear();
    const std::optional<PixelArea> damage = difference.Damage(pendingClear.has_value());
    const std::vector<RectF> clipsNow = clips;
    const Stats counted = stats;
    drawingHeld = true;
    // The last big opaque picture or fill of the frame (a dialog's panel) hides whatever the
    // calls before it draw there: those that draw alike under a tighter clip are cut around it.
    const std::vector<DrawFootprint>& footprints = difference.Calls();
    const std::optional<FrameDifference::Hider> hider = difference.HiddenArea(calls.size());
    const std::vector<PixelArea> aroundHider = hider ? difference.Around(hider->area) : std::vector<PixelArea>{};
    const PixelArea region = damage ? *damage : cpuTarget->Whole();
    // Draws a call cut to area (whole pixels), its own clip as first applied kept.
    auto drawCut = [&](const RecordedDraw& call, const PixelArea& area) {
        const PixelArea cut = PixelArea::Intersect(ClipPixelsOf(call.clip), area);
        clips.assign(1, RectF{static_cast<float>(cut.x), static_cast<float>(cut.y), static_cast<float>(cut.w),
                              static_cast<float>(cut.h)});
        SetClipPixels(cut);
        Replay(call);
    };
    if (damage) {
        // Only the damaged part is drawn again: the clear there, and every call that reaches it.
        BeforeCpuDraw();
        Pixel c = Pixel::From(*pendingClear);
        c.a = 255;
        pendingClear.reset();
        if (!damage->Empty()) cpuTarget->Fill(*damage, *damage, c);
    }
    for (std::size_t i = 0; i < calls.size() && !region.Empty(); ++i) {
        const PixelArea reach = PixelArea::Intersect(footprints[i].bounds, region);
        if (reach.Empty()) continue;
        const RecordedDraw& call = calls[i];
        if (hider && i < hider->index && footprints[i].exact) {
            for (const PixelArea& part : aroundHider) {
                const PixelArea p = PixelArea::Intersect(part, reach);
                if (!p.Empty()) drawCut(call, p);
            }
        } else if (damage) {
            drawCut(call, *damage);
        } else {
            clips.clear();
            if (call.clip) clips.push_back(*call.clip);
            ApplyClip();
            Replay(call);
        }
    }
    drawingHeld = false;
    stats = counted;
    clips = clipsNow;
    ApplyClip();
}

void Renderer::Replay(const RecordedDraw& call) {
    switch (call.kind) {
    case RecordedDraw::Kind::Fill: FillRect(call.rect, call.color); break;
    case RecordedDraw::Kind::Copy: DrawTexture(*call.texture, call.rect, call.color, call.source); break;
    case RecordedDraw::Kind::Triangles: DrawGeometry(call.vertices, call.indices, call.texture.get()); break;
    }
}

void Renderer::DrawGeometry(std::span<const Vertex> vertices, std::span<const int> indices, const Texture* texture) {
    if (vertices.empty()) {
        return;
    }
    if (cpuTarget && !drawingHeld) {
        RecordedDraw call;
        call.kind = RecordedDraw::Kind::Triangles;
        call.vertices.assign(vertices.begin(), vertices.end());
        call.indices.assign(indices.begin(), indices.end());
        if (texture != nullptr) call.texture = texture->shared_from_this();
        call.clip = CurrentClip();
        if (Hold(std::move(call))) return;
    }
    BeforeDraw({}, false);
    std::uint64_t t = 0;
    if (texture != nullptr && texture->Valid()) {
        if (!EnsurePlatformTexture(*texture)) return;
        t = texture->Serial();
    }
    backend->Geometry(t, vertices, indices);
    Count(static_cast<int>((indices.empty() ? vertices.size() : indices.size()) / 3));
}

void Renderer::PushClip(const RectF& rect) {
    clips.push_back(clips.empty() ? rect : RectF::Intersect(clips.back(), rect));
    ApplyClip();
}

void Renderer::PopClip() {
    if (!clips.empty()) {
        clips.pop_back();
    }
    ApplyClip();
}

PixelArea Renderer::ClipPixelsOf(const std::optional<RectF>& clip) const {
    if (!clip) return {0, 0, canvasWidth, canvasHeight};
    if (clip->Empty()) return {};
    return {PixelOf(clip->x), PixelOf(clip->y), std::max(1, PixelSizeOf(clip->w + 0.5f)),
            std::max(1, PixelSizeOf(clip->h + 0.5f))};
}

void Renderer::ApplyClip() {
    if (clips.empty()) {
        backend->SetClip(std::nullopt);
        clipPixels = {0, 0, canvasWidth, canvasHeight};
        return;
    }
    SetClipPixels(ClipPixelsOf(clips.back()));
}

void Renderer::SetClipPixels(const PixelArea& area) {
    backend->SetClip(area);
    clipPixels = area;
}

bool Renderer::UploadTexture(const Texture& texture, const PixelBuffer& pixels) {
    return backend->MakeTexture(texture.Serial(), pixels);
}

bool Renderer::EnsurePlatformTexture(const Texture& texture) {
    if (backend->HasTexture(texture.Serial())) return true;
    return !texture.cpuPixels.Empty() && UploadTexture(texture, texture.cpuPixels);
}

namespace {

bool AllOpaque(const PixelBuffer& pixels) {
    return std::all_of(pixels.Data(), pixels.Data() + static_cast<std::size_t>(pixels.Width()) * pixels.Height(),
                       [](const Pixel& p) { return p.a == 255; });
}

}  // namespace

std::shared_ptr<Texture> Renderer::CreateTexture(const PixelBuffer& pixels) {
    if (cpuTarget) return CreateTexture(PixelBuffer(pixels));
    if (pixels.Empty()) return nullptr;
    auto texture = std::shared_ptr<Texture>(new Texture(pixels.Width(), pixels.Height(), backend));
    if (!UploadTexture(*texture, pixels)) return nullptr;
    texture->opaque = AllOpaque(pixels);
    if (!texture->opaque) texture->opaqueInterior = FindOpaqueInterior(pixels);
    texture->opaqueCover = FindOpaqueCover(pixels, texture->opaque);
    return texture;
}

std::shared_ptr<Texture> Renderer::CreateTexture(PixelBuffer&& pixels) {
    if (!cpuTarget) return CreateTexture(static_cast<const PixelBuffer&>(pixels));
    if (pixels.Empty()) return nullptr;
    auto texture = std::shared_ptr<Texture>(new Texture(pixels.Width(), pixels.Height(), backend));
    texture->opaque = AllOpaque(pixels);
    if (!texture->opaque) texture->opaqueInterior = FindOpaqueInterior(pixels);
    texture->opaqueCover = FindOpaqueCover(pixels, texture->opaque);
    if (!texture->opaque) texture->alphaRuns = AlphaRuns::Of(pixels);
    texture->cpuPixels = std::move(pixels);
    return texture;
}

std::shared_ptr<Texture> Renderer::CreateStreamingTexture(int width, int height, bool opaque) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    auto texture = std::shared_ptr<Texture>(new Texture(width, height, backend));
    if (!backend->MakeStreamingTexture(texture->Serial(), width, height, opaque)) return nullptr;
    // DrawTexture chooses the blend mode from this flag: without it, an opaque frame would be
    // alpha-blended pixel by pixel on every copy.
    texture->opaque = opaque;
    texture->layout = backend->StreamingLayout();
    return texture;
}

bool Renderer::UpdateTexture(Texture& texture, const PixelBuffer& pixels) {
    if (!texture.Valid() || pixels.Width() != texture.Width() || pixels.Height() != texture.Height()) {
        return false;
    }
    DrawHeld();  // a held call may show the old pixels
    ++texture.version;
    return backend->UpdateTexture(texture.Serial(), pixels);
}

Pixel* Renderer::LockTexture(Texture& texture, int* pitchPixels) {
    if (!texture.Valid()) return nullptr;
    DrawHeld();  // a held call may show the old pixels
    ++texture.version;
    return backend->LockTexture(texture.Serial(), pitchPixels);
}

void Renderer::UnlockTexture(Texture& texture) {
    if (texture.Valid()) backend->UnlockTexture(texture.Serial());
}

Pixel* Renderer::FramePixels(const PixelArea& area, int* pitchPixels) {
    if (!cpuTarget || area.Empty() || !(PixelArea::Intersect(area, cpuTarget->Whole()) == area) || !clips.empty())
        return nullptr;
    DrawHeld();  // what came before goes under it, in order
    const RectF covered{static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.w),
                        static_cast<float>(area.h)};
    BeforeDraw(covered, true);
    BeforeCpuDraw();
    // Never the same picture as the last frame's: the frame-to-frame comparison redraws it.
    constexpr std::uint64_t IN_PLACE = 0x9E3779B97F4A7C15ull;
    difference.Add({IN_PLACE ^ ++framePictures, area, true, area});
    ++stats.drawCalls;
    *pitchPixels = cpuTarget->PitchPixels();
    return cpuTarget->At(area.x, area.y);
}

PixelBuffer Renderer::ReadPixels() {
    DrawHeld();
    DoPendingClear();
    return backend->ReadPixels();
}

}  // namespace engine
