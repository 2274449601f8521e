// The run-time state of one menu item as its owner sees it: whether it can be chosen, whether
// it shows its check mark, and its label. Owners fill it before a menu opens.
#pragma once

#include "TQFramework/Utilities/Storage/StringT.h"

namespace TQ {

struct MenuItemState {
    bool enabled = false;
    bool checked = false;
    StringT<> text;

    // Both flags false, the text empty: the state of a new record.
    void Clear()
    {
        enabled = false;
        checked = false;
        text.Clear();
    }

    // All three equal, the text compared exactly.
    bool operator==(MenuItemState const& other) const
    {
        return enabled == other.enabled && checked == other.checked && text == other.text;
    }
    bool operator!=(MenuItemState const& other) const { return !(*this == other); }
};

}  // namespace TQ
