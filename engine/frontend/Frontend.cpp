/*
 * Runs one frame in two calls: Input gathers platform and injected events into one list and feeds
 * them to the event system, and Draw paints, saves a wanted picture and presents. Without a
 * display, Input handles injected events alone and Draw returns at once, leaving a screenshot
 * request pending.
 */
#include "engine/frontend/Frontend.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenPainter.h"

namespace engine {

Frontend::Frontend(Display* display_) : display(display_) {
    events.onTextInputWanted = [this](bool wanted) {
        if (!display) return;
        if (wanted) display->StartTextInput();
        else display->StopTextInput();
    };
}

void Frontend::Input(World& world) {
    // The world is laid out on this display's canvas from its first frame on.
    if (display) RectTransform::SetCanvasSize(world, display->CanvasSize());
    events.SetWorld(&world);
    pending.clear();
    if (display) display->PollEvents(pending);
    for (InputEvent& e : injected) pending.push_back(std::move(e));
    injected.clear();
    // The injected list is already empty here, so an event that a handler injects during this loop
    // waits for the next Input call and cannot disturb the iteration.
    for (const InputEvent& e : pending) {
        if (e.type == InputEvent::Type::Quit) quit = true;
        events.Process(e);
    }
}

void Frontend::DrawFrame(World& world, Renderer& renderer) {
    renderer.ResetStats();
    renderer.Clear(Color::Hex(0x101318));
    // The interface's walk first: what its opaque pictures will cover, the world need not paint.
    ui.Prepare(world, renderer);
    for (ScreenPainter* p : ScreenPainter::Painters(world, ScreenPainter::Layer::World)) p->Paint(renderer);
    ui.Draw(world, renderer);
    for (ScreenPainter* p : ScreenPainter::Painters(world, ScreenPainter::Layer::Overlay)) p->Paint(renderer);
}

void Frontend::Draw(World& world) {
    if (!display) return;
    const bool draw = drawEveryFrame || drawFrames > 0 || screenshot;
    // Counted down after the decision above, so DrawNextFrames(2) with drawEveryFrame off paints
    // exactly two frames, then falls back to layout alone.
    if (drawFrames > 0) --drawFrames;
    if (!draw) {
        UiSystem::Layout(world);
        return;
    }
    DrawFrame(world, display->GetRenderer());
    if (screenshot) {
        screenshotError.clear();
        if (screenshotFilter) {
            PixelBuffer frame = display->GetRenderer().ReadPixels();
            screenshotFilter(frame);
            screenshotWritten = !frame.Empty() && frame.SavePng(*screenshot, &screenshotError);
            if (frame.Empty()) screenshotError = "the frame could not be read";
        } else {
            screenshotWritten = display->SaveScreenshot(*screenshot, &screenshotError);
        }
        // Dropping the request, even after a failed save, keeps it from forcing and writing every
        // later frame.
        screenshot.reset();
    }
    display->Present();
}

}  // namespace engine
