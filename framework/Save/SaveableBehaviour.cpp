/*
 * Hands each waking component to the save store, or parks it in a shared list until the store
 * takes it.
 */
#include "framework/Save/SaveableBehaviour.h"

#include "framework/Save/SaveManager.h"
#include "framework/Utils/TypeName.h"

void SaveableBehaviour::Awake() {
    if (SaveManager* store = SaveManager::Instance()) {
        store->RegisterToSave(this);
    } else {
        waitingForStore.emplace_back(this);
    }
}

const std::string& SaveableBehaviour::UUID() const {
    if (uuid.empty()) uuid = Kestrion::Utils::ShortTypeName(*this);
    return uuid;
}

std::vector<engine::Ref<SaveableBehaviour>> SaveableBehaviour::TakeWaitingForStore() {
    std::vector<engine::Ref<SaveableBehaviour>> taken;
    // Swapping empties the shared list, so a waiting saveable is handed over only once.
    taken.swap(waitingForStore);
    return taken;
}
