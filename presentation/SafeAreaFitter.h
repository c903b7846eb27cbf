#pragma once
// Keeping a canvas's widgets out from under a notched screen's covers: the notch (or camera
// cut-out) along the top edge and the home indicator along the bottom. The screen reports its
// safe area in pixels; a canvas lays out in its own units, so the covers are converted with
// the canvas's height. Only a phone has covers; a development run may pretend them on the
// desktop (--notch TOP,BOTTOM) to see that layout. The top scene and the race use it on their
// canvases when they start. Stateless.

namespace engine {
class RectTransform;
}

class SafeAreaFitter {
public:
    // The covers along the top and bottom edges, in canvas units.
    struct Insets {
        float top = 0.0f;
        float bottom = 0.0f;
    };

    static bool HasCovers();
    // Canvas units a screen pixel takes, for the canvas of that rect (1 without a screen).
    static float CanvasUnitsPerPixel(const engine::RectTransform* canvas);
    // The covers in the canvas's units; none when the screen has no covers.
    static Insets CanvasInsets(const engine::RectTransform* canvas);
    // Moves the widget down the screen by dy canvas units (up for a negative dy).
    static void MoveDown(engine::RectTransform* widget, float dy);
    // Widgets along the top edge come down below the notch, those along the bottom edge go up
    // above the home indicator; paths are below the canvas, and a path naming nothing is an
    // error naming it.
    static void KeepClear(engine::RectTransform& canvas, const char* const* topPaths, int topCount,
                          const char* const* bottomPaths, int bottomCount);
    template <int TOP, int BOTTOM>
    static void KeepClear(engine::RectTransform& canvas, const char* const (&top)[TOP],
                          const char* const (&bottom)[BOTTOM]) {
        KeepClear(canvas, top, TOP, bottom, BOTTOM);
    }
};
