// The factory's operations on controls. They live with the control base, whose library
// stands above the factory's.
#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/ControlBase/ControlFactory.h"

namespace TQ {

namespace {

// The descriptor's cached creator, looked up by class name the first time (an unregistered
// class throws).
LControlFactory::CreateFunction CreatorOf(LControlFactory const& factory,
                                          ConstRCPtr<LControlDescriptor> const& descriptor)
{
    // The creator is stored on the descriptor itself. Only the first call for a given descriptor
    // does the lookup by class name, and every later call returns the stored function directly.
    if (!descriptor->GetCreateFunction()) {
        LControlFactory::CreateFunction function = nullptr;
        factory.GetControlCreateFunction(descriptor->GetClassName(), function);
        descriptor->SetCreateFunction(function);
    }
    return descriptor->GetCreateFunction();
}

}  // namespace

RCPtr<LControl> LControlFactory::CreateControl(StringT<> const& controlName, RCPtr<LRootWindow> const& rootWindow) const
{
    RCPtr<LControlDescriptor> const& descriptor = GetControlDescriptor(controlName);
    if (!descriptor)
        return RCPtr<LControl>();
    // The layout is forced visible before the creator runs, so a control created by name starts
    // out visible whatever its skin set.
    if (!!descriptor->GetLayoutDescriptor())
        descriptor->GetLayoutDescriptor()->visible = true;
    // The control is built with a null parent. The root window is attached only after creation,
    // and only if creation produced a control.
    RCPtr<LControl> const control = CreatorOf(*this, descriptor)(RCPtr<LControl>(), descriptor);
    if (!!control)
        control->SetRootWindow(rootWindow);
    return control;
}

RCPtr<LControl> LControlFactory::CreateControl(ConstRCPtr<LControlDescriptor> const& descriptor,
                                               RCPtr<LControl> const& parent) const
{
    CreateFunction const create = CreatorOf(*this, descriptor);
    // If the creator is null, the result is a null control rather than a call.
    return create ? create(parent, descriptor) : RCPtr<LControl>();
}

TQResult LControlFactory::SkinControl(RCPtr<LControl> const& control) const
{
    if (!control)
        return Result::Fail;
    // The descriptor is found by the control's current name, not by the descriptor the control was
    // built from.
    RCPtr<LControlDescriptor> const& descriptor = GetControlDescriptor(control->GetName());
    if (!descriptor)
        return Result::Fail;
    return control->SetSkin(descriptor);
}

RCPtr<LStringTable> LControlFactory::GetStringTable(RCPtr<LControl> const& parent, StringT<> const& controlName) const
{
    StringT<> owner = mApplicationName;
    // The owner is the application name when there is no parent. It is the parent's class name
    // when the parent has a descriptor, and an empty string when the parent has none.
    if (!!parent)
        owner = !!parent->GetControlDescriptor() ? parent->GetControlDescriptor()->GetClassName() : StringT<>();
    return GetStringTableWithID(GetStringTableID(owner, controlName));
}

}  // namespace TQ
