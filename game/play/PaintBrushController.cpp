/*
 * Passes each palette choice straight to the matching call on the brush, which is looked up
 * through Brush() every time. Nothing is stored here, so a choice made while no brush is set is
 * lost and is not replayed when one appears.
 */
#include "game/play/PaintBrushController.h"

#include "game/play/SelfCenteredBrush.h"
#include "game/state/BrushAccessoryData.h"
#include "game/state/ColorSetup.h"
#include "game/state/PremiumPaintAccessoryData.h"

namespace Vantorra::Game {

void PaintBrushController::OnColourChanged(const Data::ColorSetup& colorSetup) {
    // The brush gets the bare colour value; the setup's id and name do not travel further.
    if (SelfCenteredBrush* brush = Brush()) brush->ApplyColor(colorSetup.Color());
}

void PaintBrushController::OnBrushChanged(const BrushAccessoryData& brushSetup) {
    if (SelfCenteredBrush* brush = Brush()) brush->ApplyConfig(brushSetup);
}

void PaintBrushController::OnBrushSizeChanged(float radius, const engine::Vector3& size) {
    if (SelfCenteredBrush* brush = Brush()) brush->ApplySizeChange(radius, size);
}

void PaintBrushController::OnPremiumPaintChanged(const PremiumPaintAccessoryData& data) {
    if (SelfCenteredBrush* brush = Brush()) brush->ApplyPremiumPaint(data);
}

void PaintBrushController::SetDefaultPaintSettings() {
    if (SelfCenteredBrush* brush = Brush()) brush->SetDefaultPaintSettings();
}

} // namespace Vantorra::Game
