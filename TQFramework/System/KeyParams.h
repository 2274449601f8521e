// Notification data of keys: a key on its way up the control tree, and a key offered to the
// siblings of a control.
//
// The records sit below the control base, which names them: the operations that take or give
// controls are templates over the control class, so this layer needs no control definition.
// Both records use the general heap.
#pragma once

#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/System/InputTypes.h"
#include "TQFramework/System/KeyCode.h"
#include "TQFramework/Utilities/Storage/RCPtrArray.h"

namespace TQ {

class LKeyParam : public virtual LRefCountedObject {
public:
    // A platform window's key event wraps the focus (true); a control that passes a Tab key
    // on to its parent makes a record that does not (false).
    static RCPtr<LKeyParam> Create(KeyCode key, bool focusWrap)
    {
        return RCPtr<LKeyParam>(new LKeyParam(key, focusWrap));
    }

    KeyCode const& GetKey() const { return mKey; }
    bool ShouldFocusWrap() const { return mFocusWrap; }

    // Appends a control that the key has passed; returns its index, or a failure code.
    template <class Control>
    long PushLastControl(RCPtr<Control> const& control)
    {
        return mLastControls.AppendItem(RCPtr<LRefCountedObject>(control));
    }
    // The control appended last; null when none was, or when it is no Control.
    template <class Control>
    RCPtr<Control> PeekLastControl() const
    {
        unsigned long const count = mLastControls.GetCount();
        return count == 0 ? RCPtr<Control>() : RCPtr<Control>::Downcast(mLastControls[count - 1]);
    }

private:
    LKeyParam(KeyCode key, bool focusWrap) : mKey(key), mFocusWrap(focusWrap) {}

    KeyCode mKey;
    bool mFocusWrap;
    RCPtrArray<LRefCountedObject> mLastControls;
};

// A sibling that handles the key sets the result to kKeyHandled; the sender reads it back
// after its synchronous send.
class LSiblingKeyParam : public virtual LRefCountedObject {
public:
    template <class Control>
    static RCPtr<LSiblingKeyParam> Create(KeyCode const& key, RCPtr<Control> const& source)
    {
        return RCPtr<LSiblingKeyParam>(new LSiblingKeyParam(key, RCPtr<LRefCountedObject>(source)));
    }

    KeyCode const& GetKey() const { return mKey; }
    KeyHandlerResultCode GetResult() const { return mResult; }
    void SetResult(KeyHandlerResultCode result) { mResult = result; }

private:
    LSiblingKeyParam(KeyCode const& key, RCPtr<LRefCountedObject> const& source) : mKey(key), mSource(source) {}

    KeyCode mKey;
    RCPtr<LRefCountedObject> mSource;
    KeyHandlerResultCode mResult = kKeyNotHandled;
};

}  // namespace TQ
