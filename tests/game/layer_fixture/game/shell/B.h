#pragma once
#include "game/net/A.h"
