#pragma once
// Limits the aspect ratio of a band of the interface: the band spans the full width, is centred
// vertically, and its height is cut so that its aspect stays within the allowed range for the
// screen's orientation (landscape above 1, portrait otherwise). The interface root is the
// RectTransform tagged "UIRoot", found once and shared by every instance.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/math/Vector2.h"

struct LetterboxBand {
    /// The aspect the band keeps (width / height).
    float camAspect = 1.0f;
    float width = 0.0f;
    float height = 0.0f;
    /// Band size as fractions of the screen.
    engine::Vector2 screenSizeRatio{1.0f, 1.0f};
};

class UILetterboxHelper : public engine::Behaviour {
public:
    /// Ratios as (width, height) pairs.
    engine::Vector2 landscapeMinAspectRatio{4, 3};
    engine::Vector2 landscapeMaxAspectRatio{16, 9};
    engine::Vector2 portraitMinAspectRatio{9, 16};
    engine::Vector2 portraitMaxAspectRatio{3, 4};

    /// The band for a `screenWidth` x `screenHeight` root with these ratio limits. A root without
    /// area gives a band of zero size (and ratio (1, 1)).
    static LetterboxBand ComputeBand(float screenWidth, float screenHeight, engine::Vector2 landscapeMin,
                                     engine::Vector2 landscapeMax, engine::Vector2 portraitMin,
                                     engine::Vector2 portraitMax);

    /// Takes its RectTransform and the root, anchors itself full width and centred, then recomputes.
    void Start() override;
    /// Recomputes the band from the root's current size and sets this rect's height.
    void Recompute();
    /// Raises every ratio component below 0.01 to 0.01 (an editor value of 0 would divide by zero).
    void OnValidate();

    engine::Vector2 ScreenSizeRatio() const { return screenSizeRatio; }
    float CamAspect() const { return camAspect; }

private:
    static inline engine::Ref<engine::RectTransform> parentRectTransform;
    engine::RectTransform* rectTransform = nullptr;
    float screenWidth = 0.0f;
    float screenHeight = 0.0f;
    engine::Vector2 screenSizeRatio{1.0f, 1.0f};
    float camAspect = 1.0f;
};
