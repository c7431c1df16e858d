#pragma once
// The cross-promotion hub. Every invoker does nothing without a handler.

#include "services/publisher/PLHubEvent.h"

namespace Pellora {

class PLCrosspromo {
public:
    static inline PLHubEvent<> Initialization;
    static inline PLHubEvent<bool> OnInitialized;
    static inline PLHubEvent<> OnPlay;
    static inline PLHubEvent<bool> OnCompleted;

    static void Initialize() { Initialization.Raise(); }
    static void InitializationEnded(bool success) { OnInitialized.Raise(success); }
    static void Play() { OnPlay.Raise(); }
    static void Completed(bool success) { OnCompleted.Raise(success); }
};

} // namespace Pellora
