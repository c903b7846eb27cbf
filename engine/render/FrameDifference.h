#pragma once
// FrameDifference: what changed between two frames of drawing calls, told from the calls
// alone. Each call of a frame is noted as its footprint (a signature that is the same for
// calls drawing the same thing the same way, the pixels it may change, whether it draws
// alike under a tighter clip, the pixels it surely covers with opaque ones); from the last
// frame's footprints and this one's it answers:
//   - the damage: the rectangle outside which this frame's calls meet the same calls in
//     the same order as the last frame's did, so the picture the last frame left there is
//     right already;
//   - the hidden area: the last big opaque picture or fill of the frame (a dialog's panel),
//     under which nothing drawn before it shows.
// Plain data in, plain data out: no platform, no pixels. Owned by the Renderer, which draws
// only the damage and cuts the calls under the hidden area; kept from frame to frame.

#include "engine/math/Color.h"
#include "engine/render/PixelTarget.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

// One drawing call as the frame comparison sees it.
struct DrawFootprint {
    std::uint64_t signature = 0;  // equal for calls that draw the same thing the same way
    PixelArea bounds;             // the pixels it may change (its clip applied)
    bool exact = false;           // changes the same pixels the same way under a tighter clip
    PixelArea opaque;             // the pixels it surely replaces with opaque ones (exact calls only)
};

class FrameDifference {
public:
    explicit FrameDifference(PixelArea canvas) : canvas(canvas) {}

    // A frame begins with a clear of this colour: the calls so far become the last frame's.
    // The last frame's picture counts as known only when that frame, too, began with an
    // opaque clear (it then covered whatever came before it).
    void StartFrame(const Color& clear);
    // Notes the frame's next call, in drawing order.
    void Add(const DrawFootprint& call) { calls.push_back(call); }
    const std::vector<DrawFootprint>& Calls() const { return calls; }

    // Where this frame's picture differs from the last one's; nothing when it must be drawn
    // whole: the last frame is not known, the clear is no longer pending (something drew over
    // the last picture already), the clear's colour changed, or most of the canvas changed
    // (drawing it all costs no more). An empty area: nothing changed at all.
    std::optional<PixelArea> Damage(bool clearPending) const;

    // The last call among the frame's first `count` (never the first call) whose opaque
    // pixels cover more than an eighth of the canvas: whatever the calls before it draw
    // there is hidden. Nothing when there is none.
    struct Hider {
        std::size_t index = 0;
        PixelArea area;
    };
    std::optional<Hider> HiddenArea(std::size_t count) const;
    // The four bands of the canvas around an area (some may be empty): top, bottom, left, right.
    std::vector<PixelArea> Around(const PixelArea& area) const;

private:
    PixelArea canvas;
    std::vector<DrawFootprint> calls;     // this frame's so far
    std::vector<DrawFootprint> previous;  // the last frame's
    bool started = false;                 // a frame has begun
    bool previousKnown = false;           // the picture is what `previous` drew over its clear
    Color clear, previousClear;
};

}  // namespace engine
