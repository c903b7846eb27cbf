/*
 * Builds the credit rows from the catalogue by instantiating templates under the scroll content,
 * and opens an entry's address when its row is clicked. Start, ShowDialog and CloseDialog each run
 * Init if it has not run yet, because the handles and the catalogue they rely on are set there. A
 * language change rebuilds the rows from the catalogue already in memory, without loading it
 * again. Rows refer to their entries by index into that list.
 */
#include "screens/Credits/CreditDialogManager.h"

#include "core/CatalogueTable.h"
#include "core/TextManager.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/Common/DialogEffects.h"
#include "core/DialogParts.h"

#include <stdexcept>

using namespace engine;

namespace {
constexpr Color NOTE_COLOR = Color::Hex(0xC8CCD4);
}  // namespace

void CreditDialogManager::Start() {
    if (!isInit) Init();
}

void CreditDialogManager::ReadFields(FieldReader& fields) {
    Component::ReadFields(fields);
    fields.Read("imageLineTemplate", imageLineTemplate);
    fields.Read("buttonCreditGenreTemplate", buttonCreditGenreTemplate);
    fields.Read("buttonCreditContentTemplate", buttonCreditContentTemplate);
}

void CreditDialogManager::Init() {
    isInit = true;
    GameObject& root = GetGameObject();
    canvasCreditDialog = &dialog_parts::RequireObject(root, PATH_CANVAS);
    textDialogTitle = &dialog_parts::Require<Text>(root, PATH_TITLE, "Text");
    buttonCloseDialog = &dialog_parts::Require<Button>(root, PATH_BUTTON_CLOSE, "Button");
    ScrollContent = &dialog_parts::RequireObject(root, PATH_SCROLL_CONTENT);
    // A catalogue error is logged and replaced by a second construction, so creditManager is set
    // before RefreshCreditList dereferences it. Other exception types pass through to the caller.
    try {
        creditManager = std::make_unique<CreditManager>();
    } catch (const CatalogueError& e) {
        engine::Log::Error("credits", e.what());
        creditManager = std::make_unique<CreditManager>("", "");
    }
    RefreshCreditList();
    buttonCloseDialog->onClick.RemoveAllListeners();
    buttonCloseDialog->onClick.AddListener([this] { CloseDialog(true); });
    textDialogTitle->text = TextManager::Get(TextManager::KEY::CAPTION_CREDIT);
    if (Text* label = buttonCloseDialog->GetGameObject().GetComponentInChildren<Text>(true))
        label->text = TextManager::Get(TextManager::KEY::CAPTION_CLOSE);
}

void CreditDialogManager::OnLanguageChanged() {
    if (!isInit) return;  // Init sets them
    RefreshCreditList();  // the genres and names carry a column per language
    textDialogTitle->text = TextManager::Get(TextManager::KEY::CAPTION_CREDIT);
    if (Text* label = buttonCloseDialog->GetGameObject().GetComponentInChildren<Text>(true))
        label->text = TextManager::Get(TextManager::KEY::CAPTION_CLOSE);
}

void CreditDialogManager::ShowDialog() {
    if (!isInit) Init();
    dialog_effects::PopUp(*canvasCreditDialog);
}

void CreditDialogManager::CloseDialog(bool isCallFromButton) {
    if (!isInit) Init();
    if (isCallFromButton)
        dialog_effects::CloseWithButton(*canvasCreditDialog, buttonCloseDialog->GetGameObject());
    else
        canvasCreditDialog->SetActive(false);
}

GameObject& CreditDialogManager::AddRow(const std::string& templatePath) {
    // Parenting the row to ScrollContent is what lets the next refresh find and remove it.
    GameObject* row = GetWorld().Instantiate(templatePath, {}, {}, &ScrollContent->GetTransform());
    if (!row) throw std::runtime_error(GetGameObject().Name() + ": no row template \"" + templatePath + "\"");
    return *row;
}

void CreditDialogManager::RefreshCreditList() {
    for (Transform* child : ScrollContent->GetTransform().Children()) GetWorld().Destroy(child->GetGameObject());
    std::string previous;
    const auto& list = creditManager->ListItem;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const CreditData& entry = list[i];
        const std::string& genre = entry.GenreName();
        // Only neighbouring entries are grouped: genres A, A, B give heading A, two rows, a line,
        // heading B and one row. A genre that comes back later in the list gets a second heading.
        // The i > 0 test keeps a line from appearing above the first heading.
        if (genre != previous) {
            if (i > 0) AddRow(imageLineTemplate);
            GameObject& heading = AddRow(buttonCreditGenreTemplate);
            if (Text* text = heading.GetComponentInChildren<Text>(true)) text->text = genre;
            previous = genre;
        }
        GameObject& row = AddRow(buttonCreditContentTemplate);
        dialog_parts::Require<Text>(row, NAME_TEXT_CREATOR_NAME, "Text").text = entry.CreditName();
        Text& address = dialog_parts::Require<Text>(row, NAME_TEXT_CREATOR_URL, "Text");
        address.text = entry.URL;
        // A note is not a link: it loses the link colour the template gives the address.
        if (!entry.IsLink()) address.color = NOTE_COLOR.WithAlpha(address.color.a);
        Button& button = dialog_parts::Require<Button>(row, "", "Button");
        Handle<Button> handle(&button);
        // Captures the index, not a reference to the entry, and OnClickCreditData checks it
        // against the list again. The handle guards against a button that has since been
        // destroyed.
        button.onClick.AddListener([this, handle, i] {
            if (handle) OnClickCreditData(*handle, i);
        });
    }
}

void CreditDialogManager::OnClickCreditData(Button& clickedButton, std::size_t index) {
    if (!creditManager || index >= creditManager->ListItem.size()) return;
    const CreditData& entry = creditManager->ListItem[index];
    if (!entry.IsLink()) return;
    // No follow-up is passed, so the address opens at once instead of waiting for the bounce to
    // end. Notes have already returned above, without sound or bounce.
    dialog_effects::SelectAndClick(clickedButton.GetGameObject());
    Application::OpenUrl(entry.URL);
}
