// The one global experiment record, shared by the controls and the scene.
#include "scene.h"

AppState state = {50, 75, 90, 40};
