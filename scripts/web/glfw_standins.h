// Stand-ins for two GLFW calls raylib makes that emscripten 3.1.6's GLFW does not have:
// window attributes cannot change on a canvas and its content scale callback never fires.
// SPDX-License-Identifier: Zlib
#pragma once

#include <GLFW/glfw3.h>

typedef void (*GLFWwindowcontentscalefun)(GLFWwindow *, float, float);

static inline void glfwSetWindowAttrib(GLFWwindow *window, int attrib, int value)
{
    (void)window; (void)attrib; (void)value;
}

static inline GLFWwindowcontentscalefun glfwSetWindowContentScaleCallback(GLFWwindow *window,
                                                                          GLFWwindowcontentscalefun callback)
{
    (void)window; (void)callback;
    return 0;
}
