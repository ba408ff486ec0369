// Throughput of the computations behind one press of "Vypočítať", a year
// table and an Easter date.
#include "easter/easter_date.h"
#include "sun/sun_calculator.h"

#include <benchmark/benchmark.h>

namespace {

// Every coordinate box reads "0" and every write to the window is dropped, so the calculator runs
// its full computation with nothing shown.
class NullView : public sun::MainView {
public:
    std::string Text(sun::CoordBox) const override { return "0"; }
    void SetText(sun::CoordBox, const std::string &) override {}
    void SetEnabled(sun::CoordBox, bool) override {}
    void SetFocus(sun::CoordBox) override {}
    bool OtherPlaceChecked() const override { return false; }
    void SetCaption(sun::ResultLabel, const std::string &) override {}
    void ShowMessage(const std::string &, const std::string &) override {}
};

void SunTimes(benchmark::State &state)
{
    NullView view;
    sun::SunCalculator calc(view);
    // Start from the date 2002-06-21 so that each later offset is relative to it.
    calc.StartUp({2002, 6, 21});
    int day = 0;
    for (auto _ : state) {
        // day % 366 runs 0..365, so the offset cycles through -2..363 and each pass computes a
        // different day.
        calc.DayOffset = day++ % 366 - 2;
        calc.CalcSunTimes();
        benchmark::DoNotOptimize(calc.SunsetMin);
    }
}
BENCHMARK(SunTimes);

void CalculateCommand(benchmark::State &state)
{
    NullView view;
    sun::SunCalculator calc(view);
    calc.StartUp({2002, 6, 21});
    for (auto _ : state) {
        // The whole button path, reading the boxes and writing every caption, not only the sun
        // times.
        calc.btnVypocitatClick();
        benchmark::DoNotOptimize(calc.SunriseMin);
    }
}
BENCHMARK(CalculateCommand);

void EasterDate(benchmark::State &state)
{
    easter::NoResultView lines;
    easter::EasterCalculator calc(lines);
    std::int32_t year = 1600;
    for (auto _ : state) {
        calc.EasterYear = year;
        // Cycles the years 1600..2100 inclusive, then starts over, so no one year's result is
        // reused.
        year = year == 2100 ? 1600 : year + 1;
        calc.CalcEaster();
        benchmark::DoNotOptimize(calc.ModResult);
    }
}
BENCHMARK(EasterDate);

} // namespace

// Supplies main, which runs the three registered benchmarks.
BENCHMARK_MAIN();
