// A block of OpenGL display lists: compiled once from static geometry and replayed while the
// geometry's source stays unchanged. The list names are generated on first use; a block whose
// names could not be generated draws nothing. Needs a current context sharing the lists for
// every call, destruction included. User-interface thread only.
#pragma once

#include "TQFramework/Defs/Types/TQResult.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/Renderer/OpenGL/GLIncludes.h"

namespace TQ {

class LGLDisplayList : public virtual LRefCountedObject {
public:
    // A block of count lists (null for 0), with no names yet.
    static RCPtr<LGLDisplayList> Create(unsigned count);

    // Generates the names when there are none yet; a failure leaves none.
    void EnsureListCreated();
    // Starts compiling list index; Result::Fail when there is no list.
    TQResult BeginList(int index);
    // Ends the compilation; Result::Fail when there is no list.
    TQResult EndList();
    // Calls count lists from first: Result::Fail without names or when one is not a list,
    // Result::InvalidArgument when the range passes the block's end, 0 otherwise.
    TQResult DrawList(unsigned first, unsigned count);

    // Compilations begun by every block of the process so far.
    static unsigned long GetCompileCount();

protected:
    explicit LGLDisplayList(unsigned count) : mCount(count) {}
    ~LGLDisplayList() override;

private:
    bool HasNames() const { return mBase != kNone; }

    static constexpr GLuint kNone = ~GLuint(0);
    GLuint mBase = kNone;
    unsigned mCount;
};

}  // namespace TQ
