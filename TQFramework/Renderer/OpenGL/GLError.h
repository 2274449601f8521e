// OpenGL's error queue: the drawing code never reports GL errors, it drains them so that a
// later check starts from a clean queue.
#pragma once

namespace TQ {

// Calls glGetError until it reports no error; the errors are discarded.
void CheckGLError();

}  // namespace TQ
