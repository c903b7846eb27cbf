// Best fit: a text too long for its box shrinks one size at a time down to its template's
// floor, and says whether it fits as drawn; a text that fits keeps its size.
#include "engine/registration/EngineComponents.h"
#include "engine/scene/Template.h"
#include "engine/scene/TemplateError.h"
#include "engine/scene/World.h"
#include "engine/time/ManualClock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/WorldFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

class TextBestFitTest : public testing_support::WorldFixture {
protected:
    // The component types have to be registered before Label builds a template that names them.
    void SetUp() override {
        RegisterEngineComponents();
    }
    // A text in a box of w × h canvas units.
    Text& Label(float w, float h, const std::string& fields) {
        // The fields are spliced in as raw JSON after the type and a comma, so they must hold at
        // least one field and must not end with a comma.
        const std::string json = R"({"name": "Label", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [)" +
                                 std::to_string(w) + ", " + std::to_string(h) +
                                 R"(], "anchoredPosition": [300, 300]}, {"type": "Text", )" + fields + "}]}";
        return *world.Instantiate(*Template::FromText(json, "Test/Label")).GetComponent<Text>();
    }

};

TEST_F(TextBestFitTest, ALongTranslationShrinksUntilItFitsAndAShortOneKeepsItsSize) {
    Text& shortText = Label(300, 60, R"("text": "Close", "fontSize": 28, "bestFit": true, "minFontSize": 14)");
    EXPECT_EQ(shortText.DrawnFontSize(), 28);
    EXPECT_TRUE(shortText.Fits());

    Text& longText = Label(300, 60, R"("text": "Политика конфиденциальности", "fontSize": 28, "bestFit": true, "minFontSize": 14, "wrap": false)");
    // Only a range is asserted, since the exact size depends on the measured width of the glyphs;
    // the oneUp label below pins it down.
    EXPECT_LT(longText.DrawnFontSize(), 28);
    EXPECT_GE(longText.DrawnFontSize(), 14);
    EXPECT_TRUE(longText.Fits());
    for (const TextLine& line : longText.Lines()) EXPECT_LE(line.width, 300) << line.text;
    // The largest size that fits: one size up would not.
    Text& oneUp = Label(300, 60, R"("text": "Политика конфиденциальности", "wrap": false, "fontSize": )" +
                                     std::to_string(longText.DrawnFontSize() + 1));
    // This label has no best fit, so it is drawn at exactly the size asked for. If the long text
    // settled at 20, this one is 21 and must already be too wide.
    EXPECT_FALSE(oneUp.Fits());
}

TEST_F(TextBestFitTest, WithoutBestFitOrBelowTheFloorTheTextReportsItDoesNotFit) {
    // Ends with a comma so that each label can append its own size fields.
    const char* text = R"("text": "Three years ago, the outbreak swallowed the city. The highways fell silent.", )";
    Text& fixed = Label(200, 40, std::string(text) + R"("fontSize": 24)");
    EXPECT_EQ(fixed.DrawnFontSize(), 24);
    EXPECT_FALSE(fixed.Fits()) << "two lines and more in a one-line box";

    // Shrinking stops at 20 even though the text is still too tall for 40 units, so the size alone
    // does not tell whether it fits; Fits does.
    Text& floored = Label(200, 40, std::string(text) + R"("fontSize": 24, "bestFit": true, "minFontSize": 20)");
    EXPECT_EQ(floored.DrawnFontSize(), 20) << "never below the floor";
    EXPECT_FALSE(floored.Fits());

    // Height cannot be the reason here: 200 units leave room for several lines of size 30. The
    // single word is wider than 90 and has no space to break at.
    Text& cut = Label(90, 200, R"("text": "Konfiguration", "fontSize": 30)");
    EXPECT_FALSE(cut.Fits()) << "a word split between letters is cut, even with height to spare";
}

TEST_F(TextBestFitTest, ChangingTheBoxOrTheTextLaysItOutAgain) {
    Text& label = Label(600, 60, R"("text": "Sound Effects", "fontSize": 30, "bestFit": true, "minFontSize": 10, "wrap": false)");
    EXPECT_EQ(label.DrawnFontSize(), 30);
    // The field is written directly and no layout call follows, so DrawnFontSize has to notice the
    // new box by itself.
    label.Rect()->sizeDelta = {120, 60};
    EXPECT_LT(label.DrawnFontSize(), 30);
    EXPECT_TRUE(label.Fits());
    // The box is still 120 wide. The search starts from the template's size of 30 again, not from
    // the size last drawn, otherwise a shrunken label could not grow back.
    label.text = "SE";
    EXPECT_EQ(label.DrawnFontSize(), 30);
}

TEST_F(TextBestFitTest, AFloorAboveTheSizeIsATemplateError) {
    // A floor of 24 over a size of 20 leaves no size to choose, so building the label throws
    // instead of picking one of the two.
    EXPECT_THROW(Label(100, 40, R"("text": "x", "fontSize": 20, "bestFit": true, "minFontSize": 24)"), TemplateError);
}

}  // namespace
