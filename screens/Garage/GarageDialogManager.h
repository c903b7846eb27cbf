#pragma once
// The garage: a dialog of the menu that shows the player's vehicles one at a time in a
// carousel. In MAINTENANCE mode (the garage button) the player buys vehicles with gold and
// raises their five parameters; in SELECT_RACE_VEHICLE mode (the menu's race button) the
// player picks the vehicle and starts the race, which spends the stage's gasoline. The
// controller sits on the dialog's canvas ("CanvasGarageDialog"); it lives with the scene
// and works on the game's player vehicle catalogue and the scene's wallet. Every change
// (level, purchase, last used vehicle, gold) is saved at once.
#include "core/LanguageChange.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "screens/Common/MoveDirection.h"
#include "vehicles/VehicleParameterType.h"

#include <array>

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine
class PlayerInfoHeader;
class VehicleInfo;

enum class GarageDialogMode {
    MAINTENANCE = 0,
    SELECT_RACE_VEHICLE = 1,
};

class GarageDialogManager : public engine::Component, public LanguageListener {
public:
    // The captions again in the new language (the options changed it).
    void OnLanguageChanged() override;

public:
    static constexpr float PARAMETER_FRAME_WIDTH_ON_MAINTENANCE_MODE = 730.0f;        // canvas units
    static constexpr float PARAMETER_FRAME_WIDTH_ON_SELECT_RACE_VEHICLE_MODE = 570.0f;  // canvas units
    static constexpr int PARAMETER_ROW_COUNT = 5;  // one per VehicleParameterType

    void ShowDialog(GarageDialogMode mode);
    // false: hidden at once; true: the close button's sound, bounce and close effect.
    void CloseDialog(bool isCallFromButton);
    VehicleInfo& GetSelectVehicleInfo();
    void VehicleInfoToScreen();

    void OnClickButtonChangeVehicle(engine::Button& button, MoveDirection direction);
    void OnClickButtonPowerUp(engine::Button& button, VehicleParameterType type);
    void OnClickButtonPurchaseVehicle();
    void PurchaseVehicle();
    void OnClickButtonStartRace();

    int SelectVehicleIndex() const { return selectVehicleIndex; }
    GarageDialogMode DialogMode() const { return dialogMode; }

    void Awake() override;
    void Start() override;

    engine::Handle<engine::GameObject> canvasGarageDialog, imageBG, imageDialog;
    engine::Handle<PlayerInfoHeader> playerInfo;
    engine::Handle<engine::Button> buttonPrevVehicle, buttonNextVehicle;
    engine::Handle<engine::Image> imageVehicleThumbnail, imageVehicleThumbnailGrayout;
    engine::Handle<engine::Text> textDialogTitle, textVehicleName, textWeightClass, textVehicleNo, textHowToPurchase;
    // Index = VehicleParameterType.
    std::array<engine::Handle<engine::Image>, PARAMETER_ROW_COUNT> imageParameterFrame;
    std::array<engine::Handle<engine::Slider>, PARAMETER_ROW_COUNT> sliderParameter;
    std::array<engine::Handle<engine::Text>, PARAMETER_ROW_COUNT> textParameterValue, textPowerUpCost, textParameterName;
    std::array<engine::Handle<engine::Button>, PARAMETER_ROW_COUNT> buttonPowerUp;
    engine::Handle<engine::Image> imageParameterDescriptionFrame;
    engine::Handle<engine::Button> buttonPurchaseVehicle, buttonStartRace, buttonCloseDialog;

private:
    void InitDialog(GarageDialogMode mode);
    void WireButtons();
    void SetCaptions();
    void ShowRaceCost();

    int selectVehicleIndex = 0;
    GarageDialogMode dialogMode = GarageDialogMode::MAINTENANCE;
    bool started = false;
};
