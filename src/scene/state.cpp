// The one global experiment record, shared by the controls and the scene.
// SPDX-License-Identifier: Zlib
#include "scene.h"

AppState state = {50, 75, 90, 40};
