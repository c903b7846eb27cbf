#pragma once
// The top scene's present dialog: asks the web service for the player's next present, shows
// it (what, how many, the message, the date), and its receive button credits the wallet and
// records the receipt in one commit, then reports it (PresentReceipts keeps reporting it until
// the service confirms). After the thank-you message it asks again, so several waiting
// presents come one after another; the dialog never waits on the service to close. Nothing is shown when there is no user ID, no present, no connection
// or an unreadable answer.
//
// Lives on the root of "Prefabs/Screens/PresentItemDialog" in the top scene, which calls
// CheckPresentAndShowPresentItemDialog at its start. The wallet is the scene's "PlayerInfo".

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "screens/Present/PresentItemInfo.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class DBDataManager;

class PresentItemDialogManager : public engine::Component {
public:
    static constexpr std::string_view PATH_CANVAS = "CanvasPresentItemDialog";
    static constexpr std::string_view PATH_PANEL = "CanvasPresentItemDialog/ImageBG/ImageDialog";

    engine::Handle<engine::GameObject> canvasPresentItemDialog, imageConnectEffect;
    engine::Handle<engine::Text> textDialogTitle, textItemCount, textItemName, textItemDescription,
        textRegistDateTime, textMessage;
    engine::Handle<engine::Image> imageItemIcon;
    engine::Handle<engine::Button> buttonGetItem;

    void Start() override;

    void CheckPresentAndShowPresentItemDialog();
    void CheckPresentData();
    // false: hidden at once; true: the closing after a receipt, which asks for the next present.
    void CloseDialog(bool isCallFromButton);
    void OnClickButtonGetItem();

    // The present being shown (none while closed).
    const std::optional<PresentItemInfo>& Shown() const { return presentItemInfo; }

private:
    void Init();
    void FindParts();
    void RefreshPresentItemDialog();
    void FetchNextPresent(DBDataManager& web, const std::string& userID);
    std::string UserID() const;

    std::optional<PresentItemInfo> presentItemInfo;
    // Presents this device could not take in since the scene started (the save failed).
    std::set<std::string> putOff;
    bool partsFound = false;
};
