#pragma once
// Saveable beside the save store. Its only field is public and so never persisted: its entry is the
// empty object. Kept so documents keep their shape.

#include "engine/text/DateTime.h"
#include "framework/Save/SaveableBehaviour.h"

class SaveMetaData : public SaveableBehaviour {
public:
    /// Not set by anything, and not persisted (public).
    engine::DateTime saveTime;
};
