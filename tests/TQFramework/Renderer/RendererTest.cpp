/*
 * Exercises the renderer's context stack and the per-context render state (origin, clip, alpha,
 * stencil) through a recording renderer whose `calls` list logs the virtual operations as text.
 * RenderStart pushes a context and RenderFinish must pop that same one. The state operations act
 * on the top context and throw when none is started. PushClip saves the state on the context's
 * state stack and PopClip restores it, which ExpectSameState checks bit for bit. The fixture
 * starts one context in SetUp and finishes it in TearDown only if it is still started, and
 * CAutoClip ties one push to a scope.
 */
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "TQFramework/Renderer/AutoClip.h"
#include "TQFramework/Renderer/Renderer.h"
#include "tests/support/RecordingRenderer.h"

namespace {

using TQ::PointT;
using TQ::RCPtr;
using TQ::RectT;
using TQTest::RecordingRenderContext;
using TQTest::RecordingRenderer;

// Each call makes a separate recording context, so comparisons by identity between contexts are
// meaningful.
RCPtr<TQ::LRenderContextInfo> NewContext()
{
    return RCPtr<TQ::LRenderContextInfo>(new RecordingRenderContext);
}

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The origin and clip are compared bitwise, alpha and the stencil flag by value, and the stencil
// by pointer identity.
void ExpectSameState(TQ::RenderState const& a, TQ::RenderState const& b)
{
    EXPECT_TRUE(SameBits(a.origin.x, b.origin.x) && SameBits(a.origin.y, b.origin.y));
    EXPECT_TRUE(SameBits(a.clip.x, b.clip.x) && SameBits(a.clip.y, b.clip.y) && SameBits(a.clip.width, b.clip.width) &&
                SameBits(a.clip.height, b.clip.height));
    EXPECT_EQ(a.alpha, b.alpha);
    EXPECT_EQ(a.stencilEnabled, b.stencilEnabled);
    EXPECT_EQ(a.stencil.Get(), b.stencil.Get());
}

// Returns the exception's message, or an empty string when nothing is thrown, so a missing throw
// fails the callers' prefix checks.
std::string MessageOf(std::function<void()> const& action)
{
    try {
        action();
    } catch (std::exception const& e) {
        return e.what();
    }
    return "";
}

class RendererTest : public ::testing::Test {
protected:
    void SetUp() override { renderer->RenderStart(context); }
    void TearDown() override
    {
        // A test may finish the context itself, so TearDown finishes only when a context is still
        // started; otherwise RenderFinish would throw a mismatch on the empty stack.
        if (renderer->GetContextStackDepth() > 0)
            renderer->RenderFinish(context);
    }

    RCPtr<RecordingRenderer> renderer{new RecordingRenderer};
    RCPtr<TQ::LRenderContextInfo> context = NewContext();
};

TEST(RenderState, NewContextHasTheDefaultState)
{
    RCPtr<TQ::LRenderContextInfo> const context = NewContext();
    TQ::RenderState const& state = context->GetRenderState();
    EXPECT_EQ(state.origin, (PointT<double>(0, 0)));
    // The default clip is huge and centred on the origin: x and y are minus half the width and
    // height.
    EXPECT_EQ(state.clip.x, -5000000136282112.0);
    EXPECT_EQ(state.clip.y, -5000000136282112.0);
    EXPECT_EQ(state.clip.width, 10000000272564224.0);
    EXPECT_EQ(state.clip.height, 10000000272564224.0);
    EXPECT_EQ(state.alpha, 1.0f);
    EXPECT_FALSE(state.stencilEnabled);
    EXPECT_TRUE(!state.stencil);
    EXPECT_EQ(context->GetStateStackDepth(), 0u);
    EXPECT_TRUE(context->GetDirtyRegion().IsEmpty());
}

// Every misuse throws its message and leaves the stack exactly as it was.
TEST(RendererContextStack, MisuseThrowsAndKeepsTheStack)
{
    struct Case {
        char const* name;
        int startedBefore;  // contexts a, b started in this order (0, 1 or 2)
        std::function<void(RecordingRenderer&, RCPtr<TQ::LRenderContextInfo> const&,
                           RCPtr<TQ::LRenderContextInfo> const&)>
            misuse;
        char const* message;
    };
    std::vector<Case> const cases = {
        {"start null", 0, [](auto& r, auto&, auto&) { r.RenderStart(RCPtr<TQ::LRenderContextInfo>()); },
         "Render context is NULL"},
        {"start null nested", 1, [](auto& r, auto&, auto&) { r.RenderStart(RCPtr<TQ::LRenderContextInfo>()); },
         "Render context is NULL"},
        {"start twice", 1, [](auto& r, auto& a, auto&) { r.RenderStart(a); }, "Render context reentered."},
        {"start outer again", 2, [](auto& r, auto& a, auto&) { r.RenderStart(a); }, "Render context reentered."},
        {"finish outer first", 2, [](auto& r, auto& a, auto&) { r.RenderFinish(a); },
         "RenderFinish context does not match RenderStart context"},
        {"finish unstarted", 1, [](auto& r, auto&, auto& b) { r.RenderFinish(b); },
         "RenderFinish context does not match RenderStart context"},
        {"finish on empty stack", 0, [](auto& r, auto& a, auto&) { r.RenderFinish(a); },
         "RenderFinish context does not match RenderStart context"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        RCPtr<RecordingRenderer> renderer(new RecordingRenderer);
        RCPtr<TQ::LRenderContextInfo> const a = NewContext();
        RCPtr<TQ::LRenderContextInfo> const b = NewContext();
        if (c.startedBefore >= 1)
            renderer->RenderStart(a);
        if (c.startedBefore >= 2)
            renderer->RenderStart(b);
        // Messages have the form "Runtime Error : <reason> : " followed by further text, and only
        // that prefix is checked.
        std::string const message = MessageOf([&] { c.misuse(*renderer, a, b); });
        EXPECT_EQ(message.rfind(std::string("Runtime Error : ") + c.message + " : ", 0), 0u) << message;
        // A misuse must leave the depth at the number of contexts started before it, with b on top
        // when both were started and a otherwise.
        ASSERT_EQ(renderer->GetContextStackDepth(), static_cast<unsigned long>(c.startedBefore));
        if (c.startedBefore >= 1) {
            EXPECT_EQ(renderer->GetCurrentContext(), c.startedBefore == 2 ? b : a);
        }
    }
}

TEST(RendererContextStack, NestedContextsFinishInReverseOrder)
{
    RCPtr<RecordingRenderer> renderer(new RecordingRenderer);
    RCPtr<TQ::LRenderContextInfo> const window = NewContext();
    RCPtr<TQ::LRenderContextInfo> const offscreen = NewContext();
    EXPECT_EQ(renderer->RenderStart(window), 0);
    EXPECT_EQ(renderer->RenderStart(offscreen), 0);
    // The translation affects only the top context, so the offscreen origin moves to (3,4) and the
    // window's stays at (0,0).
    renderer->TranslateCoordinateSystem(PointT<double>(3, 4));
    EXPECT_EQ(offscreen->GetRenderState().origin, (PointT<double>(3, 4)));
    EXPECT_EQ(window->GetRenderState().origin, (PointT<double>(0, 0)));
    EXPECT_EQ(renderer->RenderFinish(offscreen), 0);
    EXPECT_EQ(renderer->GetCurrentContext(), window);
    EXPECT_EQ(renderer->RenderFinish(window), 0);
    EXPECT_EQ(renderer->GetContextStackDepth(), 0u);
}

// Without a started context the state operations refuse instead of touching a missing one.
TEST(RendererContextStack, StateOperationsNeedAStartedContext)
{
    RCPtr<RecordingRenderer> renderer(new RecordingRenderer);
    std::vector<std::function<void()>> const operations = {
        [&] { renderer->GetOrigin(); },
        [&] { renderer->GetClipRectangle(); },
        [&] { renderer->SetAlpha(0.5f); },
        [&] { renderer->FactorAlpha(0.5f); },
        [&] { renderer->EnableStencil(true); },
        [&] { renderer->IsStencilEnabled(); },
        [&] { renderer->SetViewport(RectT<long>(0, 0, 1, 1)); },
        [&] { renderer->SetStencil(nullptr); },
        [&] { renderer->PushClip(); },
        [&] { renderer->PushClip(RectT<double>(), RectT<double>(), nullptr, true); },
        [&] { renderer->PushClip(PointT<double>(1, 1)); },
        [&] { renderer->PopClip(); },
        [&] { renderer->SetClipRectangle(RectT<double>()); },
        [&] { renderer->TranslateCoordinateSystem(PointT<double>(1, 1)); },
        [&] { renderer->GetCurrentContext(); },
        [&] { renderer->GetStateStackDepth(); },
    };
    // Every operation, the getters included, throws the NULL-context error on an empty stack.
    for (std::size_t i = 0; i < operations.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(MessageOf(operations[i]).rfind("Runtime Error : Render context is NULL : ", 0), 0u);
    }
}

TEST_F(RendererTest, RelativePushClipMovesOriginToRoundedCornerAndKeepsClipOnTheTarget)
{
    // A relative push of (10.4, 20.6) rounds the origin to (10, 21); the clip is floored to (10,
    // 20, 100, 50) and then expressed from the new origin as (10-10, 20-21) = (0, -1).
    TQ::RenderState const saved = context->GetRenderState();
    RectT<double> const r(10.4, 20.6, 100, 50);
    renderer->calls.clear();
    renderer->PushClip(r, r, nullptr, true);
    EXPECT_EQ(renderer->GetOrigin(), (PointT<double>(10, 21)));
    EXPECT_EQ(renderer->GetClipRectangle(), (RectT<double>(0, -1, 100, 50)));
    EXPECT_EQ(renderer->GetStateStackDepth(), 1u);
    // The push goes through the virtual operations in this order: the clip is set in the old
    // coordinates first, then the translation follows.
    std::vector<std::string> const expected = {"PushClip(10.4,20.600000000000001,100,50 | "
                                               "10.4,20.600000000000001,100,50 | null | relative)",
                                               "SetClipRectangle(10,20,100,50)", "TranslateCoordinateSystem(10,21)"};
    EXPECT_EQ(renderer->calls, expected);

    // Alpha changed inside the push is also undone by PopClip.
    renderer->SetAlpha(0.25f);
    renderer->PopClip();
    ExpectSameState(context->GetRenderState(), saved);
    EXPECT_EQ(renderer->GetStateStackDepth(), 0u);
}

// The Part's PushClip forms as a table: the state after the push, from a given state before.
TEST_F(RendererTest, PushClipForms)
{
    struct Case {
        char const* name;
        PointT<double> originBefore;
        RectT<double> clipBefore;
        std::function<void(RecordingRenderer&)> push;
        PointT<double> origin;
        RectT<double> clip;
    };
    // The unbounded default clip, as a fresh RenderState has it.
    RectT<double> const unbounded = TQ::RenderState().clip;
    // Row two worked through: with origin (5,5) and clip (0,0,50,50), pushing (20,20,100,100)
    // moves the origin by 20 to (25,25), and the clip is cut to (20,20,30,30) and shifted by -20
    // to (0,0,30,30). In row six both edges are floored: x 1.7..12.3 becomes 1..12, width 11; y
    // 2.2..12.7 becomes 2..12, height 10. A relative clip that misses the one in force collapses
    // to (0,0,0,0).
    std::vector<Case> const cases = {
        {"relative inside the unbounded clip",
         {0, 0},
         unbounded,
         [](auto& r) {
             r.PushClip(RectT<double>(10.4, 20.6, 100, 50), RectT<double>(10.4, 20.6, 100, 50), nullptr, true);
         },
         {10, 21},
         {0, -1, 100, 50}},
        {"relative clip intersected with the one in force",
         {5, 5},
         {0, 0, 50, 50},
         [](auto& r) { r.PushClip(RectT<double>(20, 20, 100, 100), RectT<double>(20, 20, 100, 100), nullptr, true); },
         {25, 25},
         {0, 0, 30, 30}},
        {"relative clip also cut to the origin rectangle",
         {0, 0},
         unbounded,
         [](auto& r) { r.PushClip(RectT<double>(10, 10, 20, 20), RectT<double>(0, 0, 100, 100), nullptr, true); },
         {10, 10},
         {0, 0, 20, 20}},
        {"relative clip that misses the one in force clips everything",
         {0, 0},
         {0, 0, 50, 50},
         [](auto& r) { r.PushClip(RectT<double>(60, 70, 20, 20), RectT<double>(60, 70, 20, 20), nullptr, true); },
         {60, 70},
         {0, 0, 0, 0}},
        {"absolute origin measured from the target's",
         {7, 3},
         {0, 0, 50, 50},
         [](auto& r) { r.PushClip(RectT<double>(20.5, 10.2, 5, 5), RectT<double>(-1, -2, 300, 400), nullptr, false); },
         {21, 10},
         {-1, -2, 300, 400}},
        {"absolute clip aligned down to whole pixels",
         {0, 0},
         unbounded,
         [](auto& r) { r.PushClip(RectT<double>(0, 0, 1, 1), RectT<double>(1.7, 2.2, 10.6, 10.5), nullptr, false); },
         {0, 0},
         {1, 2, 11, 10}},
        {"offset keeps the clip in place on the target",
         {2, 2},
         {0, 0, 40, 40},
         [](auto& r) {
             // Origin (2,2) plus (3.5,-1.4) rounds to (6,1), a move of (4,-1), and the clip shifts
             // the opposite way to (-4,1,40,40) so it covers the same target pixels.
             r.PushClip();
             r.PushClip(PointT<double>(3.5, -1.4));
         },
         {6, 1},
         {-4, 1, 40, 40}},
        {"plain push changes nothing", {2, 2}, {0, 0, 40, 40}, [](auto& r) { r.PushClip(); }, {2, 2}, {0, 0, 40, 40}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row seeds the context's state directly and saves it, so the check after the pops
        // compares against exactly that.
        context->GetRenderState().origin = c.originBefore;
        context->GetRenderState().clip = c.clipBefore;
        TQ::RenderState const saved = context->GetRenderState();
        c.push(*renderer);
        EXPECT_EQ(renderer->GetOrigin(), c.origin);
        EXPECT_EQ(renderer->GetClipRectangle(), c.clip);
        // The offset row pushes twice, so pops run until the stack is empty.
        while (renderer->GetStateStackDepth() > 0)
            renderer->PopClip();
        ExpectSameState(context->GetRenderState(), saved);
    }
}

TEST_F(RendererTest, OffsetPushAtDepthZeroAndItsPopChangeNothing)
{
    context->GetRenderState().origin = PointT<double>(0.1, 0.7);
    TQ::RenderState const saved = context->GetRenderState();
    renderer->PushClip(PointT<double>(5, 5));
    renderer->PopClip();
    // Neither the offset push nor its pop may leave a trace, even on a fractional origin that
    // rounding could alter.
    ExpectSameState(context->GetRenderState(), saved);
    EXPECT_EQ(renderer->GetStateStackDepth(), 0u);
}

// A fractional origin does not return exactly by adding the difference; PopClip still does.
TEST_F(RendererTest, PopClipRestoresAFractionalOriginBitForBit)
{
    context->GetRenderState().origin = PointT<double>(0.1, 0.7);
    TQ::RenderState const saved = context->GetRenderState();
    renderer->PushClip(RectT<double>(0.3, 0.3, 5, 5), RectT<double>(0, 0, 5, 5), nullptr, true);
    // The extra translation inside the push is undone as well, because PopClip restores the saved
    // origin rather than subtracting each move.
    renderer->TranslateCoordinateSystem(PointT<double>(0.2, 0.1));
    renderer->PopClip();
    ExpectSameState(context->GetRenderState(), saved);
}

TEST_F(RendererTest, StencilIsEnabledByTheFirstPushAndClonedWhenAlreadyEnabled)
{
    RCPtr<TQ::LStencil> const stencil = TQ::LStencil::Create(TQ::SizeT<long>(8, 6));
    RectT<double> const r(0, 0, 10, 10);
    // The first push with a stencil uses that very object and turns stenciling on.
    renderer->PushClip(r, r, stencil, true);
    EXPECT_TRUE(renderer->IsStencilEnabled());
    EXPECT_EQ(context->GetRenderState().stencil.Get(), stencil.Get());

    TQ::RenderState const afterFirst = context->GetRenderState();
    // A second push while stenciling is on gets a copy with the same size and bounds instead of
    // the outer object.
    renderer->PushClip(r, r, stencil, true);
    TQ::ConstRCPtr<TQ::LStencil> const inner = context->GetRenderState().stencil;
    EXPECT_NE(inner.Get(), stencil.Get());
    EXPECT_EQ(inner->GetSize(), (TQ::SizeT<long>(8, 6)));
    EXPECT_EQ(inner->GetBounds(), (RectT<long>(0, 0, 8, 6)));

    renderer->PopClip();
    ExpectSameState(context->GetRenderState(), afterFirst);
    renderer->PopClip();
    // Popping the first push turns stenciling off again and clears the stencil.
    EXPECT_FALSE(renderer->IsStencilEnabled());
    EXPECT_TRUE(!context->GetRenderState().stencil);
}

TEST_F(RendererTest, AlphaIsFactoredAndRestored)
{
    renderer->PushClip();
    // Factors multiply: 1 × 0.5 × 0.5 = 0.25, and PopClip returns alpha to the 1.0 saved at the
    // push.
    renderer->FactorAlpha(0.5f);
    renderer->FactorAlpha(0.5f);
    EXPECT_EQ(context->GetRenderState().alpha, 0.25f);
    renderer->PopClip();
    EXPECT_EQ(context->GetRenderState().alpha, 1.0f);
}

TEST_F(RendererTest, PopClipTranslatesBackThroughTheVirtualOperations)
{
    RectT<double> const r(10, 20, 30, 40);
    renderer->PushClip(r, r, nullptr, true);
    renderer->calls.clear();
    renderer->PopClip();
    // The pop runs through the virtual operations: it translates back by the push's (10,20),
    // restores the saved unbounded clip and then the saved null stencil.
    std::vector<std::string> const expected = {"PopClip()", "TranslateCoordinateSystem(-10,-20)",
                                               "SetClipRectangle(-5000000136282112,-5000000136282112,"
                                               "10000000272564224,10000000272564224)",
                                               "SetStencil(null)"};
    EXPECT_EQ(renderer->calls, expected);
}

TEST_F(RendererTest, ViewportAndClipSettersActOnTheCurrentContext)
{
    // Both setters write to the started context directly, and SetViewport reports 0 on success.
    EXPECT_EQ(renderer->SetViewport(RectT<long>(1, 2, 3, 4)), 0);
    EXPECT_EQ(context->GetViewportRect(), (RectT<long>(1, 2, 3, 4)));
    renderer->SetClipRectangle(RectT<double>(1, 1, 2, 2));
    EXPECT_EQ(context->GetRenderState().clip, (RectT<double>(1, 1, 2, 2)));
}

TEST_F(RendererTest, AutoClipPushesForItsScope)
{
    RectT<double> const r(10, 10, 20, 20);
    {
        // CAutoClip pushes in its constructor and pops in its destructor, so nested scopes unwind
        // in reverse, and the inner offset (2,3) adds to the origin (10,10).
        TQ::CAutoClip const clip(renderer, r, nullptr);
        EXPECT_EQ(renderer->GetOrigin(), (PointT<double>(10, 10)));
        {
            TQ::CAutoClip const offset(renderer, TQ::ClipParameters(PointT<double>(2, 3)));
            EXPECT_EQ(renderer->GetOrigin(), (PointT<double>(12, 13)));
        }
        EXPECT_EQ(renderer->GetOrigin(), (PointT<double>(10, 10)));
    }
    EXPECT_EQ(renderer->GetOrigin(), (PointT<double>(0, 0)));
    EXPECT_EQ(renderer->GetStateStackDepth(), 0u);
}

TEST_F(RendererTest, AutoClipFromParametersOfEachFlavour)
{
    RectT<double> const r(4, 4, 8, 8);
    {
        // Default ClipParameters make a plain push, and rectangle parameters make a relative push
        // that moves the origin to (4,4).
        TQ::CAutoClip const plain(renderer, TQ::ClipParameters());
        TQ::CAutoClip const rectangles(renderer, TQ::ClipParameters(r, r, nullptr));
        EXPECT_EQ(renderer->GetStateStackDepth(), 2u);
        EXPECT_EQ(renderer->GetOrigin(), (PointT<double>(4, 4)));
    }
    EXPECT_EQ(renderer->GetStateStackDepth(), 0u);

    TQ::ClipParameters unknown;
    // An unknown flavor makes the constructor throw and leaves the stack empty.
    unknown.flavor = 3;
    std::string const message = MessageOf([&] { TQ::CAutoClip const clip(renderer, unknown); });
    EXPECT_EQ(message.rfind("Runtime Error : Unknown PushClip flavor : ", 0), 0u) << message;
    EXPECT_EQ(renderer->GetStateStackDepth(), 0u);
}

}  // namespace
