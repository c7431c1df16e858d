/*
 * Forwards two manual triggers to the save store, doing nothing while no store exists.
 */
#include "framework/Save/SaveTesting.h"

#include "framework/Save/SaveManager.h"

void SaveTesting::CallSave() {
    if (SaveManager* store = SaveManager::Instance()) store->Save();
}

void SaveTesting::CallLoad() {
    if (SaveManager* store = SaveManager::Instance()) store->Load();
}
