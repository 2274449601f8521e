// The scrolling container under panels, list boxes and text boxes: it keeps the size of its
// content (the client extent), shows a scroll bar per axis while the content does not fit,
// keeps the bars' thumb proportion, steps and range in step with the extent, and scrolls its
// client area when a bar's value changes. Scrolling is by pixel or, on the vertical axis, by
// line (whole rows of a list).
//
// Children looked up by name, each optional: the bars "hBar" and "vBar" (scroll bars) and the
// "corner" where they meet. The corner's layout sizes carry the bars' thickness: the skin lays
// the horizontal bar's height and the vertical bar's width out relative to the corner, so a
// bar is shown and hidden by giving the corner's size in that dimension the thickness or 0
// (without a corner, the bar's own size); never by its visible flag.
//
// User-interface thread only.
#pragma once

#include "TQFramework/ControlBase/Control.h"
#include "TQFramework/Controls/Scrollbar.h"

namespace TQ {

namespace ScrollViewNotifications {
// To the clients when the client extent changed; no data.
inline constexpr char const kClientExtentChange[] = "NID_CLIENT_EXTENT_CHANGE";
}  // namespace ScrollViewNotifications

class LScrollView : public LControl {
public:
    enum ScrollType { kScrollByPixel = 0, kScrollByLine = 1 };
    // Which extent follows the children: none, the width, the height, both.
    enum AutoClientExtentType { kAutoExtentNone = 0, kAutoExtentWidth = 1, kAutoExtentHeight = 2, kAutoExtentBoth = 3 };
    // Pixels per line until the owner sets its row height: a line is then one pixel.
    static constexpr int kDefaultLineSize = 1;

    LScrollView(RCPtr<LControl> const& parent, StringT<> const& name) : LControl(parent, name) {}

    void ProcessPreRectChange() override;
    void ProcessRectChange() override;
    // The bars follow an offset set from anywhere, without scrolling again in return.
    void ProcessScrollOffsetChange(PointT<double> const& oldOffset, PointT<double> const& newOffset) override;
    void ProcessChildRectChange(RCPtr<LControl> const& child) override;
    TQResult SetClientScrollOffset(PointT<double> const& offset) override;
    using LControl::SetClientScrollOffset;
    // The client rectangle less the thickness of each bar shown (never negative).
    RectT<double> GetScrollableRect() const override;
    // A drag over or inside the view scrolls from 0 to the maximum offset of each axis that has
    // an extent; an axis without one keeps the base's open limit.
    RectT<double> GetDragOverScrollableLimits(RCPtr<LControl> const& dragged) const override;
    void ProcessChildRemoved(RCPtr<LControl> const& child, unsigned long index) override;
    // A re-skin keeps the extent and decides the bars again. The base's result.
    TQResult SetSkin(ConstRCPtr<LControlDescriptor> const& descriptor) override;
    ~LScrollView() override;
    // The base's failure unchanged; otherwise the bars and the corner are looked up and
    // wired. 0.
    TQResult Initialize() override;
    NotificationHandlerResultCode HandleNotification(RCPtr<LNotificationDistributor> const& distributor,
                                                     ConstRCPtr<LNotification> const& notification) override;
    TQResult ForceUnregisterNotification(RCPtr<LNotificationDistributor> const& distributor,
                                         NotificationIDText id) override;
    // The client size at the scroll offset, cut to the content, at least 1 by 1.
    RectT<double> CalculateOffscreenSurfaceRectScrollOffsetCoord() const override;

    // The extent changed: the bars are decided again.
    virtual void ProcessClientExtentChange();
    // The scrollable rectangle changed; nothing here.
    virtual void ProcessScrollableRectChange() {}
    // A bar was shown or hidden; nothing here.
    virtual void ProcessScrolbarVisiblityChange(LScrollbar::ScrollBarOrientation) {}

    // Orientation 0 horizontal, 1 vertical.
    void SetScrollType(LScrollbar::ScrollBarOrientation orientation, ScrollType type);
    ScrollType GetScrollType(LScrollbar::ScrollBarOrientation orientation) const { return mScrollType[orientation]; }
    // Pixels per line, at least 1 (a smaller size is refused with Result::InvalidArgument and
    // the size kept); the bars' steps follow. 0.
    TQResult SetLineSize(LScrollbar::ScrollBarOrientation orientation, int size);
    int GetLineSize(LScrollbar::ScrollBarOrientation orientation) const { return mLineSize[orientation]; }

    // 0 and "NID_CLIENT_EXTENT_CHANGE" to the clients when the extent changed, else 1.
    TQResult SetClientExtent(SizeT<double> const& extent);
    // One dimension (0 X, 1 Y); Result::InvalidArgument for another.
    TQResult SetClientExtent(int dimension, double extent);
    SizeT<double> const& GetClientExtent() const { return mClientExtent; }
    // The extent follows the children's right and bottom edges plus the margin. 0.
    TQResult SetAutoClientExtent(AutoClientExtentType type, long marginX, long marginY);
    // Scrolls one axis to a line, keeping the other. 0.
    TQResult ScrollToLine(long line, LScrollbar::ScrollBarOrientation orientation);

    RCPtr<LScrollbar> const& GetScrollBar(LScrollbar::ScrollBarOrientation orientation) const
    {
        return orientation == LScrollbar::kHorizontal ? mHBar : mVBar;
    }
    bool HasHBar() const { return !!mHBar; }
    bool HasVBar() const { return !!mVBar; }
    RCPtr<LScrollbar> const& GetHBar() const { return mHBar; }
    RCPtr<LScrollbar> const& GetVBar() const { return mVBar; }
    // The bar exists and is shown by itself (its flag and both sizes above 0).
    bool IsHBarVisible() const { return IsBarVisible(mHBar); }
    bool IsVBarVisible() const { return IsBarVisible(mVBar); }
    // The bars' thickness: width the vertical bar's, height the horizontal bar's.
    SizeT<double> const& GetCornerSize() const { return mCornerSize; }
    // The corner's size now; without a corner, the bars' current thickness (0 for a missing bar).
    SizeT<double> GetCurrentCornerSize() const;
    // The extent less the scrollable size, each at least 0.
    PointT<double> GetMaxScrollOffset() const;
    // Whole lines in the scrollable height.
    long GetLinesPerPage(LScrollbar::ScrollBarOrientation orientation) const;

    // The central step after a change of size, skin, extent or children: the bars needed are
    // shown, the others hidden, and their metrics set. 1 when already running, else 0.
    TQResult UpdateScrollableRect();

protected:
    // A line, with Shift a page, of the vertical bar (the horizontal one when only it is shown,
    // or with Alt when both are); wheel down steps towards the end. 1 without a bar shown.
    TQResult ProcessMouseWheel(RCPtr<LMouseWheelParam> const& record) override;
    // A line, with Shift a page, of the horizontal bar (else the vertical one); wheel left steps
    // towards the end. 1 without a bar shown.
    TQResult ProcessMouseHWheel(RCPtr<LMouseWheelParam> const& record) override;
    TQResult InitializeScrollBars();
    // The extent from the children, for an auto extent type; 1 without one, else 0.
    TQResult UpdateAutoExtent();
    void UpdateScrollbarMetrics();

private:
    static bool IsBarVisible(RCPtr<LScrollbar> const& bar) { return !!bar && bar->IsVisible(kScopeSelf); }
    void ShowScrollbar(LScrollbar::ScrollBarOrientation orientation, bool show);
    static void ScrollBy(LScrollbar& bar, bool towardsEnd, bool page);
    void UpdatePixelMetrics(LScrollbar& bar, int dimension);
    void UpdateLineMetrics(LScrollbar& bar, LScrollbar::ScrollBarOrientation orientation);
    // The client offset along the bar's axis that the bar's ranged value stands for.
    double BarOffset(LScrollbar const& bar, LScrollbar::ScrollBarOrientation orientation) const;
    NotificationHandlerResultCode OnScrollbarValueChanged(RCPtr<LNotificationDistributor> const& distributor,
                                                          ConstRCPtr<LNotification> const& notification);
    // Sets a bar's value without that change scrolling this view.
    void SetBarValueQuietly(RCPtr<LScrollbar> const& bar, double value);

    RCPtr<LNotificationHandler<LScrollView>> mHandler;
    bool mUpdating = false;
    bool mScrolling = false;
    bool mRectChanging = false;
    RCPtr<LScrollbar> mHBar;
    RCPtr<LScrollbar> mVBar;
    RCPtr<LControl> mCorner;
    SizeT<double> mClientExtent;
    SizeT<double> mCornerSize;
    ScrollType mScrollType[2] = {kScrollByPixel, kScrollByPixel};
    int mLineSize[2] = {kDefaultLineSize, kDefaultLineSize};
    AutoClientExtentType mAutoClientExtentType = kAutoExtentNone;
    SizeT<long> mAutoExtentMargin;
};

}  // namespace TQ
