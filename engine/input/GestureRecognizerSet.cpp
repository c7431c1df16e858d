/*
 * Keeps a list of recognizers it does not own and drives them with each frame's input. List and
 * owner pointer change together in AddGesture and RemoveGesture, so a recognizer belongs to one
 * set at most. Frames and resets walk a copy of the list, since the code they call may change it.
 */
#include "engine/input/GestureRecognizerSet.h"

#include <algorithm>

namespace engine {

namespace {
GestureRecognizerSet* currentSet = nullptr;
} // namespace

GestureRecognizerSet::~GestureRecognizerSet() {
    if (currentSet == this) currentSet = nullptr;
    // Clears the back pointers so that recognizers destroyed later do not call into this set.
    for (GestureRecognizer* gesture : gestures)
        gesture->owner = nullptr;
}

void GestureRecognizerSet::MakeCurrent() {
    currentSet = this;
}

GestureRecognizerSet* GestureRecognizerSet::Current() {
    return currentSet;
}

void GestureRecognizerSet::SetDesignTimeResolution(int width, int height) {
    // One non-positive side clears both, so the pair is either fully set or 0 x 0.
    if (width <= 0 || height <= 0) {
        designWidth = designHeight = 0;
        return;
    }
    designWidth = width;
    designHeight = height;
}

void GestureRecognizerSet::AddGesture(GestureRecognizer& gesture) {
    if (gesture.owner == this) return;
    // Moving from another set also resets the recognizer, so a gesture in progress is dropped.
    if (gesture.owner) gesture.owner->RemoveGesture(gesture);
    gesture.owner = this;
    gestures.push_back(&gesture);
}

void GestureRecognizerSet::RemoveGesture(GestureRecognizer& gesture) {
    auto it = std::find(gestures.begin(), gestures.end(), &gesture);
    if (it == gestures.end()) return;
    gestures.erase(it);
    // Cleared before Reset, so OnReset already runs without an owner.
    gesture.owner = nullptr;
    gesture.Reset();
}

bool GestureRecognizerSet::Contains(const GestureRecognizer& gesture) const {
    return std::find(gestures.begin(), gestures.end(), &gesture) != gestures.end();
}

float GestureRecognizerSet::PixelsPerUnit(int /*screenWidth*/, int screenHeight, float dpi) const {
    if (designHeight > 0 && screenHeight > 0) {
        // Only the height matters. With a design height of 640 and a screen height of 1280, 160 /
        // 2.54 * 1280 / 640 gives about 126 pixels per unit, twice the design value.
        return DesignDpi / GestureRecognizer::CentimetresPerInch * static_cast<float>(screenHeight) /
               static_cast<float>(designHeight);
    }
    float density = dpi > 0.0f ? dpi : Input::DefaultDpi;
    return density / GestureRecognizer::CentimetresPerInch;
}

void GestureRecognizerSet::ProcessFrame(const Input& input) {
    ProcessFrame(input, input.FrameTime());
}

void GestureRecognizerSet::ProcessFrame(const Input& input, float time) {
    float pixelsPerUnit = PixelsPerUnit(input.ScreenWidth(), input.ScreenHeight(), input.Dpi());
    // Handlers may add or remove recognizers; work on a copy and skip the ones removed meanwhile.
    std::vector<GestureRecognizer*> snapshot = gestures;
    for (GestureRecognizer* gesture : snapshot) {
        if (!Contains(*gesture)) continue;
        // Set before recognition, so this frame's distances already use the current screen size.
        gesture->SetPixelsPerUnit(pixelsPerUnit);
        gesture->ProcessFrame(input.Touches(), time);
    }
}

void GestureRecognizerSet::ResetAll() {
    std::vector<GestureRecognizer*> snapshot = gestures;
    for (GestureRecognizer* gesture : snapshot) {
        if (Contains(*gesture)) gesture->Reset();
    }
}

} // namespace engine
