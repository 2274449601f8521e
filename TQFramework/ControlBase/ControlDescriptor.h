// The skin's description of one control ("SubControl"), or the application descriptor of an
// application skin: class, name, children, skin, layout and create parameters.
//
// One descriptor is shared by every control built from it and is not changed after the skin
// is read, except for the cached create function. A descriptor owns its children, skin,
// layout and create parameters; the parent pointer is a back-reference that owns nothing.
#pragma once

#include "TQFramework/ControlBase/LayoutDescriptor.h"
#include "TQFramework/ControlBase/SkinDescriptor.h"
#include "TQFramework/ControlBase/StringTable.h"
#include "TQFramework/ObjectBase/RCPtr.h"
#include "TQFramework/ObjectBase/RefCountedObject.h"
#include "TQFramework/Utilities/Storage/RCPtrArray.h"
#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

class LControl;

class LControlDescriptor : public virtual LRefCountedObject {
public:
    // Creates a control of the descriptor's class under the parent.
    using CreateFunction = RCPtr<LControl> (*)(RCPtr<LControl> const& parent,
                                               ConstRCPtr<LControlDescriptor> const& descriptor);
    using Children = RCPtrArray<LControlDescriptor>;

    // className is the skin class ("Application" for an application descriptor).
    static RCPtr<LControlDescriptor> Create(StringT<> const& className, StringT<> const& controlName,
                                            RCPtr<LControlDescriptor> const& parent);
    // A new descriptor sharing this one's children, skin, layout object, create parameters and
    // create function; the children array itself is copied.
    RCPtr<LControlDescriptor> Clone() const;

    // Each replaces its field and returns 0.
    TQResult SetLayout(RCPtr<LLayoutDescriptor> const& layout);
    TQResult SetSkin(RCPtr<LSkinDescriptor> const& skin);
    TQResult SetCreateParams(RCPtr<LStringTable> const& createParams);
    // Appends the child; returns its index.
    TQResult AddChild(RCPtr<LControlDescriptor> const& child);

    StringT<> const& GetClassName() const { return mClassName; }
    StringT<> const& GetControlName() const { return mControlName; }
    Children const& GetChildren() const { return mChildren; }
    RCPtr<LSkinDescriptor>& GetSkinDescriptor() { return mSkin; }
    RCPtr<LSkinDescriptor> const& GetSkinDescriptor() const { return mSkin; }
    RCPtr<LLayoutDescriptor>& GetLayoutDescriptor() { return mLayout; }
    RCPtr<LLayoutDescriptor> const& GetLayoutDescriptor() const { return mLayout; }
    // Null when the control has no "CreateParamList".
    RCPtr<LStringTable> const& GetCreateParams() const { return mCreateParams; }
    LControlDescriptor* GetParent() const { return mParent; }
    // The parent's class name, or the empty string without a parent.
    StringT<> GetParentClassName() const;

    // The factory looks the class up on first creation and caches the function here.
    CreateFunction GetCreateFunction() const { return mCreateFunction; }
    void SetCreateFunction(CreateFunction function) const { mCreateFunction = function; }

    // Orders the children by layout order; equal orders keep their document order. Returns 0.
    TQResult SortChildrenByLayoutOrder();

protected:
    LControlDescriptor(StringT<> const& className, StringT<> const& controlName, LControlDescriptor* parent);
    ~LControlDescriptor() override = default;

private:
    StringT<> mClassName;
    StringT<> mControlName;
    LControlDescriptor* mParent;
    Children mChildren;
    RCPtr<LSkinDescriptor> mSkin;
    RCPtr<LLayoutDescriptor> mLayout;
    RCPtr<LStringTable> mCreateParams;
    mutable CreateFunction mCreateFunction = nullptr;
};

}  // namespace TQ
