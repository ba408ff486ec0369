// Start-up benchmark: runs Torvik and the floor programs in turns, each built
// with the first-paint probe, and reports for each the median time from
// process start to the main window's first paint and the median peak resident
// memory, and Torvik's ratio to each floor.
//
//   startup_bench TORVIK_PROBE FLOOR_PROBE... RUNS
//
// Uses the display of the environment; with none, Qt's offscreen platform.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct Sample {
    double milliseconds;
    double megabytes;
};

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

bool RunOnce(const char *program, Sample &sample)
{
    int out[2];
    if (pipe(out) != 0)
        return false;
    const long long started = MonotonicNs();
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty())
        return false;
    const long long painted = std::atoll(text.c_str());
    sample.milliseconds = static_cast<double>(painted - started) / 1e6;
    sample.megabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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

    std::vector<std::vector<double>> ms(count), mb(count);
    for (int i = 0; i < runs + 1; ++i) {
        for (int p = 0; p < count; ++p) { // in turns, so drift hits all alike
            Sample s{};
            if (!RunOnce(argv[p + 1], s)) {
                std::fprintf(stderr, "%s did not report its first paint\n", argv[p + 1]);
                return 1;
            }
            if (i > 0) { // the first round only warms the caches
                ms[p].push_back(s.milliseconds);
                mb[p].push_back(s.megabytes);
            }
        }
    }
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("platform: %s, %d runs each, medians\n", platform ? platform : "display", runs);
    const double t0 = Median(ms[0]), m0 = Median(mb[0]);
    for (int p = 0; p < count; ++p) {
        const double t = Median(ms[p]), m = Median(mb[p]);
        std::string name = argv[p + 1];
        name = name.substr(name.find_last_of('/') + 1);
        std::printf("%-28s first paint %7.1f ms  peak memory %6.1f MB", name.c_str(), t, m);
        if (p > 0)
            std::printf("  torvik: %.2fx time, %.2fx memory", t0 / t, m0 / m);
        std::printf("\n");
    }
    return 0;
}
