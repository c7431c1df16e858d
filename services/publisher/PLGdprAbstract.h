#pragma once
// The base of a privacy-consent provider; it starts when the consent hub asks for the privacy panel.

#include "services/publisher/PLModuleTemplate.h"
#include "services/publisher/PLTrackingAutorization.h"

namespace Pellora {

template <typename T>
class PLGdprAbstract : public PLModuleChild<T> {
public:
    /// Shows the provider's privacy panel.
    virtual void ShowGDPR() = 0;

    void InitializeCallbacks() override {
        this->Keep(PLTrackingAutorization::GDPRInitialisation.Add([this] {
            this->Log("Start Initializing...");
            this->Initialize();
        }));
    }
};

} // namespace Pellora
