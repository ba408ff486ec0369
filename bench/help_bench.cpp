// Help benchmark: the CPU time and memory of F1 (the help engine's
// force-file request, until the help is laid out and painted or the refusal
// is on screen) for the real help file and for each hostile help file, each
// in a fresh process set up as the program is.
//
//   help_bench REAL_HELP_FILE       all cases, one line each
//   help_bench --one FILE           one case (what the first form runs)
//
// Uses the display of the environment; with none, Qt's offscreen platform.
#include "application_setup.h"
#include "child_process.h"
#include "platform/application.h"
#include "platform/help_engine.h"
#include "support/hostile_help_files.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double PeakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// One F1 in this process: prints "CPU-SECONDS PEAK-MB BASE-MB OUTCOME".
int RunOne(int argc, char **argv, const QString &file)
{
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    platform::Application app(argc, argv);
    ui::ConfigureApplication(app);
    QTemporaryDir dir;
    if (!dir.isValid() || !QFile::copy(file, QDir(dir.path()).filePath(QStringLiteral("Torvik.hlp"))))
        return 2;
    platform::ViewerHelpEngine engine({dir.path()});

    // The refusal is a modal message box: note it and close it, as a
    // person would, at once.
    QString refusal;
    QTimer closer;
    closer.setInterval(1);
    QObject::connect(&closer, &QTimer::timeout, [&refusal] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            refusal = box->text();
            box->done(0);
        }
    });
    closer.start();
    app.processEvents();

    const double base = PeakMegabytes();
    const double start = CpuSeconds();
    const bool shown = engine.request(nullptr, QStringLiteral("Torvik.hlp"), platform::HelpCommand::ForceFile, 0);
    if (shown) {
        // All of it laid out (Qt goes on in the background after the first
        // screenful) and the window painted.
        engine.viewer()->document()->documentLayout()->documentSize();
        engine.viewer()->window()->grab();
    }
    const double cpu = CpuSeconds() - start;
    // Then the help window made as narrow as it goes: a line for every few
    // letters.
    double narrow = 0;
    if (shown) {
        const double before = CpuSeconds();
        engine.viewer()->resize(40, engine.viewer()->height());
        engine.viewer()->document()->documentLayout()->documentSize();
        engine.viewer()->grab();
        narrow = CpuSeconds() - before;
    }
    std::printf("%.3f %.3f %.1f %.1f %s\n", cpu, narrow, PeakMegabytes(), base,
                shown ? "shown" : qPrintable(QStringLiteral("refused: ") + refusal));
    return 0;
}

struct Outcome {
    bool ok = false;
    std::string line;
};

Outcome RunOneInAChild(const char *self, const QString &file)
{
    const QByteArray path = QFile::encodeName(file);
    ChildRun run = RunChild({self, "--one", path.constData()});
    std::string &text = run.out;
    if (!run.succeeded || text.empty())
        return {};
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return {true, text};
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::string(argv[1]) == "--one")
        return RunOne(argc, argv, QFile::decodeName(argv[2]));
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s REAL_HELP_FILE\n", argv[0]);
        return 2;
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);

    QTemporaryDir dir;
    QList<hostile_help::HostileFile> cases;
    QFile real(QFile::decodeName(argv[1]));
    if (!dir.isValid() || !real.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    cases.append({"the real help file", real.readAll()});
    cases += hostile_help::Freezers();
    cases += hostile_help::AtTheLimits();

    const char *platform = std::getenv("QT_QPA_PLATFORM");
    std::printf("F1 in a fresh process each (platform: %s); budget 2 s of CPU, 100 MB\n",
                platform ? platform : "display");
    std::printf("%-52s %7s %8s %8s %7s  %s\n", "help file", "F1 CPU", "narrow", "peak MB", "before", "outcome");
    double worstCpu = 0, worstNarrow = 0, worstPeak = 0;
    int n = 0;
    for (const auto &c : cases) {
        const QString file = QDir(dir.path()).filePath(QString::number(n++));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(c.content) != c.content.size())
            return 2;
        out.close();
        const Outcome outcome = RunOneInAChild(argv[0], file);
        if (!outcome.ok) {
            std::printf("%-54s did not finish\n", c.name);
            return 1;
        }
        double cpu = 0, narrow = 0, peak = 0, base = 0;
        char verdict[512] = {};
        std::sscanf(outcome.line.c_str(), "%lf %lf %lf %lf %511[^\n]", &cpu, &narrow, &peak, &base, verdict);
        std::printf("%-52s %7.3f %8.3f %8.1f %7.1f  %s (%lld bytes)\n", c.name, cpu, narrow, peak, base, verdict,
                    static_cast<long long>(c.content.size()));
        worstCpu = std::max(worstCpu, cpu);
        worstNarrow = std::max(worstNarrow, narrow);
        worstPeak = std::max(worstPeak, peak);
    }
    std::printf("worst: F1 %.3f s of CPU, %.3f s more at 40 pixels wide, %.1f MB peak: %s\n", worstCpu, worstNarrow,
                worstPeak,
                worstCpu <= 2.0 && worstNarrow <= 2.0 && worstPeak <= 100.0 ? "within the budget" : "OVER THE BUDGET");
    return 0;
}
