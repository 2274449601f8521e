// The record a list box sends when one of its rows' hover or left-drag condition changed: the
// row's condition record with the item the row shows, the look the row has and whether the
// pointer is over it. Allocated like its base record (a larger size comes from the heap).
#pragma once

#include "TQFramework/System/ConditionsParam.h"

namespace TQ {

class LItemConditionsParam : public LConditionsParam {
public:
    static RCPtr<LItemConditionsParam> Create(int itemIndex, int lookIndex, bool mouseOver, ControlConditions former,
                                              ControlConditions conditions, PointT<double> const& point)
    {
        return RCPtr<LItemConditionsParam>(
            new LItemConditionsParam(itemIndex, lookIndex, mouseOver, former, conditions, point));
    }

    int GetItemIndex() const { return mItemIndex; }
    int GetItemLookIndex() const { return mItemLookIndex; }
    bool IsMouseOverItem() const { return mMouseOverItem; }

private:
    LItemConditionsParam(int itemIndex, int lookIndex, bool mouseOver, ControlConditions former,
                         ControlConditions conditions, PointT<double> const& point)
        : LConditionsParam(former, conditions, point), mItemIndex(itemIndex), mItemLookIndex(lookIndex),
          mMouseOverItem(mouseOver)
    {}

    int mItemIndex;
    int mItemLookIndex;
    bool mMouseOverItem;
};

}  // namespace TQ
