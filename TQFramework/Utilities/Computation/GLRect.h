// The OpenGL drawing code's rectangle: four float edges.
#pragma once

namespace TQ {

struct GLRect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

}  // namespace TQ
