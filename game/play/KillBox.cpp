#include "game/play/KillBox.h"
