#pragma once
#include "game/net/A.h"
#include "game/shell/B.h"
