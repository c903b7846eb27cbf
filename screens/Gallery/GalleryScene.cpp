/*
 * Registers the gallery scene and wires its objects once they exist. Wiring first looks up the
 * dialog's parts and both buttons, throwing when one is absent, then connects the buttons to the
 * open and close effects, adds the clock component and starts two looping effects. The listeners
 * outlive the wiring call, so they keep handles rather than references.
 */
#include "screens/Gallery/GalleryScene.h"

#include "engine/scene/SceneRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "presentation/MarroEffect.h"
#include "screens/Gallery/GalleryClock.h"

#include <stdexcept>
#include <string>

using namespace engine;

namespace {

// Roots already marked for destruction are passed over. A failed search throws with the scene file
// and the full path, such as "CanvasDialog/ImageBG", so a renamed object is reported while the
// scene is being wired.
GameObject& Require(World& world, const std::string& rootName, const char* path = "") {
    // The dialog's canvas starts inactive, so the roots are searched rather than World::Find.
    Transform* found = nullptr;
    for (Transform* root : world.Roots())
        if (root->GetGameObject().Name() == rootName && !root->GetGameObject().IsDestroyRequested())
            found = root->Find(path);
    if (!found) throw std::runtime_error(std::string(GALLERY_SCENE_FILE) + ": no object \"" + rootName + "/" + path + "\"");
    return found->GetGameObject();
}

}  // namespace

void RegisterGalleryScene(SceneRegistry& scenes) {
    scenes.RegisterFile(GALLERY_SCENE_NAME, GALLERY_SCENE_FILE, &WireGalleryScene);
}

void WireGalleryScene(World& world) {
    GameObject& dialogCanvas = Require(world, "CanvasDialog");
    GameObject& dimmer = Require(world, "CanvasDialog", "ImageBG");
    GameObject& dialog = Require(world, "CanvasDialog", "ImageBG/ImageDialog");
    GameObject& open = Require(world, "CanvasGallery", "ImagePanel/ButtonOpenDialog");
    GameObject& close = Require(world, "CanvasDialog", "ImageBG/ImageDialog/ButtonClose");
    Button* openButton = open.GetComponent<Button>();
    Button* closeButton = close.GetComponent<Button>();
    // Checked before any listener is added, because both pointers are dereferenced below.
    if (!openButton || !closeButton) throw std::runtime_error(std::string(GALLERY_SCENE_FILE) + ": the dialog buttons need a Button");

    // These handles are copied into the listeners by [=], and again into the callbacks inside
    // them.
    Handle<GameObject> dialogCanvasHandle(&dialogCanvas), dialogHandle(&dialog), dimmerHandle(&dimmer);
    Handle<GameObject> openHandle(&open), closeHandle(&close);
    openButton->onClick.AddListener([=] {
        if (!openHandle) return;
        MarroEffect::ClickButton(*openHandle, [=] {
            // Tested again here because this runs after the bounce, when the dialog may be gone.
            // The dimmer is not part of the test; it is passed as a pointer that can be null.
            if (dialogCanvasHandle && dialogHandle)
                MarroEffect::ShowDialog(*dialogCanvasHandle, *dialogHandle, dimmerHandle.Get(), 1.0f, false, {},
                                        MarroEffect::WINDOW_POPUP_SEC);
        }, MarroEffect::BUTTON_CLICK_SCALE_UP_SEC);
    });
    closeButton->onClick.AddListener([=] {
        if (!closeHandle) return;
        MarroEffect::ClickButton(*closeHandle, [=] {
            if (dialogCanvasHandle && dialogHandle)
                MarroEffect::CloseDialog(*dialogCanvasHandle, *dialogHandle, dimmerHandle.Get(), {},
                                         MarroEffect::WINDOW_POPUP_SEC);
        }, MarroEffect::BUTTON_CLICK_SCALE_UP_SEC);
    });
    // The device clock and a real-time wait, as the game reads them.
    auto& clock = Require(world, "CanvasGallery", "TextClock").AddComponent<GalleryClock>();
    // Unlike the buttons, a missing Text component does not stop the wiring: GalleryClock checks
    // each handle before it writes, and that line simply stays as it was.
    clock.clockText = Require(world, "CanvasGallery", "TextClock").GetComponent<Text>();
    clock.realWaitText = Require(world, "CanvasGallery", "TextRealTimeWait").GetComponent<Text>();
    // Something that moves all the time: the perfect sign bounces, the gold icon breathes.
    MarroEffect::BoundLoop(Require(world, "CanvasGallery", "Word_shift_perfect"), MarroEffect::OBJECT_BOUND_HEIGHT,
                           MarroEffect::OBJECT_BOUND_SEC);
    MarroEffect::FadeLoop(Require(world, "CanvasGallery", "Icons/Icon9"), MarroEffect::FADE_LOOP_MIN_ALPHA,
                          MarroEffect::OBJECT_FADE_LOOP_SEC);
}
