#pragma once
// The one place that pulls in OpenGL: epoxy must come before any SDL GL header.
#include <epoxy/gl.h>
