/*
 * Drives an InputField with injected text and edit commands and checks its text, caret, selection
 * and events. The fixture owns an input system, makes it current and focuses the field, after
 * which each typed string or key press is a frame of its own. The other tests cover link tags in
 * text: how they are parsed, how their ids are escaped and how a screen position is mapped back to
 * an id.
 */
#include "engine/input/InputSystem.h"
#include "engine/platform/Clipboard.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/TextLinks.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class InputFieldTest : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Type passes Input::Current() to the field, so this test's own input system must be the
        // current one.
        input.MakeCurrent();
        RectTransform* rect = MakeRect("Field", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 60});
        field = rect->gameObject()->AddComponent<InputField>();
        RectTransform* labelRect = MakeRect("Label", rect, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        label = labelRect->gameObject()->AddComponent<Text>();
        field->textComponent = label;
        changes = 0;
        field->onValueChanged.AddListener([this](const std::string&) { ++changes; });
        // An unfocused field ignores typing, so it is activated here, once its label and listener
        // are in place.
        field->ActivateInputField();
    }
    /// One frame in which the player types `text` and then presses `keys`.
    void Type(const std::string& text, std::vector<EditKey> keys = {}) {
        // Each call starts a new frame, so two Press calls in a row are two separate key presses.
        input.BeginFrame(0.0f);
        for (const EditKey& key : keys) input.InjectEditKey(key.command, key.shift);
        input.InjectText(text);
        field->ProcessInput(Input::Current());
    }
    void Press(EditCommand command, bool shift = false) { Type("", {{command, shift}}); }

    InputSystem input;
    InputField* field = nullptr;
    Text* label = nullptr;
    int changes = 0;
};

TEST_F(InputFieldTest, TypingDeletingAndMovingTheCaret) {
    Type("helo");
    EXPECT_EQ(field->text(), "helo");
    EXPECT_EQ(field->caretPosition(), 4);
    Press(EditCommand::Left);
    // The caret went from 4 to 3, so the letter lands between "hel" and "o" and moves the caret
    // back to 4.
    Type("l");
    EXPECT_EQ(field->text(), "hello");
    EXPECT_EQ(field->caretPosition(), 4);
    Press(EditCommand::End);
    Press(EditCommand::Backspace);
    Press(EditCommand::Home);
    Press(EditCommand::Delete);
    EXPECT_EQ(field->text(), "ell");
    EXPECT_EQ(label->text(), "ell");
    Press(EditCommand::Home);
    Press(EditCommand::Backspace); // nothing before the caret
    Press(EditCommand::End);
    Press(EditCommand::Delete);    // nothing after it
    EXPECT_EQ(field->text(), "ell");
    // The four changes are the two typed strings, the first Backspace and the first Delete. The
    // two presses at the ends of the text alter nothing and raise no event.
    EXPECT_EQ(changes, 4);
    Type("é漢");
    EXPECT_EQ(field->text(), "ellé漢");
    // The text is 8 bytes long in UTF-8 but has 5 code points.
    EXPECT_EQ(field->caretPosition(), 5) << "positions count code points";
}

TEST_F(InputFieldTest, SelectionIsReplacedCutAndPasted) {
    Type("sneakers");
    Press(EditCommand::Left, true);
    Press(EditCommand::Left, true);
    EXPECT_EQ(field->SelectedText(), "rs");
    // The typed letter replaces the two selected ones, which turns "sneakers" into "sneakes".
    Type("s");
    EXPECT_EQ(field->text(), "sneakes");
    Press(EditCommand::SelectAll);
    Press(EditCommand::Cut);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(Clipboard::GetText(), "sneakes");
    Press(EditCommand::Paste);
    Press(EditCommand::Paste);
    EXPECT_EQ(field->text(), "sneakessneakes");
    Press(EditCommand::Home, true);
    // The selection runs from 14 back to the caret at 0. A plain Right goes to its far end instead
    // of moving one place to 1.
    Press(EditCommand::Right); // collapses to the selection's end
    EXPECT_EQ(field->caretPosition(), 14);
    EXPECT_EQ(field->SelectedText(), "");
}

TEST_F(InputFieldTest, ValidationHookAndLimitFilterEveryInsertedCharacter) {
    field->characterLimit = 10;
    // A result of 0 rejects the character; anything else is what gets inserted.
    field->onValidateInput = [](const std::string&, int, char32_t c) -> char32_t {
        return c >= '0' && c <= '9' ? c : 0;
    };
    Clipboard::SetText("12ab34\n\t56" + std::string(100000, '7'));
    Press(EditCommand::Paste);
    // Rejected characters do not use up the limit: the six digits 1 to 6 pass and leave room for
    // four of the sevens.
    EXPECT_EQ(field->text(), "1234567777");
    Type("8");
    EXPECT_EQ(field->text(), "1234567777") << "the limit holds for typing too";
    // The validation hook is not applied here, since the letters stay. One "a" and nine of the
    // "b"s fill the limit of 10.
    field->SetText(std::string("a\x01\x7f") + std::string(50, 'b'));
    EXPECT_EQ(field->text(), "abbbbbbbbb") << "SetText drops control characters and cuts at the limit";
}

TEST_F(InputFieldTest, SubmitAndCancelEndTheEdit) {
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });
    Type("<b>bold</b>");
    EXPECT_EQ(label->text(), "<b>bold</b>");
    EXPECT_FALSE(label->supportRichText()) << "typed tags are shown as typed";
    Press(EditCommand::Submit);
    EXPECT_FALSE(field->isFocused());
    field->ActivateInputField();
    Type("!!");
    // Cancel brings back the text from the moment the field was activated, so "!!" is gone. It
    // still raises onEndEdit, with the restored text, which gives two equal entries.
    Press(EditCommand::Cancel);
    EXPECT_EQ(field->text(), "<b>bold</b>");
    EXPECT_EQ(ended, (std::vector<std::string>{"<b>bold</b>", "<b>bold</b>"}));
    Type("ignored");
    EXPECT_EQ(field->text(), "<b>bold</b>") << "an unfocused field takes no typing";
}

TEST(TextLinkParsing, LinkSpansAreTagsWithIdsInOrder) {
    EXPECT_EQ(TextGenerator::StripTags("See <link=\"a.org\">here</link> or <link=b.org>there</link>."),
              "See here or there.");
    EXPECT_EQ(TextGenerator::LinkIds("See <link=\"a.org\">here</link> or <link=b.org>there</link>."),
              (std::vector<std::string>{"a.org", "b.org"}));
    // Tags produce no characters of their own. Each remaining character carries the index of its
    // link, or -1 outside a link.
    const auto chars = TextGenerator::Parse("x<link=a>y</link>z", TextGenerationSettings());
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_EQ(chars[0].link, -1);
    EXPECT_EQ(chars[1].link, 0);
    EXPECT_EQ(chars[2].link, -1);
}

// A percent sign followed by two hex digits is kept as an escape that is already there, so %41
// stays, while the one in %zz becomes %25. Characters outside ASCII are escaped byte by byte in
// UTF-8, which turns one letter into %C3%A4.
TEST(TextLinkEscaping, IdsCannotBreakOutOfTheAddress) {
    struct Case {
        const char* id;
        const char* escaped;
    } cases[] = {
        {"example.org/help?a=1&b=2#top", "example.org/help?a=1&b=2#top"},
        {"example.org/a b", "example.org/a%20b"},
        {"example.org/\"><x>", "example.org/%22%3E%3Cx%3E"},
        {"example.org/%41%zz", "example.org/%41%25zz"},
        {"example.org/\n--flag", "example.org/%0A--flag"},
        {"exämple.org", "ex%C3%A4mple.org"},
        {"a\\b", "a%5Cb"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextLinks::EscapeLinkId(c.id), c.escaped) << c.id;
}

class TextLinkHitTest : public uitest::UiFixture {};

TEST_F(TextLinkHitTest, ClickOnALinkGlyphFindsItsId) {
    RectTransform* rect = MakeRect("Message", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100});
    auto* text = rect->gameObject()->AddComponent<Text>();
    text->SetFontSize(30);
    text->SetText("Read <link=\"example.org/terms\">terms</link> now");
    const TextLayout& layout = text->GetLayout();
    ASSERT_FALSE(layout.quads.empty()) << "needs the default font";
    const GlyphQuad* linked = nullptr;
    for (const GlyphQuad& quad : layout.quads) {
        // The last glyph of the first link wins; any glyph of that link would do.
        if (quad.link == 0) linked = &quad;
    }
    ASSERT_NE(linked, nullptr);
    // The overlay canvas has scale 1 and its centre at the middle of the 1000 x 800 screen.
    const Vector2 centre = (linked->min() + linked->max()) * 0.5f + Vector2(500, 400);
    EXPECT_EQ(TextLinks::LinkIdAt(*text, centre, nullptr), "example.org/terms");
    // One unit in from the corner of the first glyph is inside the "R" of "Read", which is text
    // but not a link.
    EXPECT_EQ(TextLinks::LinkIdAt(*text, layout.quads.front().min() + Vector2(501, 401), nullptr), "");
    // The text rect covers x 200 to 800 and y 350 to 450, so this point misses it altogether.
    EXPECT_EQ(TextLinks::LinkIdAt(*text, Vector2(5, 5), nullptr), "");
}

} // namespace
