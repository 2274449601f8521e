#include <gtest/gtest.h>
#include <vector>

#include "GLRendererFixture.h"
#include "GLTestBitmaps.h"

namespace {

using TQ::ColorF;
using TQ::LGLDisplayList;
using TQ::LGLTexture;
using TQ::PointT;
using TQ::RectT;
using TQ::SizeT;

class GLRendererCaches : public TQTest::GLRendererFixture {
protected:
    unsigned long Compiles() const { return LGLDisplayList::GetCompileCount() - mCompiles; }
    unsigned long Uploads() const { return LGLTexture::GetUploadCount() - mUploads; }

    // One frame of the fixture's context at the application time, drawing what the function does.
    template <class Draw>
    void FrameAt(std::uint32_t milliseconds, Draw const& draw)
    {
        renderer->RenderFinish(context);
        app->timeMSecs = milliseconds;
        renderer->RenderStart(context);
        draw();
        renderer->RenderFinish(context);
        renderer->RenderStart(context);
    }

    TQ::PolylineT<float> triangle;
    ColorF const blue{0, 0, 1, 1};

    void SetUp() override
    {
        GLRendererFixture::SetUp();
        triangle.AddPoint(PointT<float>(1, 1));
        triangle.AddPoint(PointT<float>(9, 1));
        triangle.AddPoint(PointT<float>(1, 9));
        mCompiles = LGLDisplayList::GetCompileCount();
        mUploads = LGLTexture::GetUploadCount();
    }

private:
    unsigned long mCompiles = 0;
    unsigned long mUploads = 0;
};

// Each polyline operation compiles a list once per polyline, again after the polyline changed,
// and keeps none while drawing uncached.
TEST_F(GLRendererCaches, PolylineListsCompiledOncePerChange)
{
    using Operation = void (TQ::LGLRenderer::*)(TQ::PolylineT<float> const&, ColorF const&, PointT<float> const&,
                                                SizeT<float> const&, bool);
    struct Case {
        char const* name;
        Operation operation;
    };
    std::vector<Case> const cases = {
        {"DrawLineSegments", &TQ::LGLRenderer::DrawLineSegments},
        {"DrawPath", &TQ::LGLRenderer::DrawPath},
        {"DrawPolygon", &TQ::LGLRenderer::DrawPolygon},
        {"FillPolygon", &TQ::LGLRenderer::FillPolygon},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        TQ::PolylineT<float> polyline = triangle;
        auto draw = [&](bool useCache) {
            ((*renderer).*c.operation)(polyline, blue, PointT<float>(0, 0), SizeT<float>(1, 1), useCache);
        };
        unsigned long const before = Compiles();
        draw(true);
        draw(true);
        EXPECT_EQ(Compiles(), before + 1);
        polyline.AddPoint(PointT<float>(1, 1));
        draw(true);
        draw(true);
        EXPECT_EQ(Compiles(), before + 2);
        draw(false);
        EXPECT_EQ(Compiles(), before + 2);
        draw(true);
        EXPECT_EQ(Compiles(), before + 3);
    }
}

// The cached list draws what the compiled one drew.
TEST_F(GLRendererCaches, CachedPolygonDrawsLikeTheFirstTime)
{
    renderer->FillPolygon(triangle, blue, PointT<float>(0, 0), SizeT<float>(1, 1), true);
    long const first = Pixels("-compiled").Count(TQTest::Opaque(0, 0, 255), 0, 0, kWidth, kHeight);
    renderer->FillRect(RectT<long>(0, 0, kWidth, kHeight), blue, false);
    renderer->FillPolygon(triangle, blue, PointT<float>(0, 0), SizeT<float>(1, 1), true);
    long const replayed = Pixels("-replayed").Count(TQTest::Opaque(0, 0, 255), 0, 0, kWidth, kHeight);
    EXPECT_GT(first, 20);
    EXPECT_EQ(replayed, first);
}

// A change is seen by whichever polygon operation comes first, which drops the other one's
// list as well.
TEST_F(GLRendererCaches, PolygonChangeDropsBothPolygonLists)
{
    TQ::PolylineT<float> polygon = triangle;
    auto fill = [&] { renderer->FillPolygon(polygon, blue, PointT<float>(0, 0), SizeT<float>(1, 1), true); };
    auto outline = [&] { renderer->DrawPolygon(polygon, blue, PointT<float>(0, 0), SizeT<float>(1, 1), true); };
    fill();
    outline();  // the flag is already clear: a list of its own is compiled
    EXPECT_EQ(Compiles(), 2u);
    polygon.AddPoint(PointT<float>(20, 20));
    outline();
    fill();
    EXPECT_EQ(Compiles(), 4u);
    fill();
    outline();
    EXPECT_EQ(Compiles(), 4u);
    // Drawing uncached drops the other polygon list too.
    renderer->FillPolygon(polygon, blue, PointT<float>(0, 0), SizeT<float>(1, 1), false);
    outline();
    EXPECT_EQ(Compiles(), 5u);
}

TEST_F(GLRendererCaches, RectangleListCompiledOncePerChange)
{
    TQ::ColorRectListT<float> list;
    list.AddRect(RectT<float>(0, 0, 4, 4), blue);
    renderer->FillRects(list, PointT<double>(0, 0), true);
    renderer->FillRects(list, PointT<double>(0, 0), true);
    EXPECT_EQ(Compiles(), 1u);
    list.AddRect(RectT<float>(8, 0, 4, 4), blue);
    renderer->FillRects(list, PointT<double>(0, 0), true);
    EXPECT_EQ(Compiles(), 2u);
    renderer->FillRects(list, PointT<double>(0, 0), false);
    renderer->FillRects(list, PointT<double>(0, 0), true);
    EXPECT_EQ(Compiles(), 3u);
    EXPECT_EQ(Pixels().Count(TQTest::Opaque(0, 0, 255), 0, 0, kWidth, kHeight), 32);
}

// All sub-bitmaps of one image draw from one texture.
TEST_F(GLRendererCaches, OneTexturePerRootImage)
{
    TQ::ConstRCPtr<TQ::LBitmap> const root = TQTest::CoordinateBitmap(16, 8);
    TQ::ConstRCPtr<TQ::LBitmap> const left = root->Clone(RectT<long>(0, 0, 8, 8));
    TQ::ConstRCPtr<TQ::LBitmap> const right = root->Clone(RectT<long>(8, 0, 8, 8));
    renderer->DrawBitmap(left, RectT<long>(0, 0, 8, 8), TQ::LBitmap::RESIZE_STRETCH);
    renderer->DrawBitmap(right, RectT<long>(10, 0, 8, 8), TQ::LBitmap::RESIZE_STRETCH);
    renderer->DrawBitmap(root, RectT<long>(0, 10, 16, 8), TQ::LBitmap::RESIZE_STRETCH);
    EXPECT_EQ(Uploads(), 1u);
    TQTest::ReadBack const pixels = Pixels();
    EXPECT_EQ(pixels.At(10, 0), TQTest::CoordinateColor(8, 0));
    EXPECT_EQ(pixels.At(15, 17), TQTest::CoordinateColor(15, 7));
    renderer->DrawBitmap(TQTest::CoordinateBitmap(16, 8), RectT<long>(0, 0, 16, 8), TQ::LBitmap::RESIZE_STRETCH);
    EXPECT_EQ(Uploads(), 2u);
}

// The purge runs on the application clock, at most once per five minutes, when the outermost
// context finishes, and drops what was not used since the purge before.
TEST_F(GLRendererCaches, FiveMinutePurgeOnTheApplicationClock)
{
    TQ::ConstRCPtr<TQ::LBitmap> const a = TQTest::CoordinateBitmap(4, 4);
    TQ::ConstRCPtr<TQ::LBitmap> const b = TQTest::CoordinateBitmap(4, 4);
    auto drawA = [&] { renderer->DrawBitmap(a, RectT<long>(0, 0, 4, 4), TQ::LBitmap::RESIZE_STRETCH); };
    auto drawB = [&] { renderer->DrawBitmap(b, RectT<long>(0, 0, 4, 4), TQ::LBitmap::RESIZE_STRETCH); };
    auto nothing = [] {};
    std::uint32_t const interval = TQ::LGLRenderer::kPurgeIntervalMSecs;

    FrameAt(0, drawA);
    FrameAt(interval + 1, drawB);  // first purge: nothing was marked before it
    EXPECT_EQ(Uploads(), 2u);
    FrameAt(interval + 2, drawA);  // within five minutes of that purge: none
    EXPECT_EQ(Uploads(), 2u);
    FrameAt(2 * interval + 2, nothing);  // second purge: b was used up to the first one
    FrameAt(2 * interval + 3, [&] {
        drawA();
        drawB();
    });
    EXPECT_EQ(Uploads(), 2u);
    FrameAt(3 * interval + 3, drawA);    // third purge: a and b used since the second
    FrameAt(4 * interval + 4, nothing);  // fourth purge: b unused since the third
    FrameAt(4 * interval + 5, [&] {
        drawA();
        drawB();
    });
    EXPECT_EQ(Uploads(), 3u);
}

TEST_F(GLRendererCaches, InnerContextFinishingDoesNotPurge)
{
    TQ::ConstRCPtr<TQ::LBitmap> const a = TQTest::CoordinateBitmap(4, 4);
    auto drawA = [&] { renderer->DrawBitmap(a, RectT<long>(0, 0, 4, 4), TQ::LBitmap::RESIZE_STRETCH); };
    std::uint32_t const interval = TQ::LGLRenderer::kPurgeIntervalMSecs;
    TQ::ConstRCPtr<TQ::LBitmap> const b = TQTest::CoordinateBitmap(4, 4);
    FrameAt(0, drawA);
    FrameAt(interval + 1, [&] {  // the first purge marks what was used up to b
        renderer->DrawBitmap(b, RectT<long>(0, 0, 4, 4), TQ::LBitmap::RESIZE_STRETCH);
    });
    TQ::RCPtr<TQ::LRenderContextInfo> inner = MakeContext(8, 8);
    FrameAt(3 * interval, [&] {
        renderer->RenderStart(inner);
        renderer->RenderFinish(inner);  // a purge here would drop a
        drawA();
    });
    EXPECT_EQ(Uploads(), 2u);
}

TEST_F(GLRendererCaches, PurgeSurvivesTheClockWrapping)
{
    TQ::ConstRCPtr<TQ::LBitmap> const a = TQTest::CoordinateBitmap(4, 4);
    auto drawA = [&] { renderer->DrawBitmap(a, RectT<long>(0, 0, 4, 4), TQ::LBitmap::RESIZE_STRETCH); };
    FrameAt(0xFFFFFF00u, drawA);
    // Construction stamped 0: 0xFFFFFF00 lies far beyond five minutes; the purge marks a.
    FrameAt(0xFFFFFF01u, [] {});
    FrameAt(100, [] {});  // 356 ms later across the wrap: too soon
    FrameAt(101, drawA);
    EXPECT_EQ(Uploads(), 1u);
}

}  // namespace
