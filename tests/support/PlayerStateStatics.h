#pragma once
// The static events and hooks that the player state, the save store and the catalogue keep between
// scenes. Fixtures that build them call ResetPlayerStateStatics() in TearDown, after the scene is gone,
// so no handler outlives its test and the next test starts from an empty preferences store.

#include "engine/prefs/PlayerPrefs.h"
#include "framework/Save/SaveManager.h"
#include "game/state/CatalogueHooks.h"
#include "game/state/UserData.h"

namespace testsupport {

inline void ResetPlayerStateStatics() {
    Vantorra::Game::UserData::OnCurrencyChanged.Clear();
    SaveManager::OnSave.Clear();
    SaveManager::OnLoad.Clear();
    SaveManager::OnBeforeLeavingSave.Clear();
    Vantorra::Data::CatalogueHooks::Reset();
    engine::PlayerPrefs::SetStore(nullptr);
}

} // namespace testsupport
