#pragma once
// The credit dialog: everyone and everything credited in the game, grouped by genre in the
// display language, in a scroll view; a row whose address begins with "http" opens it when
// tapped, any other address is a note shown under the name. Opened from the option dialog.
//
// Lives on the root of "Prefabs/Screens/CreditDialog", which stays active while its canvas
// "CanvasCreditDialog" is shown and hidden. The list is read and built once, when the scene
// starts (or at the first ShowDialog or CloseDialog, whichever comes first); a broken
// credits file leaves the list empty and says why in the log.

#include "core/LanguageChange.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "progression/CreditManager.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class CreditDialogManager : public engine::Component, public LanguageListener {
public:
    // The captions again in the new language (the options changed it).
    void OnLanguageChanged() override;

public:
    static constexpr std::string_view PATH_CANVAS = "CanvasCreditDialog";
    static constexpr std::string_view PATH_TITLE = "CanvasCreditDialog/ImageBG/ImageDialog/ImageHeader/TextTitle";
    static constexpr std::string_view PATH_BUTTON_CLOSE = "CanvasCreditDialog/ImageBG/ImageDialog/ButtonClose";
    static constexpr std::string_view PATH_SCROLL_CONTENT = "CanvasCreditDialog/ImageBG/ImageDialog/ScrollView/Content";
    static constexpr std::string_view NAME_TEXT_CREATOR_NAME = "TextContentCreaterName";
    static constexpr std::string_view NAME_TEXT_CREATOR_URL = "TextContentCreaterURL";

    engine::Handle<engine::GameObject> canvasCreditDialog;
    engine::Handle<engine::Text> textDialogTitle;
    engine::Handle<engine::Button> buttonCloseDialog;
    engine::Handle<engine::GameObject> ScrollContent;
    // Resource paths of the row templates.
    std::string imageLineTemplate = "Prefabs/Screens/Credits/ImageLine";
    std::string buttonCreditGenreTemplate = "Prefabs/Screens/Credits/ButtonCreditGenre";
    std::string buttonCreditContentTemplate = "Prefabs/Screens/Credits/ButtonCreditContent";
    std::unique_ptr<CreditManager> creditManager;

    void Start() override;
    // imageLineTemplate, buttonCreditGenreTemplate, buttonCreditContentTemplate.
    void ReadFields(engine::FieldReader& fields) override;

    void ShowDialog();
    // false: hidden at once; true: the close button's sound, bounce and the close effect.
    void CloseDialog(bool isCallFromButton);
    // Rebuilds the rows under ScrollContent from creditManager's list.
    void RefreshCreditList();
    void OnClickCreditData(engine::Button& clickedButton, std::size_t index);

    bool IsInit() const { return isInit; }

private:
    void Init();
    engine::GameObject& AddRow(const std::string& templatePath);

    bool isInit = false;
};
