// The fitting check: every text of every screen template and scene file, in each of the
// seven languages, stays inside its box as drawn (best fit included) and no word is cut
// between its letters. Each template is built, started (so its controller writes its
// captions in the language), then every object in it is switched on and laid out, and every
// text is asked. Message boxes are filled with every message they can be given, the tutorial
// race's prompt frame with each of its prompts. A failure names the language, file, object
// path and text.
#include "app/AllComponents.h"
#include "engine/log/LogCapture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/DialogFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine::GameObject;
using LANGUAGE = TextManager::LANGUAGE;

// Resource paths ("Prefabs/Screens/OptionDialog") of the screens' templates and scene files.
std::vector<std::string> ScreenResources() {
    std::vector<std::string> found;
    const std::filesystem::path root = engine::Resources::Root();
    for (const char* folder : {"Prefabs", "Scenes"}) {
        if (!std::filesystem::exists(root / folder)) continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::filesystem::path relative = std::filesystem::relative(entry.path(), root);
            relative.replace_extension();
            const std::string path = relative.generic_string();
            if (path.rfind("Scenes/Sample/", 0) != 0 && path.rfind("Prefabs/Sample/", 0) != 0) found.push_back(path);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const engine::Transform* t = object.GetTransform().Parent(); t; t = t->Parent())
        path = t->GetGameObject().Name() + "/" + path;
    return path;
}

void SwitchAllOn(GameObject& object) {
    object.SetActive(true);
    for (engine::Transform* child : object.GetTransform().Children()) SwitchAllOn(child->GetGameObject());
}

// Messages, not the texts that dialogs of their own show (dialog titles and descriptions,
// the story's pages, the mail's note).
bool IsMessageKey(std::string_view name) {
    if (name.rfind("MSG_", 0) != 0) return false;
    for (std::string_view own : {"DIALOG", "OPENING_PAGE", "MAIL_CAUTION"})
        if (name.find(own) != std::string_view::npos) return false;
    return true;
}

bool IsLeaderboardStatus(std::string_view name) {
    return name == "MSG_TEMPLATE_LEADERBOARD_LOADING" || name == "MSG_TEMPLATE_LEADERBOARD_FRESH" ||
           name == "MSG_TEMPLATE_LEADERBOARD_OLD";
}
bool IsLeaderboardNotice(std::string_view name) {
    return name == "MSG_TEMPLATE_LEADERBOARD_UNREACHABLE" || name == "MSG_TEMPLATE_LEADERBOARD_EMPTY";
}
bool IsLeaderboardRank(std::string_view name) {
    return name == "MSG_TEMPLATE_LEADERBOARD_YOUR_RANK" || name == "MSG_TEMPLATE_LEADERBOARD_NOT_RANKED";
}

bool IsTutorialPrompt(std::string_view name) { return name.rfind("CAPTION_TUTORIAL_STEP_", 0) == 0; }
bool IsLaunchJudgement(std::string_view name) {
    return name.rfind("CAPTION_LAUNCH_", 0) == 0 && name != "CAPTION_LAUNCH_BAND";
}
bool IsLaunchBandCaption(std::string_view name) { return name == "CAPTION_LAUNCH_BAND"; }

// Texts that are empty in their template and filled while playing, by the object that shows
// them (its path from the template's root object) and the keys it may be given: the boot's
// message boxes, the tutorial race's prompts, the race's start and the leaderboard's notices.
struct FilledText {
    const char* templatePath;
    const char* objectPath;
    bool (*takes)(std::string_view key);
};
constexpr FilledText FILLED_TEXTS[] = {
    {"Prefabs/UI/MessageBox/CanvasMessageBox", "CanvasMessageBox/ImageBG/ImageDialog/Text", IsMessageKey},
    {"Prefabs/UI/MessageBox/CanvasMessageBoxYesNo", "CanvasMessageBoxYesNo/ImageBG/ImageDialog/TextMessage", IsMessageKey},
    {"Scenes/RaceScene", "CanvasRace/ImageTutorialFrame/TextTutorial", IsTutorialPrompt},
    {"Scenes/RaceScene", "CanvasRace/TextLaunchResult", IsLaunchJudgement},
    {"Scenes/RaceScene", "CanvasRace/ImageMeterArea/TextLaunchBand", IsLaunchBandCaption},
    {"Prefabs/Screens/LeaderboardDialog", "LeaderboardDialogManager/CanvasLeaderboardDialog/ImageBG/ImageDialog/TextStatus",
     IsLeaderboardStatus},
    {"Prefabs/Screens/LeaderboardDialog", "LeaderboardDialogManager/CanvasLeaderboardDialog/ImageBG/ImageDialog/TextEmpty",
     IsLeaderboardNotice},
    {"Prefabs/Screens/LeaderboardDialog",
     "LeaderboardDialogManager/CanvasLeaderboardDialog/ImageBG/ImageDialog/TextYourRank", IsLeaderboardRank},
};

// The object at "Root/child/path" among the built roots.
GameObject* FindBuilt(const std::vector<GameObject*>& roots, std::string_view path) {
    for (GameObject* root : roots) {
        const std::string prefix = root->Name() + "/";
        if (path.rfind(prefix, 0) != 0) continue;
        if (engine::Transform* child = root->GetTransform().Find(std::string(path.substr(prefix.size()))))
            return &child->GetGameObject();
    }
    return nullptr;
}

class TextFitTest : public testing_support::DialogFixture {
protected:
    static void SetUpTestSuite() {
        DialogFixture::SetUpTestSuite();
        RegisterAllComponents();
    }

    // Every text under root that does not fit, as "file: object "path": text".
    void Collect(GameObject& root, const std::string& file, std::vector<std::string>& problems) {
        for (engine::Text* text : root.GetComponentsInChildren<engine::Text>(true)) {
            if (text->text.empty() || !text->GetGameObject().ActiveInHierarchy() || text->Fits()) continue;
            problems.push_back(file + ": \"" + PathOf(text->GetGameObject()) + "\" (" +
                               std::to_string(text->Rect()->Size().x) + " x " + std::to_string(text->Rect()->Size().y) +
                               ", size " + std::to_string(text->DrawnFontSize()) + "): " + text->text);
        }
    }

    std::vector<std::string> CheckLanguage(LANGUAGE language) {
        TextManager::Init(language);
        std::vector<std::string> problems;
        for (const std::string& path : ScreenResources()) {
            const auto loaded = engine::Template::Load(path);
            if (!loaded) continue;
            std::vector<GameObject*> built;
            engine::LogCapture quiet;  // screens without their game around them may complain
            if (loaded->Root().contains("objects")) {
                for (const auto& node : loaded->Root()["objects"])
                    built.push_back(&world.Instantiate(*engine::Template::FromText(node.dump(), path)));
            } else {
                built.push_back(&world.Instantiate(*loaded));
            }
            Frame();  // controllers start and write their captions
            for (GameObject* root : built) SwitchAllOn(*root);
            Frame();
            for (GameObject* root : built) Collect(*root, path, problems);
            for (const FilledText& filled : FILLED_TEXTS) {
                if (path != filled.templatePath) continue;
                GameObject* shown = FindBuilt(built, filled.objectPath);
                EXPECT_NE(shown, nullptr) << path << " has no " << filled.objectPath;
                engine::Text* text = shown ? shown->GetComponent<engine::Text>() : nullptr;
                if (!text) continue;
                for (int k = 0; k < TextManager::KEY_COUNT; ++k) {
                    const auto key = static_cast<TextManager::KEY>(k);
                    if (!filled.takes(TextManager::KeyName(key))) continue;
                    text->text = TextManager::Get(key);
                    if (!text->Fits())
                        problems.push_back(path + ": \"" + filled.objectPath + "\" with " +
                                           std::string(TextManager::KeyName(key)) + ": " + text->text);
                }
            }
            for (GameObject* root : built) world.Destroy(*root);
            Frame();
        }
        return problems;
    }
};

TEST_F(TextFitTest, EveryScreenTextFitsInEveryLanguage) {
    ASSERT_FALSE(ScreenResources().empty());
    for (int language = 0; language < TextManager::LANGUAGE_COUNT; ++language) {
        const auto problems = CheckLanguage(static_cast<LANGUAGE>(language));
        std::string listed;
        for (const std::string& p : problems) listed += "\n  " + p;
        EXPECT_TRUE(problems.empty()) << "language " << language << ":" << listed;
    }
    TextManager::Init(LANGUAGE::ENGLISH);
}

}  // namespace
