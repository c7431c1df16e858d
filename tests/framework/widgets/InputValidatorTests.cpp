/*
 * Checks which texts count as a valid postcode, email address or phone number, and how a validator
 * component shows the outcome on an input field. The rules are tested directly through a table of
 * texts, including extremely long ones. The component test then wires a field, its label and an
 * error object together and follows them through blank, wrong, reselected and correct input.
 */
#include "framework/UI/Widgets/InputValidatorHelper.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the rule to apply, the text and whether it should be accepted.
struct Case {
    InputType type;
    std::string text;
    bool valid;
};

// Builds a run of one repeated character for the oversized inputs.
std::string Long(std::size_t n, char c) { return std::string(n, c); }

TEST(InputValidators, GoodBadAndVeryLongInputs) {
    // Phone grouping matters as well as the digit count: 02 123 456 789 passes with eleven digits,
    // while the unbroken 04123456789 fails. Likewise 13 12 34 passes and 13 1234 does not,
    // although both hold the same six digits. The long rows, up to about two million characters,
    // must be refused without exhausting the stack, which a matcher that recurses per character
    // could do.
    const Case cases[] = {
        {InputType::Postcode, "2000", true},
        {InputType::Postcode, "7999", true},
        {InputType::Postcode, "1000", false},
        {InputType::Postcode, "8000", false},
        {InputType::Postcode, "20000", false},
        {InputType::Postcode, "200", false},
        {InputType::Postcode, "   ", false},
        {InputType::Postcode, "20a0", false},

        {InputType::Email, "player@example.com", true},
        {InputType::Email, "First.Last+tag@mail.example.co.uk", true},
        {InputType::Email, "\"quoted name\"@example.org", true},
        {InputType::Email, "jürgen@bücher.de", true},
        {InputType::Email, "name@example.com.", true},
        {InputType::Email, "no-at-sign.example.com", false},
        {InputType::Email, "two..dots@example.com", false},
        {InputType::Email, ".lead@example.com", false},
        {InputType::Email, "name@localhost", false},
        {InputType::Email, "name@example.c0m1", false},
        {InputType::Email, "name@-example.com", false},
        {InputType::Email, "spa ce@example.com", false},
        {InputType::Email, "@example.com", false},
        {InputType::Email, Long(300, 'a') + "@example.com", false},
        {InputType::Email, Long(1 << 20, 'a') + "@" + Long(1 << 20, 'b') + ".com", false},
        {InputType::Email, "\"" + Long(200000, ' ') + "\"@example.com", false},

        {InputType::MobilePhone, "0412345678", true},
        {InputType::MobilePhone, "04 1234 5678", true},
        {InputType::MobilePhone, "(04) 1234 5678", true},
        {InputType::MobilePhone, "(0)4-1234-5678", true},
        {InputType::MobilePhone, "+61412345678", true},
        {InputType::MobilePhone, "+6112345678", true},
        {InputType::MobilePhone, "02 123 456 789", true},
        {InputType::MobilePhone, "0012345678", false},
        {InputType::MobilePhone, "041234567", false},
        {InputType::MobilePhone, "04123456789", false},
        {InputType::MobilePhone, "1300 123 456", false},
        {InputType::MobilePhone, "04" + Long(100000, '1'), false},

        {InputType::AUPhone, "0412345678", true},
        {InputType::AUPhone, "1300 123 456", true},
        {InputType::AUPhone, "1800-123456", true},
        {InputType::AUPhone, "1902 123456", true},
        {InputType::AUPhone, "1345 123456", true},
        {InputType::AUPhone, "131 234", true},
        {InputType::AUPhone, "13 12 34", true},
        {InputType::AUPhone, "1400 123 456", false},
        {InputType::AUPhone, "13 1234", false},
        {InputType::AUPhone, "1300 12345", false},
        {InputType::AUPhone, Long(100000, '1'), false},
    };
    for (const Case& c : cases) {
        // The message cuts the text to 40 characters, as a failing long row would otherwise print
        // up to megabytes.
        EXPECT_EQ(InputValidatorHelper::Matches(c.type, c.text), c.valid)
            << static_cast<int>(c.type) << " '" << c.text.substr(0, 40) << "'";
    }
}

// Adds nothing to the scene fixture; it only gives the component test its own suite name.
class ValidatorComponentTest : public testsupport::SceneFixture {};

TEST_F(ValidatorComponentTest, ShowsTheResultAndClearsItWhenTheFieldIsSelected) {
    engine::GameObject* fieldObject = engine::GameObject::Create("Postcode");
    fieldObject->AddComponent<engine::RectTransform>();
    auto* field = fieldObject->AddComponent<engine::InputField>();
    auto* label = engine::GameObject::Create("Label", fieldObject->transform())->AddComponent<engine::Text>();
    // The validator colours the field's own text component, so the label has to be linked before
    // any result can be seen on it.
    field->textComponent = label;
    engine::GameObject* error = engine::GameObject::Create("Error");
    auto* validator = engine::GameObject::Create("Validator")->AddComponent<InputValidatorHelper>();
    validator->inputType = InputType::Postcode;
    validator->invalidImage = error;
    validator->inputField = field;
    // The references are assigned after the component was added, so it is switched off and on to
    // start with them in place. Enabling also hides the error object.
    validator->SetEnabled(false);
    validator->SetEnabled(true);
    EXPECT_FALSE(error->activeSelf());

    field->SetText("   ");
    // Blank text is not valid, yet it raises no error, so a field nobody has filled in is not
    // marked as wrong.
    EXPECT_FALSE(validator->GetValidity());
    EXPECT_FALSE(error->activeSelf()) << "blank text changes nothing";
    field->SetText("1000");
    EXPECT_FALSE(validator->GetValidity());
    EXPECT_TRUE(error->activeSelf());
    EXPECT_EQ(label->color(), validator->invalidTextColor);
    // Selecting the field clears the error image and the label colour although the text is still
    // the rejected 1000. The mark returns only through a later validation.
    field->OnSelect(nullptr);
    EXPECT_FALSE(error->activeSelf());
    EXPECT_EQ(label->color(), validator->validTextColor);
    field->SetText("2000");
    EXPECT_TRUE(validator->GetValidity());
    EXPECT_TRUE(validator->IsValid());
}

} // namespace
