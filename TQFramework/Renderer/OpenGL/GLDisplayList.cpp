/*
 * Manages a block of consecutive display-list names: mBase is the first name from glGenLists and
 * mCount how many follow, while kNone means none are held yet. Names are made lazily by
 * EnsureListCreated, which BeginList calls itself. Each list is compiled between BeginList and
 * EndList and replayed by DrawList; the destructor deletes the whole block. A process-wide counter
 * records every compilation begun.
 */
#include "TQFramework/Renderer/OpenGL/GLDisplayList.h"

#include "TQFramework/Renderer/OpenGL/GLError.h"

namespace TQ {

namespace {

// Grows by one on each successful BeginList in any block; it is never reset.
unsigned long sCompileCount = 0;

}  // namespace

RCPtr<LGLDisplayList> LGLDisplayList::Create(unsigned count)
{
    if (count == 0)
        return nullptr;
    return RCPtr<LGLDisplayList>(new LGLDisplayList(count));
}

LGLDisplayList::~LGLDisplayList()
{
    // The delete runs only when the base name is still a display list in the current context.
    if (HasNames() && glIsList(mBase)) {
        glDeleteLists(mBase, static_cast<GLsizei>(mCount));
        CheckGLError();
    }
    mBase = kNone;
}

unsigned long LGLDisplayList::GetCompileCount()
{
    return sCompileCount;
}

void LGLDisplayList::EnsureListCreated()
{
    if (HasNames())
        return;
    GLuint const base = glGenLists(static_cast<GLsizei>(mCount));
    // glGenLists returns 0 when it cannot reserve the range; mBase then stays kNone, so a later
    // call tries again.
    if (base != 0)
        mBase = base;
}

TQResult LGLDisplayList::BeginList(int index)
{
    EnsureListCreated();
    if (!HasNames() || !glIsList(mBase))
        return Result::Fail;
    // Names are consecutive: index 2 of a block based at name 10 compiles list 12.
    glNewList(mBase + static_cast<GLuint>(index), GL_COMPILE);
    CheckGLError();
    ++sCompileCount;
    return Result::OK;
}

TQResult LGLDisplayList::EndList()
{
    if (!HasNames() || !glIsList(mBase))
        return Result::Fail;
    glEndList();
    CheckGLError();
    return Result::OK;
}

TQResult LGLDisplayList::DrawList(unsigned first, unsigned count)
{
    if (!HasNames())
        return Result::Fail;
    // With mCount 4, first 2 and count 2 pass (lists 2 and 3), but first 3 and count 2 are
    // refused.
    if (first + count > mCount)
        return Result::InvalidArgument;
    for (unsigned i = first; i < first + count; ++i) {
        // Lists earlier in the range have already been called when a later one fails.
        if (!glIsList(mBase + i))
            return Result::Fail;
        glCallList(mBase + i);
        CheckGLError();
    }
    return Result::OK;
}

}  // namespace TQ
