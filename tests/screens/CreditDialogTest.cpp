// The credits: the catalogue's rows read in every language, grouped under genre headings
// with a separator line between genres, and a tap that opens only addresses beginning with
// exactly "http"; notes stay notes. Built on the shipped templates.
#include "core/CatalogueTable.h"
#include "engine/app/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/Credits/CreditDialogManager.h"
#include "support/DialogFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One credits line: genre and name in all seven languages (suffixed by language), then the address.
std::string Line(const std::string& genre, const std::string& name, const std::string& url) {
    // Line("A", "one", "n") gives A-en, one-en, A-ja, one-ja and so on, then n: fifteen fields
    // split by fourteen tabs. An empty genre gets no suffix, so it stays empty in every language.
    std::string line;
    for (const char* language : {"en", "ja", "kan", "han", "kr", "pt", "ru"})
        line += genre + (genre.empty() ? "" : std::string("-") + language) + "\t" + name + "-" + language + "\t";
    return line + url;
}

// Tests feed their own catalogue text through Use, then read the resulting rows back as a short
// string or tap them. Addresses that would open are collected in opened instead of reaching a
// browser.
class CreditDialogTest : public testing_support::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        // The opener captures this fixture and is set application-wide, so TearDown has to take it
        // away before the fixture is destroyed.
        engine::Application::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        credits = Instantiate("Prefabs/Screens/CreditDialog").GetComponent<CreditDialogManager>();
        ASSERT_NE(credits, nullptr);
        // Starts each test with the dialog closed; the tests that tap rows or close the dialog
        // open it themselves.
        credits->CloseDialog(false);
    }
    void TearDown() override {
        engine::Application::SetUrlOpener({});
        DialogFixture::TearDown();
    }

    // Replaces the shipped list and rebuilds the rows.
    void Use(const std::string& text) {
        // The manager is replaced before the refresh, which builds its rows from the new list. The
        // second argument names the source of the text.
        credits->creditManager = std::make_unique<CreditManager>(text, "Test/credits");
        credits->RefreshCreditList();
        Frame();  // the old rows go at the frame's end
    }
    std::vector<engine::GameObject*> Rows() const {
        std::vector<engine::GameObject*> rows;
        // Rows already marked for destruction stay among the children until the frame ends, so
        // they are skipped to keep a rebuilt list from showing twice.
        for (engine::Transform* t : credits->ScrollContent->GetTransform().Children())
            if (!t->GetGameObject().IsDestroyRequested()) rows.push_back(&t->GetGameObject());
        return rows;
    }
    // Writes the rows as one string, such as "heading A-en|entry one-en|line|", so a single
    // comparison covers their kind, order and text.
    std::string Describe() const {
        std::string out;
        for (engine::GameObject* row : Rows()) {
            const std::string& name = row->Name();
            // The kind of a row is told by its object name; whatever is neither a line nor a
            // heading is read as an entry.
            if (name == "ImageLine") out += "line|";
            else if (name == "ButtonCreditGenre") out += "heading " + row->GetComponentInChildren<engine::Text>(true)->text + "|";
            else out += "entry " + row->GetTransform().Find("TextContentCreaterName")->GetGameObject().GetComponent<engine::Text>()->text + "|";
        }
        return out;
    }
    // Presses the button directly, without a pointer position. The index counts headings and lines
    // too, and one past the end throws.
    void Tap(std::size_t row) { Rows().at(row)->GetComponent<engine::Button>()->Press(); }

    CreditDialogManager* credits = nullptr;
    std::vector<std::string> opened;
};

TEST_F(CreditDialogTest, GenresGroupTheirEntriesWithALineBetweenGenres) {
    Use(Line("A", "one", "note") + "\n" + Line("A", "two", "note") + "\n" + Line("B", "three", "note"));
    EXPECT_EQ(Describe(), "heading A-en|entry one-en|entry two-en|line|heading B-en|entry three-en|");
}

TEST_F(CreditDialogTest, TheDisplayLanguagePicksTheColumnsAndAFirstEntryWithoutGenreHasNoHeading) {
    // Switched before Use, so the rows are built with Korean already chosen and show the kr
    // columns.
    TextManager::Init(TextManager::LANGUAGE::KOREAN);
    Use(Line("", "lead", "note") + "\n" + Line("A", "one", "note"));
    // The missing genre drops only the heading; the change to genre A still brings its separator
    // line.
    EXPECT_EQ(Describe(), "entry lead-kr|line|heading A-kr|entry one-kr|");
}

TEST_F(CreditDialogTest, BlankLinesAndWindowsLineEndsAddNoEntries) {
    // Mixes blank lines at the start, middle and end with both kinds of line ending; just the two
    // real lines may count.
    Use("\r\n" + Line("A", "one", "n") + "\r\n\r\n" + Line("A", "two", "n") + "\r\n\n");
    EXPECT_EQ(credits->creditManager->ListItem.size(), 2u);
    EXPECT_EQ(credits->creditManager->ListItem[1].URL, "n") << "no carriage return left in the last field";
    EXPECT_EQ(Describe(), "heading A-en|entry one-en|entry two-en|");
}

TEST_F(CreditDialogTest, OnlyAddressesBeginningWithLowerCaseHttpOpen) {
    Use(Line("A", "site", "https://example.org/") + "\n" + Line("A", "shout", "HTTP://EXAMPLE.ORG/") + "\n" +
        Line("A", "note", "Thank you for playing!") + "\n" + Line("A", "short", "htt"));
    const auto rows = Rows();
    // One heading and four entries, so the entries are rows 1 to 4. Fatal, because the rows are
    // indexed below.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[2]->GetTransform().Find("TextContentCreaterURL")->GetGameObject().GetComponent<engine::Text>()->text,
              "HTTP://EXAMPLE.ORG/") << "the address or note is shown as it is";
    auto addressColor = [&](std::size_t row) {
        return rows[row]->GetTransform().Find("TextContentCreaterURL")->GetGameObject().GetComponent<engine::Text>()->color;
    };
    // Row 1 holds the https address and row 3 the note; the blue channel alone is enough to tell
    // their colours apart.
    EXPECT_NE(addressColor(1).b, addressColor(3).b) << "a link is coloured as one, a note is not";
    credits->ShowDialog();
    RunFor(0.3f);
    for (std::size_t row = 1; row <= 4; ++row) Tap(row);
    // Comparing the whole list shows that the upper-case address, the note and the three-letter
    // "htt" opened nothing, and that the real address opened once.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/"});
}

TEST_F(CreditDialogTest, ALineWithoutItsFifteenFieldsNamesItsLineAndColumn) {
    try {
        CreditManager broken(Line("A", "one", "n") + "\nA\tone\tA", "Texts/Credits/credits");
        FAIL() << "a short line was read";
    } catch (const CatalogueError& e) {
        EXPECT_EQ(e.Line(), 2);
        EXPECT_EQ(e.Column(), 4);
    }
}

TEST_F(CreditDialogTest, TheShippedCreditsOpenWithTheCaptionsAndEveryLibraryLinked) {
    EXPECT_EQ(credits->textDialogTitle->text, "Credits");
    ASSERT_GE(credits->creditManager->ListItem.size(), 10u);
    EXPECT_EQ(credits->creditManager->ListItem.front().GenreName(), "Development");
    for (const CreditData& entry : credits->creditManager->ListItem) {
        // The genre is compared in the display language, so the check relies on the English
        // captions confirmed at the top of this test.
        if (entry.GenreName() == "Libraries") {
            EXPECT_TRUE(entry.IsLink()) << entry.CreditName();
        }
    }
    credits->ShowDialog();
    RunFor(0.3f);
    EXPECT_TRUE(credits->canvasCreditDialog->ActiveSelf());
    credits->buttonCloseDialog->Press();
    // The dialog is still active for a while after the press, so its state is read only after half
    // a second of frames.
    RunFor(0.5f);
    EXPECT_FALSE(credits->canvasCreditDialog->ActiveSelf()) << "closed once the bounce and the close effect are over";
}

}  // namespace
