/*
 * Builds the challenge library through the shared loader, which reads the constants and then calls
 * the lambda to fill the daily and weekly lists; an error in either throws before a library is
 * returned.
 */
#include "game/state/ChallengeLibrary.h"

#include "game/state/CatalogueLoading.h"

namespace Vantorra::Data {

std::shared_ptr<ChallengeLibrary> ChallengeLibrary::FromJson(const nlohmann::ordered_json& document,
                                                             const std::string& fileName) {
    return CatalogueLoading::Load<ChallengeLibrary>(
        document, fileName, [](ChallengeLibrary& library, const CatalogueReader& reader) {
            reader.ReadRecords<DailyChallengeItem>("dailyChallenges", library.dailyChallenges);
            reader.ReadRecords<WeeklyChallengeItem>("weeklyChallenges", library.weeklyChallenges);
        });
}

} // namespace Vantorra::Data
