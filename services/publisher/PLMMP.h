#pragma once
// The attribution hub; its providers start on Init.

#include "services/publisher/PLHubEvent.h"

namespace Pellora {

class PLMMP {
public:
    static inline PLHubEvent<> Initialisation;
    static void Init() { Initialisation.Raise(); }
};

} // namespace Pellora
