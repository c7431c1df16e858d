/*
 * Supplies sprites for design paths when the sprite loader asks for them. Register installs a
 * callback under the path prefix; for each request it splits the name into model and design, hands
 * the model's target colours round by the design's turn, rasterises the geometry on the CPU and
 * wraps the pixels in a sprite. A malformed name or unknown model gives null, and a standard
 * exception is logged and also gives null.
 */
#include "content/shoes/DesignReferenceSprites.h"

#include "content/shoes/ReferenceImageRenderer.h"
#include "content/shoes/ShoePrefabs.h"
#include "engine/assets/SpriteAssets.h"
#include "engine/core/Log.h"
#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <vector>

namespace Vantorra::Content {

using namespace engine;

bool DesignReferenceSprites::SplitName(const std::string& name, std::string& modelId, std::string& designId) {
    // Cutting at the last underscore lets a model id contain underscores itself:
    // "high_top_Design2" gives "high_top" and "Design2". On failure both outputs are left
    // untouched.
    const std::size_t cut = name.rfind('_');
    if (cut == std::string::npos || cut == 0 || cut + 1 >= name.size()) return false;
    modelId = name.substr(0, cut);
    designId = name.substr(cut + 1);
    return true;
}

int DesignReferenceSprites::ColourTurn(const std::string& designId) {
    std::size_t digits = designId.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(designId[digits - 1]))) --digits;
    // At most six digits are parsed, so std::stoi cannot overflow an int; a longer number counts
    // as no turn.
    if (digits == designId.size() || designId.size() - digits > 6) return 0;
    // "Design3" gives 3 - 1 = 2. The floor at 0 matters for "Design0": a -1 would become a huge
    // value when Draw casts the turn to size_t.
    return std::max(0, std::stoi(designId.substr(digits)) - 1);
}

namespace {

std::shared_ptr<Sprite> Draw(const std::string& path, int pixelSize,
                             const std::function<Color(const std::string&)>& colourOfId) {
    std::string modelId, designId;
    if (!DesignReferenceSprites::SplitName(path.substr(DesignReferenceSprites::Prefix.size()), modelId, designId))
        return nullptr;
    const auto& models = ShoePrefabs::ModelIds();
    if (std::find(models.begin(), models.end(), modelId) == models.end()) return nullptr;

    const ShoeGeometry& geometry = ShoePrefabs::Geometry(modelId);
    // The model's distinct target colours in section order, handed round by the design's turn.
    std::vector<std::string> palette;
    for (const ShoeSectionGeometry& section : geometry.sections) {
        const std::string id = ShoePrefabs::TargetColourId(section.targetColourId);
        if (std::find(palette.begin(), palette.end(), id) == palette.end()) palette.push_back(id);
    }
    const int turn = DesignReferenceSprites::ColourTurn(designId);
    std::map<std::string, Color> colours;
    for (const ShoeSectionGeometry& section : geometry.sections) {
        const std::string id = ShoePrefabs::TargetColourId(section.targetColourId);
        const auto at = static_cast<std::size_t>(std::find(palette.begin(), palette.end(), id) - palette.begin());
        // With palette {A, B, C} and turn 1, sections of A get B and those of C wrap round to A;
        // turn 0 keeps the target colours. The modulo never divides by zero, because this
        // section's own id is already in the palette.
        colours[section.name] = colourOfId(palette[(at + static_cast<std::size_t>(turn)) % palette.size()]);
    }

    ReferenceImageRenderer::Options options;
    options.width = options.height = std::clamp(pixelSize, 16, 1024);
    const RgbaImage image = ReferenceImageRenderer::Render(geometry, colours, options);
    auto texture = std::make_shared<Texture2D>(image.width, image.height);
    texture->SetPixels32(image.pixels);
    texture->Apply();
    return Sprite::Create(texture, Rect(0, 0, static_cast<float>(image.width), static_cast<float>(image.height)));
}

} // namespace

void DesignReferenceSprites::Register(std::function<Color(const std::string& colourId)> colourOfId) {
    SpriteAssets::RegisterGenerator(Prefix, [colourOfId = std::move(colourOfId)](const std::string& path, int size) {
        try {
            return Draw(path, size, colourOfId);
        } catch (const std::exception& error) {
            // The null result below is spelled as a shared_ptr because both returns of the lambda
            // must deduce the same type.
            Log::Error("Design reference picture '" + path + "' could not be drawn: " + error.what());
            return std::shared_ptr<Sprite>();
        }
    });
}

void DesignReferenceSprites::Unregister() { SpriteAssets::UnregisterGenerator(Prefix); }

} // namespace Vantorra::Content
