// The benchmark programs' main: runs them as Google Benchmark's own main does, printing in the
// format the flags ask for, and exits 1 when a benchmark reported an error (SkipWithError). A
// benchmark that no longer measures what it names then fails the run instead of passing
// silently; slow figures stay figures.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// Hands every report on to the default display reporter and keeps the errors it carried.
class ErrorKeepingReporter : public benchmark::BenchmarkReporter {
public:
    ErrorKeepingReporter() : mDisplay(benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(Context const& context) override { return mDisplay->ReportContext(context); }
    void ReportRuns(std::vector<Run> const& runs) override
    {
        for (Run const& run : runs) {
            if (run.error_occurred)
                mErrors.push_back(run.benchmark_name() + ": " + run.error_message);
        }
        mDisplay->ReportRuns(runs);
    }
    void Finalize() override { mDisplay->Finalize(); }

    std::vector<std::string> const& Errors() const { return mErrors; }

private:
    std::unique_ptr<benchmark::BenchmarkReporter> mDisplay;
    std::vector<std::string> mErrors;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ErrorKeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (std::string const& error : reporter.Errors())
        std::cerr << "benchmark error: " << error << '\n';
    return reporter.Errors().empty() ? 0 : 1;
}
