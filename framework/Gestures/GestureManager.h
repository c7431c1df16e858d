#pragma once
// The library's general gesture hub: the behaviour of Kestrion::Gestures::GestureHub with its own
// thirteen static events (GestureManager::OnTap, ...), every tap and long-press ray cast from the
// engine's main camera (no camera rig is consulted). A scene carries one hub; the game's scene
// carries the game's hub instead.

#include "framework/Gestures/GestureHub.h"

class GestureManager : public Kestrion::Gestures::GestureHub,
                       public Kestrion::Gestures::GestureHubEvents<GestureManager> {
public:
    GestureManager();
};
