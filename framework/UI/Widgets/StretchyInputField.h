#pragma once
// An input field whose label is positioned again after every frame's updates, so a field that
// stretches with its layout keeps its text and caret in place.

#include "engine/ui/InputField.h"

namespace Kestrion::UI::Utils {

class StretchyInputField : public engine::InputField {
public:
    void LateUpdate() override {
        engine::InputField::LateUpdate();
        ForceLabelUpdate();
    }
};

} // namespace Kestrion::UI::Utils
