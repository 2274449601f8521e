// An application object for rendering tests: the measurement renderer and the millisecond
// clock are whatever the test sets.
#pragma once

#include "TQFramework/Renderer/MeasurementRenderer.h"
#include "tests/support/TestApplication.h"

namespace TQTest {

class RenderingTestApplication : public TestApplication {
public:
    explicit RenderingTestApplication(TQ::ConstRCPtr<TQ::LMeasurementRenderer> const& renderer = nullptr,
                                      Setup const& setup = Setup())
        : TestApplication(setup), measurementRenderer(renderer)
    {}

    TQ::ConstRCPtr<TQ::LMeasurementRenderer> GetMeasurementRenderer() const override { return measurementRenderer; }
    unsigned long GetSystemTimeMSecs() override { return timeMSecs; }

    TQ::ConstRCPtr<TQ::LMeasurementRenderer> measurementRenderer;
    unsigned long timeMSecs = 0;
};

}  // namespace TQTest
