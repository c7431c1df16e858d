/*
 * Keeps one toggle of a group on by reacting to each member's own value changes; siblings are
 * looked up afresh every time, so no shared list exists.
 */
#include "framework/UI/Widgets/RadioToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

std::vector<RadioToggle*> RadioToggle::Group() const {
    std::vector<RadioToggle*> group;
    engine::Transform* parent = transform()->parent();
    if (parent == nullptr) return group;
    for (RadioToggle* toggle : parent->gameObject()->GetComponentsInChildren<RadioToggle>(false)) {
        if (toggle != this) group.push_back(toggle);
    }
    return group;
}

void RadioToggle::Start() {
    engine::Toggle::Start();
    bool anyOn = isOn();
    for (RadioToggle* other : Group()) anyOn = anyOn || other->isOn();
    // Set before the listener is added, so this toggle's Changed does not run for it.
    if (!anyOn) SetIsOn(true);
    listener = onValueChanged.AddListener([this](bool on) { Changed(on); });
    listening = true;
}

void RadioToggle::OnDestroy() {
    if (listening) onValueChanged.RemoveListener(listener);
    listening = false;
}

void RadioToggle::Changed(bool on) {
    const std::vector<RadioToggle*> group = Group();
    if (!on) {
        bool otherOn = false;
        for (RadioToggle* other : group) otherOn = otherOn || other->isOn();
        if (!otherOn) {
            SetIsOn(true);
            return;
        }
    }
    if (!on) return;
    // This toggle must already read as on here: a sibling whose Changed(false) finds no other on
    // switches itself back on.
    for (RadioToggle* other : group) other->SetIsOn(false);
}
