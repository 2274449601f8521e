// A menu tree written as one line, for comparing parsed menus with what a table expects:
// items separated by ", ", each "text=command", "-" for a separator, " ?help" when it has a
// help text and " {...}" around its sub-menu.
#pragma once

#include <string>

#include "TQFramework/Controls/MenuDescriptor.h"

namespace TQTest {

inline std::string MenuTreeText(TQ::LMenuDescriptor const& menu)
{
    std::string text;
    for (unsigned long i = 0; i < menu.GetItemCount(); ++i) {
        TQ::ConstRCPtr<TQ::LMenuItemDescriptor> const item = menu.GetItemAt(i);
        if (i > 0)
            text += ", ";
        if (item->IsSeparator()) {
            text += "-";
            continue;
        }
        text += item->GetText().Narrow() + "=" + item->GetCommand().Narrow();
        if (!item->GetHelpText().IsEmpty())
            text += " ?" + item->GetHelpText().Narrow();
        if (item->IsParent())
            text += " {" + MenuTreeText(*item) + "}";
    }
    return text;
}

}  // namespace TQTest
