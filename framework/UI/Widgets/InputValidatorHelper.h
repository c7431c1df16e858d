#pragma once
// Checks a text field against one input type (e-mail address, Australian phone or mobile number,
// Australian postcode) and shows the result: the text turns red and an error image appears when the
// check fails; selecting the field clears the error look.
//
// The checks are hand-written scanners over the text (no backtracking), each refusing input longer
// than its type can be, so a pasted megabyte costs one length test.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/ui/InputField.h"

#include <string>
#include <string_view>

enum class InputType { Email = 0, AUPhone = 1, Postcode = 2, MobilePhone = 3 };

class InputValidatorHelper : public engine::Behaviour {
public:
    /// Longest text each check reads; longer text is invalid.
    static constexpr std::size_t MaxEmailLength = 254;
    static constexpr std::size_t MaxPhoneLength = 32;

    InputType inputType = InputType::Email;
    engine::Color validTextColor = engine::Color::white();
    engine::Color invalidTextColor{1.0f, 0.0f, 0.0f, 1.0f};
    engine::Ref<engine::GameObject> invalidImage;
    engine::Ref<engine::InputField> inputField;

    /// Shown by the scene next to the field; the checks do not use it.
    const std::string& ErrorMessage() const { return errorMessage; }
    void SetErrorMessage(std::string value) { errorMessage = std::move(value); }
    engine::InputField* InputField() const { return inputField.Get(); }
    bool IsValid() const { return isValid; }

    void OnEnable() override;
    void OnDisable() override;

    /// Checks the field's text and shows the result. Empty or white-space text is invalid (and
    /// changes nothing).
    bool GetValidity();
    /// The valid look: error image hidden, text in validTextColor.
    void SetValid(const std::string& input = {});

    /// The check of one type on `text` (UTF-8).
    static bool Matches(InputType type, std::string_view text);
    static bool IsEmail(std::string_view text);
    static bool IsPostcode(std::string_view text);
    static bool IsMobilePhone(std::string_view text);
    static bool IsAUPhone(std::string_view text);

private:
    std::string errorMessage;
    bool isValid = false;
    engine::EventToken selectToken = 0;
    bool listening = false;
};
