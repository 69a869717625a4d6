#pragma once
// The settings store lives in game/net (SettingsStore.h there); this header
// only forwards to it for code that still includes it from here.

#include "game/net/SettingsStore.h"
