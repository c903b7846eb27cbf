// Widgets built from template JSON: the controls come up wired to the parts they name by
// path and in the state the file gives (without raising events), clicks reach a button
// built this way, and every broken field names the file, the object path and the field,
// leaving nothing of the broken template in the world.
#include "engine/registration/EngineComponents.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateError.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// A dialog: a canvas, a dimmer, a button, a switch, a slider, an input field and a list.
constexpr const char* DIALOG = R"({
  "name": "CanvasOptions",
  "components": [{"type": "RectTransform", "stretch": [0, 0, 0, 0]}, {"type": "Canvas", "sortingOrder": 5}],
  "children": [
    {"name": "ImageBG", "components": [{"type": "RectTransform", "stretch": [0, 0, 0, 0]},
                                       {"type": "Image", "color": "#000000CC"}],
     "children": [
      {"name": "ButtonClose",
       "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                       "sizeDelta": [200, 80], "anchoredPosition": [100, 100]},
                      {"type": "Image", "imageType": "Sliced", "sliceBorder": 12},
                      {"type": "Button", "pressedColor": [0.5, 0.5, 0.5]}]},
      {"name": "ToggleSE", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                          {"type": "Toggle", "isOn": true, "onGraphic": "ImageOn", "knob": "Knob",
                                           "knobOffX": -20, "knobOnX": 20}],
       "children": [{"name": "ImageOn", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                    {"name": "Knob", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
      {"name": "SliderVolume", "components": [{"type": "RectTransform"},
                                              {"type": "Slider", "minValue": 0, "maxValue": 10, "wholeNumbers": true,
                                               "value": 6.6, "fillRect": "Fill Area/Fill", "handleRect": "Handle"}],
       "children": [{"name": "Fill Area", "components": [{"type": "RectTransform"}],
                     "children": [{"name": "Fill", "components": [{"type": "RectTransform"}]}]},
                    {"name": "Handle", "components": [{"type": "RectTransform"}]}]},
      {"name": "InputFieldName", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                                {"type": "InputField", "characterLimit": 8, "text": "Rider",
                                                 "textComponent": "Text", "targetGraphic": "."}],
       "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text", "alignment": "Left"}]}]},
      {"name": "ScrollView", "components": [{"type": "RectTransform", "sizeDelta": [300, 200]}, {"type": "RectMask"},
                                            {"type": "ScrollRect", "content": "Content", "verticalScrollbar": "Scrollbar"}],
       "children": [{"name": "Content", "components": [{"type": "RectTransform"},
                                                      {"type": "VerticalLayoutGroup", "padding": [1, 2, 3, 4],
                                                       "childAlignment": "Center", "fitContent": true}]},
                    {"name": "Scrollbar", "components": [{"type": "RectTransform"},
                                                        {"type": "Scrollbar", "handleRect": "Handle"}],
                     "children": [{"name": "Handle", "components": [{"type": "RectTransform"}]}]}]}
     ]}
  ]
})";

class WidgetTemplates : public testing_support::WorldFixture {
protected:

    // Registration comes first because the templates name their components by type, and those
    // names must be known when a template is built.
    void SetUp() override {
        RegisterEngineComponents();
    }
    // The source is the name that errors report as their file; the test of broken fields passes
    // its own and checks for it.
    GameObject& Build(const char* json, const char* source = "Prefabs/Test/Dialog") {
        return world.Instantiate(*Template::FromText(json, source));
    }
    // The path starts below the root, so it leaves out the root's own name: "ImageBG/ButtonClose",
    // not "CanvasOptions/ImageBG/ButtonClose". Only slashes separate names, which is why "Fill
    // Area/Fill" works. A missing object or component is reported together with the path.
    template <typename T>
    T& Part(GameObject& root, const char* path) {
        Transform* t = root.GetTransform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        T* c = t ? t->GetGameObject().GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
};

}  // namespace

TEST_F(WidgetTemplates, ControlsComeUpWiredAndInTheirStartingState) {
    GameObject& root = Build(DIALOG);
    EXPECT_EQ(root.GetComponent<Canvas>()->sortingOrder, 5);
    const Color dim = Part<Image>(root, "ImageBG").color;
    // The last two digits of #000000CC are the alpha: CC is 204, and 204 / 255 = 0.8.
    EXPECT_NEAR(dim.a, 0.8f, 0.01f);
    EXPECT_EQ(dim.r, 0.0f);

    auto& button = Part<Button>(root, "ImageBG/ButtonClose");
    EXPECT_EQ(button.targetGraphic.Get(), &Part<Image>(root, "ImageBG/ButtonClose"));  // its own image by default
    // The JSON field is called imageType because "type" already names the component.
    EXPECT_EQ(Part<Image>(root, "ImageBG/ButtonClose").type, Image::Type::Sliced);

    auto& toggle = Part<Toggle>(root, "ImageBG/ToggleSE");
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(toggle.AnimationPosition(), 1.0f);  // shown at its end, nothing to play
    // The toggle starts on, so the graphic named by onGraphic is fully visible and the knob stands
    // at knobOnX, 20, not at knobOffX, -20.
    EXPECT_EQ(Part<Image>(root, "ImageBG/ToggleSE/ImageOn").color.a, 1.0f);
    EXPECT_EQ(Part<RectTransform>(root, "ImageBG/ToggleSE/Knob").AnchoredPosition().x, 20.0f);

    auto& slider = Part<Slider>(root, "ImageBG/SliderVolume");
    // The file asks for 6.6 within 0 to 10, and wholeNumbers turns that into 7.
    EXPECT_EQ(slider.Value(), 7.0f);  // rounded: whole numbers
    // References in the JSON are relative to the object that holds the component: the slider says
    // "Fill Area/Fill", while the lookup here starts at the root.
    EXPECT_EQ(slider.fillRect.Get(), &Part<RectTransform>(root, "ImageBG/SliderVolume/Fill Area/Fill"));

    auto& input = Part<InputField>(root, "ImageBG/InputFieldName");
    EXPECT_EQ(input.GetText(), "Rider");
    // The input field knows its text as soon as it is built; its Text component is checked after
    // one frame has run.
    clock.Advance(1.0 / 60);
    world.RunFrame();
    EXPECT_EQ(Part<Text>(root, "ImageBG/InputFieldName/Text").text, "Rider");  // the start text is shown

    auto& scroll = Part<ScrollRect>(root, "ImageBG/ScrollView");
    auto& bar = Part<Scrollbar>(root, "ImageBG/ScrollView/Scrollbar");
    EXPECT_EQ(scroll.verticalScrollbar.Get(), &bar);
    // The file names only the bar in the view's verticalScrollbar. The link from the bar to the
    // view is not written there and has to be made from that one field.
    EXPECT_EQ(bar.scrollRect.Get(), &scroll);  // tied back, so dragging the bar scrolls this view
    auto& list = Part<VerticalLayoutGroup>(root, "ImageBG/ScrollView/Content");
    // The order is left, top, right, bottom, so [1, 2, 3, 4] gives 2 on top and 4 at the bottom.
    // Four different numbers make a swapped side show.
    EXPECT_EQ(list.paddingTop, 2.0f);
    EXPECT_EQ(list.paddingBottom, 4.0f);
    EXPECT_EQ(list.childAlignment, LayoutGroup::Align::Center);
}

TEST_F(WidgetTemplates, StartingStateRaisesNoEventsAndClicksReachTheButton) {
    GameObject& root = Build(DIALOG);
    int clicks = 0, toggled = 0;
    // The listeners are added before the first frame, so an event raised while the controls start
    // up in that frame would be counted.
    Part<Button>(root, "ImageBG/ButtonClose").onClick.AddListener([&] { ++clicks; });
    Part<Toggle>(root, "ImageBG/ToggleSE").onValueChanged.AddListener([&](bool) { ++toggled; });
    clock.Advance(1.0 / 60);
    world.RunFrame();
    EXPECT_EQ(toggled, 0);

    EventSystem events;
    // The button's pivot is its top-left corner at (100, 100); the dimmer lies below it.
    events.Process(InputEvent::Pointer(InputEvent::Type::PointerDown, {150, 130}));
    // A click is a press and a release, here both at (150, 130). The button is 200×80 from (100,
    // 100), so it spans 100 to 300 across and 100 to 180 down.
    events.Process(InputEvent::Pointer(InputEvent::Type::PointerUp, {150, 130}));
    EXPECT_EQ(clicks, 1);
    // Ten units left of the button's edge at the same height: the point is over the dimmer only,
    // so the count must stay at 1.
    events.Process(InputEvent::Pointer(InputEvent::Type::PointerDown, {90, 130}));
    events.Process(InputEvent::Pointer(InputEvent::Type::PointerUp, {90, 130}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTemplates, BrokenFieldsNameFileObjectAndFieldAndLeaveNothingBehind) {
    // One broken template and what its error must say. The object path includes the root's name,
    // as in "Root/Bar", unlike the paths given to Part. The field is spelled as in the JSON, and
    // the problem is only a piece of the message, so the rest of the wording may change.
    struct Case {
        const char* json;
        const char* objectPath;
        const char* field;
        const char* problem;
    };
    // References fail in three distinct ways: nothing at the path, an object there without the
    // needed component ("Fill" has none), and an empty path. Among the numbers, -2e5 would fit an
    // int and is still refused, so the limit for positions is tighter than int's range; 3e38 still
    // fits a float, so it is the 0 to 10 range that stops it.
    const Case cases[] = {
        {R"({"name": "Root", "components": [{"type": "Toggle", "onGraphic": "ImageOn"}]})", "Root", "onGraphic",
         "no object"},
        {R"({"name": "Root", "components": [{"type": "Slider", "fillRect": "Fill"}],
             "children": [{"name": "Fill"}]})", "Root", "fillRect", "has no component"},
        {R"({"name": "Root", "children": [{"name": "Bar", "components": [{"type": "Scrollbar", "handleRect": ""}]}]})",
         "Root/Bar", "handleRect", "expected a path"},
        {R"({"name": "Root", "components": [{"type": "Image", "imageType": "Tiled"}]})", "Root", "imageType",
         "unknown value"},
        {R"({"name": "Root", "components": [{"type": "Image", "color": "#12345"}]})", "Root", "color", "#RRGGBB"},
        {R"({"name": "Root", "components": [{"type": "Image", "fillAmount": 1.5}]})", "Root", "fillAmount", "0-1"},
        {R"({"name": "Root", "components": [{"type": "RectTransform", "pivot": [0.5]}]})", "Root", "pivot", "[x, y]"},
        {R"({"name": "Root", "components": [{"type": "VerticalLayoutGroup", "padding": [1, 2]}]})", "Root", "padding",
         "[left, top, right, bottom]"},
        {R"({"name": "Root", "components": [{"type": "Text", "fontsize": 20}]})", "Root", "fontsize", "unknown field"},
        {R"({"name": "Root", "components": [{"type": "CanvasGroup", "alpha": -0.1}]})", "Root", "alpha", "0-1"},
        // Values no screen holds, which would reach the renderer as pixels beyond int's range.
        {R"({"name": "Root", "components": [{"type": "RectTransform", "anchoredPosition": [3e9, 0]}, {"type": "Image"}]})",
         "Root", "anchoredPosition", "out of range"},
        {R"({"name": "Root", "components": [{"type": "RectTransform", "stretch": [0, 0, -2e5, 0]}]})", "Root", "stretch",
         "out of range"},
        {R"({"name": "Root", "components": [{"type": "Text", "lineSpacing": 3e38}]})", "Root", "lineSpacing",
         "from 0 to 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Taken anew for each case, so one template that leaves objects behind does not make the
        // later cases fail too.
        const std::size_t before = world.ObjectCount();
        try {
            Build(c.json, "Prefabs/Test/Broken");
            // Reached only when no error was thrown. It records the failure without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << "built";
        } catch (const TemplateError& e) {
            EXPECT_EQ(e.file, "Prefabs/Test/Broken");
            EXPECT_EQ(e.objectPath, c.objectPath);
            EXPECT_EQ(e.field, c.field);
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
        // Checked after the try block, whether or not an error came. Objects made before the
        // broken field was reached must be gone already, since no frame runs in between to clear
        // them away.
        EXPECT_EQ(world.ObjectCount(), before);
    }
}
