#pragma once
// The parameters of one sneaker model, read from assets/shoes/<modelId>.json. Lengths are in world
// units (a shoe is about 0.3 long); the geometry builder turns them into meshes.

#include "content/shoes/ShoeSectionDescription.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Vantorra::Content {

struct ShoeModelDescription {
    /// File name without extension ("Shoe_Runner").
    std::string modelId;
    /// Where the description was read from (empty when built in code).
    std::string sourceFile;
    /// Name shown by tools; the catalogue holds the player-facing name.
    std::string displayName;
    /// The reserved-for-VIP flag only tells the catalogue tools; geometry does not depend on it.
    bool vip = false;

    /// Heel to toe tip.
    float length = 0.3f;
    /// Widest point of the sole.
    float width = 0.11f;
    /// Ground to the highest point of the topline (top eyelet or collar front).
    float height = 0.11f;
    /// Sole at the forefoot, outsole and midsole together.
    float soleThickness = 0.024f;
    /// How far the toe tip lifts off the ground.
    float toeSpring = 0.01f;
    /// Extra sole under the heel on top of soleThickness.
    float heelHeight = 0.012f;
    /// Ground to the top of the collar at the back of the heel.
    float collarHeight = 0.085f;
    /// Laced shoes get a tongue, eyelets, laces and bows.
    bool laced = true;
    /// Eyelets in each row (the lace styles expect 4).
    int eyeletsPerSide = 4;
    /// Catalogue colour of the unpainted shoe.
    std::string baseColourId = "White";

    /// Front end of the opening (lace gap or slip-on throat), fraction of the length from the heel.
    float throat = 0.7f;
    /// Width of the lace gap / width.
    float laceGap = 0.24f;
    /// Width of the ankle opening / width.
    float ankleOpening = 0.6f;
    /// Where the lace gap starts, fraction along the opening from its back (0) to the throat (1).
    float laceStart = 0.42f;
    /// Drop of the topline below the ankle, fraction of the upper's height.
    float ankleDip = 0.12f;
    /// Ground to the instep at the throat / height.
    float throatHeight = 0.62f;
    /// Flatness of the toe box (1 = round dome, larger = lower and longer).
    float toeBox = 1.8f;
    /// Sole outline / upper outline.
    float soleFlare = 1.06f;
    /// How far the tongue rises above the topline.
    float tongueRise = 0.012f;

    /// The paintable sections, 6 to 10, each named once.
    std::vector<ShoeSectionDescription> sections;

    /// The section named `name`, or nullptr.
    const ShoeSectionDescription* FindSection(const std::string& name) const;

    /// Reads "shoes/<modelId>.json" from the assets folder; throws ShoeAssetError (missing file, bad
    /// values) or engine::AssetError (JSON that does not parse), both naming the file.
    static ShoeModelDescription Load(const std::string& modelId);
    /// Reads the file at `path`; errors as for Load.
    static ShoeModelDescription LoadFile(const std::string& path);
    /// Validates and converts a parsed document; `fileName` names the source in errors.
    static ShoeModelDescription FromJson(const nlohmann::ordered_json& json, const std::string& fileName);
    /// The section kinds the builder knows, in the order they claim the upper's surface.
    static const std::vector<std::string>& KnownSections();
};

} // namespace Vantorra::Content
