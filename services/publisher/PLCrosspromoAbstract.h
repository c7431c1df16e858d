/*
 * Connects a cross-promotion provider to the PLCrosspromo hub. Raising a hub event calls the
 * matching method of the derived class, which supplies Initialize, Play and Completed, while this
 * base logs the outcomes.
 */
#pragma once
// The base of the cross-promotion provider.

#include "services/publisher/PLCrosspromo.h"
#include "services/publisher/PLModuleTemplate.h"

namespace Pellora {

template <typename T>
class PLCrosspromoAbstract : public PLModuleChild<T> {
public:
    virtual void Play() = 0;
    virtual void Completed(bool success) = 0;

    void InitializeCallbacks() override {
        // The this-> prefix is required for members of PLModuleChild<T>: that base depends on T,
        // so unqualified names are not looked up in it.
        this->Keep(PLCrosspromo::Initialization.Add([this] {
            this->Log("Initialization started");
            this->Initialize();
        }));
        this->Keep(PLCrosspromo::OnInitialized.Add([this](bool success) { InitializationEnded(success); }));
        this->Keep(PLCrosspromo::OnPlay.Add([this] { Play(); }));
        this->Keep(PLCrosspromo::OnCompleted.Add([this](bool success) {
            // The provider's own handling runs before the result is logged.
            Completed(success);
            LogVideoCompletion(success);
        }));
    }

    void InitializationEnded(bool success) {
        if (success) this->Log("Initialization succeeded !");
        else this->LogError("Initialization failed !");
    }
    void LogVideoCompletion(bool success) {
        if (success) this->Log("Video completed successfully !");
        else this->LogWarning("Video not completed!");
    }
};

} // namespace Pellora
