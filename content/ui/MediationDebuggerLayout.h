#pragma once
// The desktop ad network's debugger: a panel over every screen listing the network's state (its
// initialisation, consent flags, ad units ready and loading, the ad on screen, impressions and its
// timing and fill settings), refreshed each frame while it is open, with a close button. The
// developer menu opens it through the ad mediator.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {
class DesktopAdNetwork;
class GameObject;
class Text;
} // namespace engine

namespace Vantorra::Content {

/// Keeps the panel's rows in step with the network; goes away with it.
class MediationDebuggerView : public engine::Behaviour {
public:
    engine::Ref<engine::DesktopAdNetwork> network;
    /// One value label per row of DesktopAdNetwork::DebuggerRows, in order.
    std::vector<engine::Ref<engine::Text>> values;

    void Update() override;
    /// Copies the network's state into the labels.
    void Refresh();
    /// Closes the panel (at the end of the frame).
    void Close();
};

class MediationDebuggerLayout {
public:
    /// Canvas order: above the screens and the ad view.
    static constexpr int SortingOrder = 1100;
    static constexpr const char* ViewName = "MediationDebugger";

    /// Installs the panel as the network's debugger.
    static void Install();
    /// Builds the panel for `network` (or refreshes the one already open); returns its root.
    static engine::GameObject* Build(engine::DesktopAdNetwork& network);
};

} // namespace Vantorra::Content
