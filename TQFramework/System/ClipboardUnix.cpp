// The clipboard of the Linux build lives in memory only, as the macOS build's does: what is cut
// or copied in the program is pasted in the program.
#include "TQFramework/System/Clipboard.h"

namespace TQ {

TQResult LClipboard::SetObject(RCPtr<LRefCountedObject> const& object)
{
    mObject = object;
    return Result::OK;
}

RCPtr<LRefCountedObject> LClipboard::GetObject()
{
    return mObject;
}

}  // namespace TQ
