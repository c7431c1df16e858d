#pragma once
// The library's debug switch holder. Nothing reads it; it is carried for tools.

#include "framework/Utils/MonoSingleton.h"

enum class DebugLevel { None = 0, ErrorsOnly = 1, WarningsAndErrors = 2, All = 3 };

class Core : public Kestrion::Utils::MonoSingleton<Core> {
public:
    DebugLevel debugLevel = DebugLevel::None;
    bool isDevHacksEnabled = false;

    DebugLevel GetDebugLevel() const { return debugLevel; }
    bool IsDebugging() const { return debugLevel != DebugLevel::None; }
    bool IsDevHacksEnabled() const { return isDevHacksEnabled; }

    /// Dev hacks are for debug builds only.
    void Init() override;
};
