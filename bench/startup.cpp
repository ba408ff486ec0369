// Start-up benchmark: runs Torvik and the floor programs in turns, each built
// with the first-paint probe, and reports for each the medians of the wall
// time and of the process's CPU time from its start to the main window's first
// paint and to the end of its whole first frame, and of the peak resident
// memory; then Torvik's ratios to each floor, and last its CPU time to the
// first paint against the last floor's, the figure the aim is set on.
//
//   startup_bench TORVIK_PROBE FLOOR_PROBE... RUNS
//
// Uses the display of the environment; with none, Qt's offscreen platform.
#include "child_process.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Milliseconds from process start; CPU time is user and system time.
struct Sample {
    double paint, paintCpu; // the main window's first paint event handled
    double frame, frameCpu; // its whole first frame drawn, children included
    double megabytes;       // peak resident memory
};

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Reads the probe's "paint WALL CPU" and "frame WALL CPU" lines.
bool ParseProbe(const std::string &text, long long started, Sample &sample)
{
    std::istringstream in(text);
    std::string word;
    long long wall = 0, cpu = 0;
    int found = 0;
    while (in >> word >> wall >> cpu) {
        const double wallMs = static_cast<double>(wall - started) / 1e6, cpuMs = static_cast<double>(cpu) / 1e6;
        if (word == "paint") {
            sample.paint = wallMs;
            sample.paintCpu = cpuMs;
            found |= 1;
        } else if (word == "frame") {
            sample.frame = wallMs;
            sample.frameCpu = cpuMs;
            found |= 2;
        }
    }
    return found == 3;
}

bool RunOnce(const char *program, Sample &sample)
{
    const long long started = MonotonicNs();
    const ChildRun run = RunChild({program});
    if (!run.succeeded)
        return false;
    sample.megabytes = static_cast<double>(run.usage.ru_maxrss) / 1024.0;
    return ParseProbe(run.out, started, sample);
}

std::string BaseName(const std::string &path) { return path.substr(path.find_last_of('/') + 1); }

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Median(const std::vector<Sample> &samples, double Sample::*field)
{
    std::vector<double> values;
    for (const Sample &s : samples)
        values.push_back(s.*field);
    return Median(values);
}

// Torvik's ratio to a floor in one field, paired by round, so load that comes
// and goes on a shared machine hits both sides of each ratio alike.
double PairedRatio(const std::vector<Sample> &torvik, const std::vector<Sample> &floor, double Sample::*field)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < torvik.size(); ++i)
        ratios.push_back(torvik[i].*field / floor[i].*field);
    return Median(ratios);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s TORVIK_PROBE FLOOR_PROBE... RUNS\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[argc - 1]));
    const int count = argc - 2;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    std::vector<std::vector<Sample>> samples(count);
    for (int i = 0; i < runs + 1; ++i) {
        for (int p = 0; p < count; ++p) { // in turns, so drift hits all alike
            Sample s{};
            if (!RunOnce(argv[p + 1], s)) {
                std::fprintf(stderr, "%s did not report its first paint and frame\n", argv[p + 1]);
                return 1;
            }
            if (i > 0) // the first round only warms the caches
                samples[p].push_back(s);
        }
    }
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("platform: %s, %d runs each, medians in ms and MB\n", platform ? platform : "display", runs);
    std::printf("%-28s %17s %17s %7s\n", "", "first paint", "first frame", "peak");
    std::printf("%-28s %8s %8s %8s %8s %7s\n", "", "time", "CPU", "time", "CPU", "memory");
    for (int p = 0; p < count; ++p) {
        const std::vector<Sample> &s = samples[p];
        std::printf("%-28s %8.1f %8.1f %8.1f %8.1f %7.1f\n", BaseName(argv[p + 1]).c_str(), Median(s, &Sample::paint),
                    Median(s, &Sample::paintCpu), Median(s, &Sample::frame), Median(s, &Sample::frameCpu),
                    Median(s, &Sample::megabytes));
    }
    for (int p = 1; p < count; ++p) {
        const std::vector<Sample> &t = samples[0], &f = samples[p];
        std::printf(
            "torvik against %-28s first paint %.2fx CPU, %.2fx time; first frame %.2fx CPU, %.2fx time; "
            "memory %.2fx\n",
            BaseName(argv[p + 1]).c_str(), PairedRatio(t, f, &Sample::paintCpu), PairedRatio(t, f, &Sample::paint),
            PairedRatio(t, f, &Sample::frameCpu), PairedRatio(t, f, &Sample::frame),
            PairedRatio(t, f, &Sample::megabytes));
    }
    // The aim is set against the last floor, the window with a line of text:
    // every window with text pays for the font database, the empty one never.
    std::printf("CPU to the first paint: %.2fx %s\n", PairedRatio(samples[0], samples[count - 1], &Sample::paintCpu),
                BaseName(argv[count]).c_str());
    return 0;
}
