#pragma once
// Tuning values of level play, held by the level library.

#include "game/state/CatalogueReader.h"

#include <string>

namespace Vantorra::Data {

struct LevelConstants {
    /// Colour scores (0..1) that earn 5, 4, 3, 2 and 1 stars; rank C is also the lower end of a
    /// free-style design's random score.
    float rankAThreshold = 0.9f;
    float rankBThreshold = 0.8f;
    float rankCThreshold = 0.7f;
    float rankDThreshold = 0.6f;
    float rankEThreshold = 0.5f;
    int currencyBonusMultiplier = 5;
    int minSkippableLevel = 5;
    /// Painted fraction (0..1) above which a design can be submitted.
    float minLevelCompletion = 0.2f;
    /// Painted fraction (0..1) for the free-style whole-shoe bonus.
    float freestyleWholeShoePercentage = 0.7f;
    /// Anchored y of the in-game environment-unlock button without and with the reference image.
    float unlockEnvironmentButtonDefaultYPos = -104.7f;
    float unlockEnvironmentButtonReferenceYPos = -222.0f;
    /// Material paths of a display shoe shown as a silhouette or unpainted.
    std::string shoeSilhouetteMaterial;
    std::string shoeUnpaintedMaterial;
    /// Seconds between painting haptics.
    float paintingHapticFrequency = 0.01f;
    /// Drag factor of a carried shoe while boxing.
    float shoeBoxingSensitivity = 0.01f;
    /// Seconds of one shoe-box lid movement.
    float shoeBoxMovementTime = 0.5f;
    /// Closed fraction of the lid above which boxing counts as perfect.
    float perfectBoxCloseThreshold = 0.97f;
    /// Seconds after which a dropped shoe reports itself boxed.
    float closeBoxTimer = 3.0f;
    /// Designs per normal level counted by game completion and the level progress bar.
    int levelDesignCount = 4;
    /// Normaliser of the RGB colour distance in paint accuracy (the square root of 3).
    float maxColourDistance = 1.7320508f;

    /// Fills the record from the library's "constants" member.
    void Read(const CatalogueReader& reader) {
        reader.Read("rankAThreshold", rankAThreshold);
        reader.Read("rankBThreshold", rankBThreshold);
        reader.Read("rankCThreshold", rankCThreshold);
        reader.Read("rankDThreshold", rankDThreshold);
        reader.Read("rankEThreshold", rankEThreshold);
        reader.Read("currencyBonusMultiplier", currencyBonusMultiplier);
        reader.Read("minSkippableLevel", minSkippableLevel);
        reader.Read("minLevelCompletion", minLevelCompletion);
        reader.Read("freestyleWholeShoePercentage", freestyleWholeShoePercentage);
        reader.Read("unlockEnvironmentButtonDefaultYPos", unlockEnvironmentButtonDefaultYPos);
        reader.Read("unlockEnvironmentButtonReferenceYPos", unlockEnvironmentButtonReferenceYPos);
        reader.Read("shoeSilhouetteMaterial", shoeSilhouetteMaterial);
        reader.Read("shoeUnpaintedMaterial", shoeUnpaintedMaterial);
        reader.Read("paintingHapticFrequency", paintingHapticFrequency);
        reader.Read("shoeBoxingSensitivity", shoeBoxingSensitivity);
        reader.Read("shoeBoxMovementTime", shoeBoxMovementTime);
        reader.Read("perfectBoxCloseThreshold", perfectBoxCloseThreshold);
        reader.Read("closeBoxTimer", closeBoxTimer);
        reader.Read("levelDesignCount", levelDesignCount);
        reader.Read("maxColourDistance", maxColourDistance);
    }
};

} // namespace Vantorra::Data
