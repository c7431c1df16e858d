/*
 * Turns the catalogue's decoration records into a library that can be walked in unlock order.
 * Loading from JSON links the records to each other by id and drops links that name no decoration.
 * The ordered view is a cache of raw pointers into the records, built on first request and marked
 * stale by SetContent.
 */
#include "game/state/EnvironmentLibrary.h"

#include "game/state/CatalogueLoading.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Vantorra::Data {

const std::vector<EnvironmentData*>& EnvironmentLibrary::SoretedEnvironmentData() const {
    // The cached pointers belong to Content() and are kept until SetContent, so changing an
    // unlockOrder alone does not reorder the view.
    if (!sorted) {
        sortedEnvironmentData.clear();
        for (const auto& environment : Content())
            if (environment) sortedEnvironmentData.push_back(environment.get());
        // Stable, so decorations that share an unlock order keep the order the catalogue gives them.
        std::stable_sort(sortedEnvironmentData.begin(), sortedEnvironmentData.end(),
                         [](const EnvironmentData* a, const EnvironmentData* b) {
                             return a->unlockOrder < b->unlockOrder;
                         });
        sorted = true;
    }
    return sortedEnvironmentData;
}

void EnvironmentLibrary::ResolveReferences(const std::string& fileName) {
    for (const auto& environment : Content()) {
        auto& references = environment->occludedUpgrades;
        // The loop header has no step: erase already returns the reference after the dropped one,
        // and stepping again would skip it.
        for (auto it = references.begin(); it != references.end();) {
            it->environmentData = FindItemById(it->environmentId);
            if (it->environmentData == nullptr) {
                engine::Log::Error("[EnvironmentLibrary]:: " + fileName + ": '" + environment->Id() +
                                   "' hides unknown decoration '" + it->environmentId +
                                   "'; reference skipped");
                it = references.erase(it);
            } else {
                ++it;
            }
        }
    }
}

std::shared_ptr<EnvironmentLibrary> EnvironmentLibrary::FromJson(const nlohmann::ordered_json& document,
                                                                 const std::string& fileName) {
    // A decoration may hide one listed after it, so links are made over the whole library and not
    // while single records are read.
    return CatalogueLoading::Load<EnvironmentLibrary>(
        document, fileName, [&fileName](EnvironmentLibrary& library, const CatalogueReader&) {
            library.ResolveReferences(fileName);
        });
}

} // namespace Vantorra::Data
