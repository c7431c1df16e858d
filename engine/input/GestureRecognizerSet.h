#pragma once
// The central list of recognizers: each frame it hands the frame's touches to every registered
// recognizer, in the order they were added, with the pixels-per-unit scale of the screen.
//
// Units are centimetres. Without a design-time resolution a unit is a real centimetre on the
// screen: pixels / dpi * 2.54. With one (the game sets 360 x 640), distances follow the screen's
// size instead of its density: the screen is treated as the design resolution shown at 160 dpi,
// i.e. a pixel distance is first scaled by designHeight / screenHeight. Thresholds tuned on the
// design screen then cover the same share of any screen (a tablet needs a proportionally longer
// drag). With no known screen height the real density is used.

#include "engine/input/GestureRecognizer.h"
#include "engine/input/Input.h"

#include <cstddef>
#include <vector>

namespace engine {

class GestureRecognizerSet {
public:
    /// Density at which the design-time resolution is assumed to be shown.
    static constexpr float DesignDpi = 160.0f;

    /// Empty, with no design-time resolution.
    GestureRecognizerSet() = default;
    /// Recognizers still registered are released (they outlive the set safely); stops being current.
    ~GestureRecognizerSet();
    /// Not copyable: recognizers point back at their set.
    GestureRecognizerSet(const GestureRecognizerSet&) = delete;
    GestureRecognizerSet& operator=(const GestureRecognizerSet&) = delete;

    /// Makes Current() return this set until another is made current or this one is destroyed;
    /// the engine does it for the set its frame loop drives.
    void MakeCurrent();
    /// The set the frame loop drives (where the game registers its recognizers), or nullptr.
    static GestureRecognizerSet* Current();

    /// The resolution the game's distances were designed on, in pixels; 0 x 0 turns scaling off.
    void SetDesignTimeResolution(int width, int height);
    /// Design-time width in pixels, 0 when not set.
    int DesignTimeWidth() const { return designWidth; }
    /// Design-time height in pixels, 0 when not set.
    int DesignTimeHeight() const { return designHeight; }

    /// Registers a recognizer (not owned; it unregisters itself when destroyed). Adding one that
    /// is here already does nothing; one registered in another set moves here.
    void AddGesture(GestureRecognizer& gesture);
    /// Unregisters and resets a recognizer; unknown ones are ignored.
    void RemoveGesture(GestureRecognizer& gesture);
    /// True while the recognizer is registered here.
    bool Contains(const GestureRecognizer& gesture) const;
    /// Number of registered recognizers.
    std::size_t Count() const { return gestures.size(); }

    /// Pixels per unit for a screen of that size and density (see the note at the top).
    float PixelsPerUnit(int screenWidth, int screenHeight, float dpi) const;

    /// Runs recognition for one frame at the snapshot's frame time. Recognizers added or removed by
    /// a handler during the frame take part from the next frame / not any more in this one.
    void ProcessFrame(const Input& input);
    /// Same, at an explicit time in seconds.
    void ProcessFrame(const Input& input, float time);
    /// Reset() on every registered recognizer, in registration order.
    void ResetAll();

private:
    std::vector<GestureRecognizer*> gestures;
    int designWidth = 0;
    int designHeight = 0;
};

} // namespace engine
