#include "screens/Gallery/GalleryScene.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "presentation/MarroEffect.h"

#include <string>

using namespace engine;

namespace {

constexpr float BUTTON_BORDER = 36.0f;  // sprite pixels of a button's rounded rim
constexpr float PANEL_BORDER = 48.0f;   // sprite pixels of a panel's rim

struct Builder {
    World& world;

    // A widget whose centre is at (x, y) from the parent's top-left corner.
    GameObject& Widget(const std::string& name, GameObject& parent, float x, float y, float w, float h) {
        GameObject& o = world.CreateGameObject(name, &parent.GetTransform());
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.sizeDelta = {w, h};
        rt.SetAnchoredPosition({x, y});
        return o;
    }
    Image& Picture(const std::string& name, GameObject& parent, const char* path, float x, float y, float w, float h) {
        Image& image = Widget(name, parent, x, y, w, h).AddComponent<Image>();
        image.SetSprite(path);
        image.preserveAspect = true;
        return image;
    }
    Text& Label(GameObject& on, const std::string& text, int size, Text::Horizontal align = Text::Horizontal::Center) {
        GameObject& o = world.CreateGameObject("Text", &on.GetTransform());
        o.AddComponent<RectTransform>().Stretch(8, 0, 8, 0);
        Text& t = o.AddComponent<Text>();
        t.text = text;
        t.fontSize = size;
        t.alignment = align;
        t.bold = true;
        return t;
    }
    Button& MakeButton(const std::string& name, GameObject& parent, const char* sprite, const std::string& caption,
                       float x, float y, float w, float h) {
        GameObject& o = Widget(name, parent, x, y, w, h);
        Image& image = o.AddComponent<Image>();
        image.SetSprite(sprite);
        image.type = Image::Type::Sliced;
        image.sliceBorder = BUTTON_BORDER;
        image.sliceScale = h / 96.0f;
        Button& b = o.AddComponent<Button>();
        b.targetGraphic = &image;
        Label(o, caption, 24);
        return b;
    }
};

}  // namespace

void RegisterGalleryScene(SceneRegistry& scenes) { scenes.Register(GALLERY_SCENE_NAME, &BuildGalleryScene); }

void BuildGalleryScene(World& world) {
    Builder ui{world};
    GameObject& canvas = world.CreateGameObject("CanvasGallery");
    canvas.AddComponent<RectTransform>().Stretch();
    canvas.AddComponent<Canvas>().sortingOrder = 0;

    GameObject& bg = ui.Widget("ImageBackground", canvas, 640, 360, 1280, 720);
    bg.AddComponent<Image>().color = Color::Hex(0x1B1F26);
    Text& title = ui.Label(ui.Widget("TextTitle", canvas, 330, 32, 640, 50), "Deadshift — gallery", 34,
                           Text::Horizontal::Left);
    title.color = Color::Hex(0xF2C230);

    // Icons: medals gold to blank, stars, lock, gasoline, gold.
    const char* icons[] = {"Images/UI/icon_medal_01", "Images/UI/icon_medal_02", "Images/UI/icon_medal_03",
                           "Images/UI/icon_medal_04", "Images/UI/icon_medal_05", "Images/UI/icon_star_on",
                           "Images/UI/icon_star_off", "Images/UI/icon_lock_stage", "Images/UI/icon_gas",
                           "Images/UI/icon_gold"};
    GameObject& iconRow = ui.Widget("Icons", canvas, 450, 110, 880, 84);
    auto& row = iconRow.AddComponent<HorizontalLayoutGroup>();
    row.spacing = 8;
    row.controlChildCross = true;
    for (int i = 0; i < 10; ++i) {
        ui.Picture("Icon" + std::to_string(i), iconRow, icons[i], 0, 0, 80, 80);
    }
    // The count-down.
    const char* counts[] = {"Images/UI/Char/count_3", "Images/UI/Char/count_2", "Images/UI/Char/count_1",
                            "Images/UI/Char/count_0"};
    for (int i = 0; i < 4; ++i) {
        ui.Picture("Count" + std::to_string(i), canvas, counts[i], 60 + i * 100.0f, 210, 96, 96);
    }
    // Lettering, English.
    const char* words[] = {"shift_too_early", "shift_early", "shift_good",  "shift_perfect", "shift_late",
                           "shift_too_late",  "you_win",     "you_lose",    "new_record"};
    for (int i = 0; i < 9; ++i) {
        const float x = 150 + (i % 3) * 280.0f, y = 300 + (i / 3) * 76.0f;
        ui.Picture(std::string("Word_") + words[i], canvas, (std::string("Images/UI/Char/en_") + words[i]).c_str(), x, y,
                   264, 66);
    }
    // Text in every language the game speaks.
    GameObject& langs = ui.Widget("TextLanguages", canvas, 440, 560, 840, 80);
    Text& sample = ui.Label(langs, "Gold 1,250 · ゴールド · 골드 · 金幣 · 金币 · Ouro · Золото", 28, Text::Horizontal::Left);
    sample.color = Color::Hex(0xE6E9EE);

    // The RPM dial with its shift zones (GOOD 4500–6000, PERFECT 6000–6500 of 8000).
    GameObject& meter = ui.Widget("Meter", canvas, 590, 220, 180, 180);
    meter.AddComponent<Image>().SetSprite("Images/UI/Meter/meter_dial");
    auto zone = [&](const char* name, const char* sprite, float from, float to) {
        GameObject& z = ui.Widget(name, meter, 90, 90, 180, 180);
        Image& image = z.AddComponent<Image>();
        image.SetSprite(sprite);
        image.type = Image::Type::Filled;
        image.fillMethod = Image::FillMethod::Radial180;
        image.fillOriginDegrees = 180.0f + 180.0f * from / 8000.0f;
        image.fillAmount = (to - from) / 8000.0f;
        image.raycastTarget = false;
    };
    zone("ImageShiftZoneGood", "Images/UI/Meter/shift_zone_good", 4500, 6000);
    zone("ImageShiftZonePerfect", "Images/UI/Meter/shift_zone_perfect", 6000, 6500);

    // Controls, down the right-hand side.
    GameObject& side = ui.Widget("ImagePanel", canvas, 1060, 370, 400, 680);
    Image& panelImage = side.AddComponent<Image>();
    panelImage.SetSprite("Images/UI/Common/panel_dialog");
    panelImage.type = Image::Type::Sliced;
    panelImage.sliceBorder = PANEL_BORDER;
    Button& open = ui.MakeButton("ButtonOpenDialog", side, "Images/UI/Common/button_green", "OPEN DIALOG", 200, 60, 320, 76);
    Button& disabled = ui.MakeButton("ButtonDisabled", side, "Images/UI/Common/button_blue", "DISABLED", 200, 146, 320, 76);
    disabled.interactable = false;

    GameObject& sliderObject = ui.Widget("Slider", side, 200, 220, 320, 32);
    Image& track = sliderObject.AddComponent<Image>();
    track.SetSprite("Images/UI/Common/slider_track");
    track.type = Image::Type::Sliced;
    track.sliceBorder = 14;
    Slider& slider = sliderObject.AddComponent<Slider>();
    GameObject& fill = ui.Widget("Fill", sliderObject, 0, 0, 0, 0);
    fill.GetComponent<RectTransform>()->anchorMax = {0.6f, 1};
    fill.GetComponent<RectTransform>()->pivot = {0, 0};
    Image& fillImage = fill.AddComponent<Image>();
    fillImage.SetSprite("Images/UI/Common/slider_fill");
    fillImage.type = Image::Type::Sliced;
    fillImage.sliceBorder = 14;
    fillImage.raycastTarget = false;
    GameObject& knob = ui.Widget("Handle", sliderObject, 0, 16, 44, 44);
    knob.AddComponent<Image>().SetSprite("Images/UI/Common/slider_knob");
    knob.GetComponent<Image>()->raycastTarget = false;
    knob.GetComponent<RectTransform>()->anchorMin = knob.GetComponent<RectTransform>()->anchorMax = {0.6f, 0};
    slider.fillRect = fill.GetComponent<RectTransform>();
    slider.handleRect = knob.GetComponent<RectTransform>();
    slider.SetValueWithoutNotify(0.6f);

    GameObject& toggleObject = ui.Widget("ToggleBGM", side, 110, 290, 120, 60);
    toggleObject.AddComponent<Image>().SetSprite("Images/UI/Common/toggle_off");
    Toggle& toggle = toggleObject.AddComponent<Toggle>();
    Image& on = ui.Widget("ImageOn", toggleObject, 60, 30, 120, 60).AddComponent<Image>();
    on.SetSprite("Images/UI/Common/toggle_on");
    on.raycastTarget = false;
    toggle.onGraphic = &on;
    toggle.SetIsOnWithoutNotify(true);
    toggle.SkipAnimation();
    Text& toggleLabel = ui.Label(ui.Widget("TextBGM", side, 290, 290, 180, 60), "BGM", 26, Text::Horizontal::Left);
    toggleLabel.color = Color::White();

    GameObject& inputObject = ui.Widget("InputFieldID", side, 200, 366, 320, 64);
    Image& inputImage = inputObject.AddComponent<Image>();
    inputImage.SetSprite("Images/UI/Common/input_field");
    inputImage.type = Image::Type::Sliced;
    inputImage.sliceBorder = 20;
    InputField& input = inputObject.AddComponent<InputField>();
    Text& inputText = ui.Label(inputObject, "", 26, Text::Horizontal::Left);
    inputText.color = Color::Hex(0x15171C);
    inputText.bold = false;
    input.textComponent = &inputText;
    input.SetText("ID 7Q2K-9MZD");

    // A scroll view with a row per language and a scroll bar.
    GameObject& view = ui.Widget("ScrollView", side, 200, 540, 340, 250);
    view.AddComponent<Image>().color = Color::Hex(0x0F1116, 0.6f);
    view.AddComponent<RectMask>();
    ScrollRect& scroll = view.AddComponent<ScrollRect>();
    GameObject& content = world.CreateGameObject("Content", &view.GetTransform());
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.anchorMin = {0, 0};
    contentRect.anchorMax = {1, 0};
    contentRect.pivot = {0.5f, 0};
    contentRect.sizeDelta = {-24, 0};
    contentRect.SetAnchoredPosition({-12, 0});
    auto& list = content.AddComponent<VerticalLayoutGroup>();
    list.fitContent = true;
    list.spacing = 6;
    list.paddingTop = list.paddingBottom = list.paddingLeft = list.paddingRight = 6;
    const char* rows[] = {"English: PERFECT SHIFT", "日本語: パーフェクト", "한국어: 퍼펙트", "繁體中文: 完美換檔",
                          "简体中文: 完美换挡", "Português: TROCA PERFEITA", "Русский: ИДЕАЛЬНО"};
    for (const char* text : rows) {
        GameObject& r = ui.Widget("Row", content, 0, 0, 300, 56);
        Image& frame = r.AddComponent<Image>();
        frame.SetSprite("Images/UI/Common/frame_item");
        frame.type = Image::Type::Sliced;
        frame.sliceBorder = 30;
        frame.sliceScale = 0.5f;
        ui.Label(r, text, 22, Text::Horizontal::Left).color = Color::White();
    }
    scroll.content = &contentRect;
    GameObject& barObject = ui.Widget("Scrollbar", view, 330, 125, 16, 250);
    Image& barTrack = barObject.AddComponent<Image>();
    barTrack.SetSprite("Images/UI/Common/scrollbar_track");
    Scrollbar& bar = barObject.AddComponent<Scrollbar>();
    GameObject& handle = ui.Widget("Handle", barObject, 0, 0, 0, 0);
    handle.AddComponent<Image>().SetSprite("Images/UI/Common/scrollbar_handle");
    bar.handleRect = handle.GetComponent<RectTransform>();
    bar.scrollRect = &scroll;
    scroll.verticalScrollbar = &bar;

    // The dialog, above everything, opened and closed with the game's pop-up.
    GameObject& dialogCanvas = world.CreateGameObject("CanvasDialog");
    dialogCanvas.AddComponent<RectTransform>().Stretch();
    dialogCanvas.AddComponent<Canvas>().sortingOrder = 10;
    GameObject& dimmer = ui.Widget("ImageBG", dialogCanvas, 640, 360, 1280, 720);
    dimmer.AddComponent<Image>().color = Color(0, 0, 0, MarroEffect::WINDOW_BG_ALPHA);
    GameObject& dialog = ui.Widget("ImageDialog", dimmer, 640, 360, 560, 320);
    Image& dialogImage = dialog.AddComponent<Image>();
    dialogImage.SetSprite("Images/UI/Common/panel_dialog");
    dialogImage.type = Image::Type::Sliced;
    dialogImage.sliceBorder = PANEL_BORDER;
    Image& header = ui.Picture("ImageHeader", dialog, "Images/UI/Common/panel_header", 280, 20, 300, 80);
    header.preserveAspect = false;
    ui.Label(header.GetGameObject(), "DIALOG", 28).color = Color::White();
    ui.Label(ui.Widget("TextMessage", dialog, 280, 150, 480, 120),
             "This dialog pops up with the game's own effect.\nPress CLOSE to send it away.", 24)
        .color = Color::White();
    Button& close = ui.MakeButton("ButtonClose", dialog, "Images/UI/Common/button_red", "CLOSE", 280, 260, 240, 72);
    dialogCanvas.SetActive(false);

    Handle<GameObject> dialogCanvasHandle(&dialogCanvas), dialogHandle(&dialog), dimmerHandle(&dimmer);
    Handle<GameObject> openHandle(&open.GetGameObject()), closeHandle(&close.GetGameObject());
    open.onClick.AddListener([=] {
        if (!openHandle) return;
        MarroEffect::ClickButton(*openHandle, [=] {
            if (dialogCanvasHandle && dialogHandle)
                MarroEffect::ShowDialog(*dialogCanvasHandle, *dialogHandle, dimmerHandle.Get(), 1.0f, false, {},
                                        MarroEffect::WINDOW_POPUP_SEC);
        }, MarroEffect::BUTTON_CLICK_SCALE_UP_SEC);
    });
    close.onClick.AddListener([=] {
        if (!closeHandle) return;
        MarroEffect::ClickButton(*closeHandle, [=] {
            if (dialogCanvasHandle && dialogHandle)
                MarroEffect::CloseDialog(*dialogCanvasHandle, *dialogHandle, dimmerHandle.Get(), {},
                                         MarroEffect::WINDOW_POPUP_SEC);
        }, MarroEffect::BUTTON_CLICK_SCALE_UP_SEC);
    });
    // Something that moves all the time: the perfect sign bounces, the gold icon breathes.
    MarroEffect::BoundLoop(*world.Find("Word_shift_perfect"), MarroEffect::OBJECT_BOUND_HEIGHT, MarroEffect::OBJECT_BOUND_SEC);
    MarroEffect::FadeLoop(*world.Find("Icon9"), MarroEffect::FADE_LOOP_MIN_ALPHA, MarroEffect::OBJECT_FADE_LOOP_SEC);
}
