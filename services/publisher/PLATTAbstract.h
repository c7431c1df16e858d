#pragma once
// The base of the tracking-authorisation provider. The player's choice is asked once and kept in the
// preference key "trackingAuthorization" (1 allowed, 0 not allowed); later starts answer from it.
// How the question is put is the provider's (ShowPrompt); a provider that has no way to ask answers
// yes at once, as platforms without a tracking prompt do.

#include "services/publisher/PLModuleTemplate.h"
#include "services/publisher/PLTrackingAutorization.h"

#include "engine/prefs/PlayerPrefs.h"

#include <optional>

namespace Pellora {

template <typename T>
class PLATTAbstract : public PLModuleChild<T> {
public:
    static constexpr const char* ChoiceKey = "trackingAuthorization";

    void InitializeCallbacks() override {
        this->Keep(PLTrackingAutorization::ATTInitialisation.Add([this] {
            this->Log("Start Initializing");
            this->Initialize();
        }));
    }
    void Initialize() override { Request(); }

    /// Answers from the stored choice, or asks the player.
    void Request() {
        if (const std::optional<bool> stored = StoredChoice()) {
            this->Log(std::string("Tracking already answered - Allowed : ") + (*stored ? "True" : "False"));
            ATTAnswered(*stored);
            return;
        }
        ShowPrompt();
    }
    void ATTAnswered(bool result) {
        if (result) this->Log("Initialization Completed !");
        else this->LogError("Initialization Failed !");
        PLTrackingAutorization::AttInitialized(result);
    }

    /// The stored choice; none before the player was asked (or when the key holds something else).
    static std::optional<bool> StoredChoice() {
        if (!engine::PlayerPrefs::HasKey(ChoiceKey)) return std::nullopt;
        const int value = engine::PlayerPrefs::GetInt(ChoiceKey, -1);
        if (value != 0 && value != 1) return std::nullopt;
        return value == 1;
    }

protected:
    /// Puts the question to the player; the answer comes back through PlayerAnswered.
    virtual void ShowPrompt() {
        this->Log("No tracking prompt on this platform - No need for ATT");
        ATTAnswered(true);
    }
    /// The player's answer: stored (on disk at once), then handed to the hub.
    void PlayerAnswered(bool allowed) {
        engine::PlayerPrefs::SetInt(ChoiceKey, allowed ? 1 : 0);
        engine::PlayerPrefs::Save();
        ATTAnswered(allowed);
    }
};

} // namespace Pellora
