/*
 * Runs the garage dialog on top of the player's vehicle catalogue, redrawing the widgets from the
 * selected index and the mode. Awake stores handles to the widgets, and Start wires the buttons
 * and writes the captions through them, so Awake has to come first. ShowDialog sets the mode and
 * the index before anything is drawn. Handlers that change the index, a level or the ownership
 * finish with VehicleInfoToScreen, so the screen follows the data. The click handlers compare
 * prices with the wallet, while GaragePayment does the spending.
 */
#include "screens/Garage/GarageDialogManager.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"
#include "core/CO.h"
#include "presentation/MarroEffect.h"
#include "core/MarroUtil.h"
#include "presentation/PlayerInfoHeader.h"
#include "core/TextManager.h"
#include "progression/GaragePayment.h"
#include "progression/StageInfoListManager.h"
#include "screens/Common/MenuServices.h"
#include "core/DialogParts.h"
#include "vehicles/VehicleInfoListManager.h"

#include <string>

using namespace engine;

namespace {

// Drives both the redraw and the wiring of the power-up buttons. Each value is cast to int and
// used as a row index, so the enum values must stay within 0 to PARAMETER_ROW_COUNT - 1.
constexpr VehicleParameterType PARAMETER_TYPES[] = {VehicleParameterType::ENGINE, VehicleParameterType::TIRE,
                                                     VehicleParameterType::TRANSMISSION,
                                                     VehicleParameterType::ATTACK_POWER,
                                                     VehicleParameterType::ATTACK_SPEED};

// Leaves the object alone when its own flag already has the wanted value, so frequent redraws do
// not switch it again.
void SetActive(GameObject& object, bool active) {
    if (object.ActiveSelf() != active) object.SetActive(active);
}

void SetChildActive(GameObject& owner, const char* path, bool active) { SetActive(dialog_parts::RequireObject(owner, path), active); }

// Changes only the x part of sizeDelta, so the height is kept.
void SetWidth(GameObject& object, float width) {
    RectTransform& rect = dialog_parts::Require<RectTransform>(object, "", "RectTransform");
    rect.sizeDelta.x = width;
}

// Adds a line break only once the result holds something: texts A, B and C become three lines with
// no break at the start or end. An empty first text therefore leaves no blank line.
std::string JoinLines(std::initializer_list<TextManager::KEY> keys) {
    std::string out;
    for (TextManager::KEY key : keys) {
        if (!out.empty()) out += '\n';
        out += TextManager::Get(key);
    }
    return out;
}

}  // namespace

// Resolves the widgets by path, most of them relative to ImageBG/ImageDialog, so renaming an
// object in the scene file means changing its path here as well.
void GarageDialogManager::Awake() {
    GameObject& canvas = GetGameObject();
    canvasGarageDialog = Handle<GameObject>(&canvas);
    imageBG = Handle<GameObject>(&dialog_parts::RequireObject(canvas, "ImageBG"));
    GameObject& dialog = dialog_parts::RequireObject(canvas, "ImageBG/ImageDialog");
    imageDialog = Handle<GameObject>(&dialog);
    // A header assigned beforehand is kept; the world is searched only when the handle is empty.
    if (!playerInfo) playerInfo = Handle<PlayerInfoHeader>(PlayerInfoHeader::Find(GetWorld()));
    buttonPrevVehicle = Handle<Button>(&dialog_parts::Require<Button>(dialog, "ButtonPrevVehicle", "Button"));
    buttonNextVehicle = Handle<Button>(&dialog_parts::Require<Button>(dialog, "ButtonNextVehicle", "Button"));
    imageVehicleThumbnail = Handle<Image>(&dialog_parts::Require<Image>(dialog, "ImageVehicleThumbnail", "Image"));
    imageVehicleThumbnailGrayout = Handle<Image>(&dialog_parts::Require<Image>(dialog, "ImageVehicleThumbnailGrayout", "Image"));
    textDialogTitle = Handle<Text>(&dialog_parts::Require<Text>(dialog, "TextDialogTitle", "Text"));
    textVehicleName = Handle<Text>(&dialog_parts::Require<Text>(dialog, "TextVehicleName", "Text"));
    textWeightClass = Handle<Text>(&dialog_parts::Require<Text>(dialog, "TextWeightClass", "Text"));
    textVehicleNo = Handle<Text>(&dialog_parts::Require<Text>(dialog, "TextVehicleNo", "Text"));
    textHowToPurchase = Handle<Text>(&dialog_parts::Require<Text>(dialog, "TextHowToPurchase", "Text"));
    // Rows are found by number here and indexed by the enum value later, so ImageParameterFrame0
    // shows the parameter whose value is 0.
    for (int i = 0; i < PARAMETER_ROW_COUNT; ++i) {
        GameObject& frame = dialog_parts::RequireObject(dialog, "ImageParameterFrame" + std::to_string(i));
        imageParameterFrame[i] = Handle<Image>(&dialog_parts::Require<Image>(frame, "", "Image"));
        sliderParameter[i] = Handle<Slider>(&dialog_parts::Require<Slider>(frame, "ImageSliderArea/Slider", "Slider"));
        textParameterValue[i] = Handle<Text>(&dialog_parts::Require<Text>(frame, "TextParameterValue", "Text"));
        textParameterName[i] = Handle<Text>(&dialog_parts::Require<Text>(frame, "TextParameterName", "Text"));
        buttonPowerUp[i] = Handle<Button>(&dialog_parts::Require<Button>(frame, "ButtonPowerUp", "Button"));
        textPowerUpCost[i] = Handle<Text>(&dialog_parts::Require<Text>(frame, "ButtonPowerUp/CostArea/TextPowerUpCost", "Text"));
    }
    imageParameterDescriptionFrame = Handle<Image>(&dialog_parts::Require<Image>(dialog, "ImageParameterDescriptionFrame", "Image"));
    buttonPurchaseVehicle = Handle<Button>(&dialog_parts::Require<Button>(dialog, "ButtonPurchaseVehicle", "Button"));
    buttonStartRace = Handle<Button>(&dialog_parts::Require<Button>(dialog, "ButtonStartRace", "Button"));
    buttonCloseDialog = Handle<Button>(&dialog_parts::Require<Button>(dialog, "ButtonClose", "Button"));
}

// Can be reached more than once, as ShowDialog calls it directly besides its role as a component
// method. Without the flag a second run would add a second listener to each button, and one press
// on Next would move two vehicles on.
void GarageDialogManager::Start() {
    if (started) return;
    started = true;
    WireButtons();
    SetCaptions();
}

// The order matters: InitDialog shows or hides the controls of the mode, then the index is read
// from the catalogue, and only then can VehicleInfoToScreen draw the right vehicle. The race cost
// is written at each opening because another stage may have been selected since the last one.
void GarageDialogManager::ShowDialog(GarageDialogMode mode) {
    // The canvas may never have been active yet: wake it so its widgets are found and wired.
    SetActive(GetGameObject(), true);
    Start();
    dialogMode = mode;
    InitDialog(mode);
    selectVehicleIndex = menu::PlayerVehicles(GetWorld()).GetLastUseVehicleIndex();
    VehicleInfoToScreen();
    ShowRaceCost();
    Handle<GameObject> canvas = canvasGarageDialog;
    Handle<GarageDialogManager> self(this);
    // The layout pass is handed to the effect as a callback. It tests both handles first, since
    // the dialog or its canvas could be gone when it runs.
    MarroEffect::ShowDialog(*canvasGarageDialog, *imageDialog, imageBG.Get(), 1.0f, false, [self, canvas] {
        if (self && canvas) self->StartTask(MarroUtil::RecalcLayoutGroup(*canvas));
    }, MarroEffect::WINDOW_POPUP_SEC);
}

// Only the direct path deactivates the canvas here; the button path leaves the hiding to the
// closing effect, which gets the canvas, the dialog and the background.
void GarageDialogManager::CloseDialog(bool isCallFromButton) {
    if (!isCallFromButton) {
        SetActive(GetGameObject(), false);
        return;
    }
    menu::PlaySound(GetWorld(), SoundType::Select);
    MarroEffect::ClickButton(buttonCloseDialog->GetGameObject(), {}, 0.0f);
    MarroEffect::CloseDialog(*canvasGarageDialog, *imageDialog, imageBG.Get(), {}, MarroEffect::WINDOW_POPUP_SEC);
}

// Returns a reference to the entry in the catalogue's list, so level-ups and purchases made
// through it change the catalogue itself. The bounds are checked by at, so an index outside the
// list throws; a negative one becomes a huge unsigned number and is rejected too.
VehicleInfo& GarageDialogManager::GetSelectVehicleInfo() {
    return menu::PlayerVehicles(GetWorld()).VehicleInfoList.at(static_cast<std::size_t>(selectVehicleIndex));
}

// Derives all it shows from the selected vehicle, its ownership and the mode, so it can be called
// again after any of them changes. The widgets must have been resolved by Awake.
void GarageDialogManager::VehicleInfoToScreen() {
    VehicleInfoListManager& vehicles = menu::PlayerVehicles(GetWorld());
    VehicleInfo& v = GetSelectVehicleInfo();
    const bool owned = v.IsPurchased();
    const bool maintenance = dialogMode == GarageDialogMode::MAINTENANCE;

    imageVehicleThumbnail->SetSprite(v.GetPathThumbnailImage());
    textVehicleName->text = v.VehicleName();
    // The index counts from zero and the label from one: index 2 in a list of 8 reads "3 / 8".
    textVehicleNo->text = std::to_string(selectVehicleIndex + 1) + " / " + std::to_string(vehicles.VehicleInfoList.size());
    textWeightClass->text = v.WeightClassName();

    // Greying applies only when picking a vehicle for a race. In maintenance an unowned vehicle
    // keeps its clear picture, since that is the mode in which it can be bought.
    const bool greyOut = !maintenance && !owned;
    SetActive(imageVehicleThumbnailGrayout->GetGameObject(), greyOut);
    SetChildActive(buttonStartRace->GetGameObject(), "ImageGrayout", greyOut);
    buttonStartRace->interactable = maintenance || owned;
    // The last car looked at may be one the player does not own: Race is off, and this line
    // says why and what to do.
    textHowToPurchase->text = TextManager::Get(greyOut ? TextManager::KEY::MSG_NOTICE_RACE_NEEDS_OWNED_VEHICLE
                                                       : TextManager::KEY::MSG_TEMPLATE_HOW_TO_PURCHASE_VEHICLE);

    for (VehicleParameterType type : PARAMETER_TYPES) {
        const int row = static_cast<int>(type);
        const VehicleParameter& p = v.GetVehicleParameter(type, 0);
        textParameterName[row]->text = p.Title();
        Slider& slider = *sliderParameter[row];
        // The limits go in before the value, so the value is set within its own range and not
        // within that of the vehicle shown before.
        slider.minValue = 0;
        slider.maxValue = p.ProgressBarMaxValue();
        slider.SetValueWithoutNotify(p.ProgressBarCurrentValue());
        // The width of the bar comes from the parameter and is applied to the slider's parent, not
        // to the slider. A slider without a parent keeps its size.
        if (Transform* area = slider.GetTransform().Parent()) SetWidth(area->GetGameObject(), p.ProgressBarWidth());
        textParameterValue[row]->text = "Lv." + std::to_string(p.Level) + " / " + p.ProgressBarDisplayString();
        textPowerUpCost[row]->text = MarroUtil::MultiplyMarkWithCommma(p.GetNextPowerUpCost(v.BaseLevelUpPrice));
        // InitDialog hides these buttons in the other mode, so their contents matter only here.
        // Below the maximum level the title and cost are shown; at the maximum the max label takes
        // their place. An unowned vehicle below the maximum still shows its cost, but the button
        // cannot be pressed.
        if (maintenance) {
            GameObject& button = buttonPowerUp[row]->GetGameObject();
            const bool belowMax = p.Level < CO::VEHICLE_LEVEL_MAX;
            SetChildActive(button, "TextTitle", belowMax);
            SetChildActive(button, "CostArea", belowMax);
            SetChildActive(button, "TextLevelMax", !belowMax);
            buttonPowerUp[row]->interactable = belowMax && owned;
        }
    }

    // Ownership switches the purchase button between two looks: title and price while the vehicle
    // is for sale, the purchased label once it is owned.
    if (maintenance) {
        GameObject& purchase = buttonPurchaseVehicle->GetGameObject();
        dialog_parts::Require<Text>(purchase, "CostArea/TextCost", "Text").text = MarroUtil::MultiplyMarkWithCommma(v.Price);
        buttonPurchaseVehicle->interactable = !owned;
        SetChildActive(purchase, "TextTitle", !owned);
        SetChildActive(purchase, "CostArea/TextCost", !owned);
        SetChildActive(purchase, "CostArea/TextCost/ImageCost", !owned);
        SetChildActive(purchase, "TextPurchased", owned);
        // The parts switched on and off above change what the button has to lay out, so the
        // recalculation is started after them.
        StartTask(MarroUtil::RecalcLayoutGroup(purchase));
    }
}

// Plays the feedback, steps the index, stores it in the catalogue as the last used vehicle and
// redraws. ShowDialog reads that stored index back, so the choice is still there at the next
// opening.
void GarageDialogManager::OnClickButtonChangeVehicle(Button& button, MoveDirection direction) {
    menu::PlaySound(GetWorld(), SoundType::Select);
    MarroEffect::ClickButton(button.GetGameObject(), {}, 0.0f);
    MarroEffect::ScaleUp(imageVehicleThumbnail->GetGameObject(), MarroEffect::OBJECT_SCALE_UP_DOWN_SEC, {});
    VehicleInfoListManager& vehicles = menu::PlayerVehicles(GetWorld());
    const int count = static_cast<int>(vehicles.VehicleInfoList.size());
    // Wraps around at both ends: with 8 vehicles, PREVIOUS from index 0 gives 7 and NEXT from
    // index 7 gives 0.
    switch (direction) {
        case MoveDirection::PREVIOUS: selectVehicleIndex = selectVehicleIndex <= 0 ? count - 1 : selectVehicleIndex - 1; break;
        case MoveDirection::NEXT: selectVehicleIndex = selectVehicleIndex >= count - 1 ? 0 : selectVehicleIndex + 1; break;
        // Throws before the new selection is stored or drawn, so index and catalogue stay as they
        // were.
        default: throw InvalidMoveDirection();
    }
    // The shown vehicle is the one the next race uses, owned or not (the race button stays
    // disabled for one the player does not own).
    vehicles.SelectLastUseVehicle(selectVehicleIndex);
    // Must follow the index change, because the redraw looks the vehicle up by selectVehicleIndex.
    VehicleInfoToScreen();
}

// Computes the cost from the current level at each click, with the same call that filled the
// button's label, so the price checked is the price shown. Exactly enough gold passes: with 500
// gold a cost of 500 goes through, while 501 brings up the message and changes nothing.
void GarageDialogManager::OnClickButtonPowerUp(Button& button, VehicleParameterType type) {
    VehicleInfo& v = GetSelectVehicleInfo();
    const int cost = v.GetVehicleParameter(type, 0).GetNextPowerUpCost(v.BaseLevelUpPrice);
    PlayerInfo& wallet = playerInfo->Wallet();
    if (wallet.Gold < cost) {
        menu::ShowMessageBox(GetWorld(), TextManager::Get(TextManager::KEY::MSG_ERROR_NOT_ENOUGH_GOLD));
        return;
    }
    menu::PlaySound(GetWorld(), SoundType::Register);
    MarroEffect::ClickButton(button.GetGameObject(), {}, 0.0f);
    // Works on the catalogue entry and the wallet directly; the redraw has to come afterwards to
    // show the level and next cost it leaves.
    GaragePayment::LevelUp(v, type, wallet);
    VehicleInfoToScreen();
}

// First half of a purchase: it turns the player away when gold is short and otherwise only asks.
// No gold is spent until the answer leads to PurchaseVehicle.
void GarageDialogManager::OnClickButtonPurchaseVehicle() {
    VehicleInfo& v = GetSelectVehicleInfo();
    if (playerInfo->Wallet().Gold < v.Price) {
        menu::ShowMessageBox(GetWorld(), TextManager::Get(TextManager::KEY::MSG_ERROR_NOT_ENOUGH_GOLD));
        return;
    }
    menu::PlaySound(GetWorld(), SoundType::Select);
    MarroEffect::ClickButton(buttonPurchaseVehicle->GetGameObject(), {}, 0.0f);
    Handle<GarageDialogManager> self(this);
    // Keeps the index from the time of the question, because PurchaseVehicle buys whatever is
    // selected when it runs. If the question was asked at index 2 and the carousel now stands at
    // 3, the answer buys nothing.
    const int index = selectVehicleIndex;
    menu::ShowMessageBoxYesNo(GetWorld(), TextManager::Get(TextManager::KEY::MSG_TEMPLATE_QUESTION_PURCHASE), [self, index] {
        // The vehicle asked about is the one bought, even if the carousel moved meanwhile.
        if (self && self->selectVehicleIndex == index) self->PurchaseVehicle();
    });
}

// Second half of a purchase, acting on the current selection. A refused payment ends it without
// sound, bounce or redraw.
void GarageDialogManager::PurchaseVehicle() {
    VehicleInfo& v = GetSelectVehicleInfo();
    PlayerInfo& wallet = playerInfo->Wallet();
    // The answer comes a moment after the question: the payment checks again so a vehicle
    // is never bought twice or with gold spent meanwhile.
    if (!GaragePayment::BuyVehicle(v, wallet)) return;
    menu::PlaySound(GetWorld(), SoundType::Register);
    MarroEffect::ClickButton(buttonPurchaseVehicle->GetGameObject(), {}, 0.0f);
    VehicleInfoToScreen();
}

void GarageDialogManager::OnClickButtonStartRace() {
    // Ownership is checked in the data as well as through the button's state, as this public
    // method can be called without a press on the button.
    if (!buttonStartRace->interactable || !GetSelectVehicleInfo().IsPurchased()) return;
    buttonStartRace->interactable = false;  // one race per press
    // Uses the same stage value that ShowRaceCost puts on the button, so the amount shown and the
    // amount passed on agree.
    playerInfo->Wallet().UseStamina(menu::Stages(GetWorld()).GetLastSelectStageInfo().NeedStaminaCount);
    menu::PlaySound(GetWorld(), SoundType::GoToRace);
    MarroEffect::ClickButton(buttonStartRace->GetGameObject(), {}, 0.0f);
    menu::ChangeSceneToRace(GetWorld(), true);
}

// Sets what depends on the mode alone, which is why it runs at opening and not at each change of
// vehicle. The frames are 730 units wide in maintenance and 570 otherwise, 160 less when their
// power-up buttons are hidden.
void GarageDialogManager::InitDialog(GarageDialogMode mode) {
    const bool maintenance = mode == GarageDialogMode::MAINTENANCE;
    textDialogTitle->text = TextManager::Get(maintenance ? TextManager::KEY::CAPTION_GARAGE
                                                         : TextManager::KEY::CAPTION_SELECT_VEHICLE);
    const float width = maintenance ? PARAMETER_FRAME_WIDTH_ON_MAINTENANCE_MODE
                                    : PARAMETER_FRAME_WIDTH_ON_SELECT_RACE_VEHICLE_MODE;
    for (int row = 0; row < PARAMETER_ROW_COUNT; ++row) {
        SetActive(buttonPowerUp[row]->GetGameObject(), maintenance);
        SetWidth(imageParameterFrame[row]->GetGameObject(), width);
    }
    SetActive(buttonStartRace->GetGameObject(), !maintenance);
    SetActive(buttonPurchaseVehicle->GetGameObject(), maintenance);
}

// The listeners hold a handle to this dialog and test it before calling, so a click that arrives
// after the dialog is gone does nothing. They are added without removing earlier ones, so this
// must run only once per dialog.
void GarageDialogManager::WireButtons() {
    Handle<GarageDialogManager> self(this);
    Handle<Button> prev = buttonPrevVehicle, next = buttonNextVehicle;
    prev->onClick.AddListener([self, prev] {
        if (self && prev) self->OnClickButtonChangeVehicle(*prev, MoveDirection::PREVIOUS);
    });
    next->onClick.AddListener([self, next] {
        if (self && next) self->OnClickButtonChangeVehicle(*next, MoveDirection::NEXT);
    });
    for (VehicleParameterType type : PARAMETER_TYPES) {
        Handle<Button> button = buttonPowerUp[static_cast<int>(type)];
        // The type is captured by value, so each button keeps its own parameter after the loop has
        // moved on.
        button->onClick.AddListener([self, button, type] {
            if (self && button) self->OnClickButtonPowerUp(*button, type);
        });
    }
    buttonPurchaseVehicle->onClick.AddListener([self] {
        if (self) self->OnClickButtonPurchaseVehicle();
    });
    buttonStartRace->onClick.AddListener([self] {
        if (self) self->OnClickButtonStartRace();
    });
    buttonCloseDialog->onClick.AddListener([self] {
        if (self) self->CloseDialog(true);
    });
    // The arrows' fade loops are started with the wiring, so reopening the dialog does not start
    // them again.
    MarroEffect::FadeLoop(prev->GetGameObject(), MarroEffect::FADE_LOOP_MIN_ALPHA, MarroEffect::OBJECT_FADE_LOOP_SEC);
    MarroEffect::FadeLoop(next->GetGameObject(), MarroEffect::FADE_LOOP_MIN_ALPHA, MarroEffect::OBJECT_FADE_LOOP_SEC);
}

// A language change can arrive before Awake has run. buttonCloseDialog is the last handle Awake
// fills, so once it is set, the others that SetCaptions dereferences have been filled too.
void GarageDialogManager::OnLanguageChanged() {
    if (buttonCloseDialog) SetCaptions();
}

void GarageDialogManager::SetCaptions() {
    using K = TextManager::KEY;
    for (const Handle<Button>& button : buttonPowerUp) {
        dialog_parts::Require<Text>(button->GetGameObject(), "TextTitle", "Text").text = TextManager::Get(K::CAPTION_LEVEL_UP);
        dialog_parts::Require<Text>(button->GetGameObject(), "TextLevelMax", "Text").text = TextManager::Get(K::CAPTION_MAX);
    }
    GameObject& description = imageParameterDescriptionFrame->GetGameObject();
    // Names and descriptions are two separate texts of five lines each. Both key lists must keep
    // the same order, or the third name would no longer belong to the third description.
    dialog_parts::Require<Text>(description, "TextVehicleParameterDescriptionTitle", "Text").text =
        JoinLines({K::CAPTION_PARAMETER_NAME_ENGINE, K::CAPTION_PARAMETER_NAME_TIRE, K::CAPTION_PARAMETER_NAME_TRANSMISSION,
                   K::CAPTION_PARAMETER_NAME_ATTACK_POWER, K::CAPTION_PARAMETER_NAME_ATTACK_SPEED});
    dialog_parts::Require<Text>(description, "TextVehicleParameterDescriptionContent", "Text").text =
        JoinLines({K::CAPTION_PARAMETER_DESCRIPTION_ENGINE, K::CAPTION_PARAMETER_DESCRIPTION_TIRE,
                   K::CAPTION_PARAMETER_DESCRIPTION_TRANSMISSION, K::CAPTION_PARAMETER_DESCRIPTION_ATTACK_POWER,
                   K::CAPTION_PARAMETER_DESCRIPTION_ATTACK_SPEED});
    dialog_parts::Require<Text>(description, "TextVehicleAboutVehicleWeight", "Text").text = TextManager::Get(K::CAPTION_DESCRIPTION_VEHICLE_WEIGHT);
    textHowToPurchase->text = TextManager::Get(K::MSG_TEMPLATE_HOW_TO_PURCHASE_VEHICLE);
    dialog_parts::Require<Text>(buttonStartRace->GetGameObject(), "TextTitle", "Text").text = TextManager::Get(K::CAPTION_RACE_BUTTLE);
    dialog_parts::Require<Text>(buttonPurchaseVehicle->GetGameObject(), "TextTitle", "Text").text = TextManager::Get(K::CAPTION_PURCHASE);
    dialog_parts::Require<Text>(buttonPurchaseVehicle->GetGameObject(), "TextPurchased", "Text").text = TextManager::Get(K::CAPTION_PURCHASED);
    dialog_parts::Require<Text>(buttonCloseDialog->GetGameObject(), "Text", "Text").text = TextManager::Get(K::CAPTION_CLOSE);
}

// Writes the stamina need of the last selected stage onto the race button. It runs in both modes,
// although InitDialog hides that button in maintenance.
void GarageDialogManager::ShowRaceCost() {
    dialog_parts::Require<Text>(buttonStartRace->GetGameObject(), "ImageRaceCostArea/TextCost", "Text").text =
        MarroUtil::MultiplyMarkWithCommma(menu::Stages(GetWorld()).GetLastSelectStageInfo().NeedStaminaCount);
}
