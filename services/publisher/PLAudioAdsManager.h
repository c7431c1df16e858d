#pragma once
// The main module of audio ads; it starts its hub once consent is settled.

#include "services/publisher/PLAudioAds.h"
#include "services/publisher/PLModuleTemplate.h"
#include "services/publisher/PLTrackingAutorization.h"

namespace Pellora {

class PLAudioAdsManager : public PLModuleMain<PLAudioAdsManager> {
public:
    std::string ModuleVersion() const override { return "3.1"; }
    std::string ModuleName() const override { return "Audio Ads"; }
    engine::Color LogColor() const override { return PLDebugSettings::settings().Colour("AudioAds"); }
    void InitializeCallbacks() override {
        Keep(PLTrackingAutorization::OnInitialized.Add([this] { Initialize(); }));
    }
    void OnAwake() override {}
    void OnStart() override {}
    void Initialize() override {
        Log("Initialization started !");
        PLAudioAds::Init();
    }
};

} // namespace Pellora
