#pragma once
// The base of the tracking-authorisation provider. The desktop has no tracking prompt, so the request
// is answered yes at once, as on platforms without one.

#include "services/publisher/PLModuleTemplate.h"
#include "services/publisher/PLTrackingAutorization.h"

namespace Pellora {

template <typename T>
class PLATTAbstract : public PLModuleChild<T> {
public:
    void InitializeCallbacks() override {
        this->Keep(PLTrackingAutorization::ATTInitialisation.Add([this] {
            this->Log("Start Initializing");
            this->Initialize();
        }));
    }
    void Initialize() override { Request(); }

    void Request() {
        this->Log("Current platform : Desktop - No need for ATT");
        ATTAnswered(true);
    }
    void ATTAnswered(bool result) {
        if (result) this->Log("Initialization Completed !");
        else this->LogError("Initialization Failed !");
        PLTrackingAutorization::AttInitialized(result);
    }
};

} // namespace Pellora
