#pragma once
// A brush: its look in the tray, its paint stroke and its feedback.

#include "game/state/AccessoryData.h"

#include "engine/math/Vector3.h"

namespace Vantorra::Game {

class BrushAccessoryData : public AccessoryData {
public:
    /// Sprite path shown while the brush is locked.
    std::string _lockedIcon;
    /// Sprite path of the brush tray's closed button.
    std::string brushSelectedTrayIcon;
    float _opacity = 1.0f;
    float _hardness = 1.0f;
    Data::BrushSettingType hapticsAndVFXType = Data::BrushSettingType::OnlyWhileMoving;
    /// Prefab name of the brush model.
    std::string visualPrefab;
    engine::Vector3 visualOffset = engine::Vector3::zero();
    /// Factor on the brush size's radius.
    float radiusMultiplier = 1.0f;
    /// Paints with decals instead of spheres.
    bool usesDecalBrush = false;
    /// Texture paths of the decal.
    std::string decalTex;
    std::string decalShape;
    /// Sound group of the painting loop.
    std::string paintingSFX;
    Data::PaintingSFXType sfxVolumeType = Data::PaintingSFXType::VolumeBasedOnSpeed;

    const std::string& LockedIcon() const { return _lockedIcon; }
    Data::PaintingSFXType SFXType() const { return sfxVolumeType; }

    /// The record's kind (fixed per class).
    Data::AccessoryType AccessoryType() const override { return Data::AccessoryType::Brush; }

    /// Fills the record from its catalogue entry; throws CatalogueError for a member of the wrong kind.
    void Read(const Data::CatalogueReader& reader) override {
        AccessoryData::Read(reader);
        reader.Read("_lockedIcon", _lockedIcon);
        reader.Read("brushSelectedTrayIcon", brushSelectedTrayIcon);
        reader.Read("_opacity", _opacity);
        reader.Read("_hardness", _hardness);
        reader.ReadEnum("hapticsAndVFXType", hapticsAndVFXType);
        reader.Read("visualPrefab", visualPrefab);
        reader.Read("visualOffset", visualOffset);
        reader.Read("radiusMultiplier", radiusMultiplier);
        reader.Read("usesDecalBrush", usesDecalBrush);
        reader.Read("decalTex", decalTex);
        reader.Read("decalShape", decalShape);
        reader.Read("paintingSFX", paintingSFX);
        reader.ReadEnum("sfxVolumeType", sfxVolumeType);
    }
};

} // namespace Vantorra::Game
