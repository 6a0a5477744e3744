// SPDX-License-Identifier: GPL-3.0-or-later
// mealmaster-bench FILE [--runs N]: times the MealMaster reader on one
// thread, decoding and parsing apart, best of N runs (3 by default), and
// prints recipes per second. The thread's CPU time is given beside the
// elapsed time: on a busy machine it is the figure for one core.
#include "import/MJMealMasterParser.h"
#include "import/TextDecoding.h"
#include "platform/Log.h"

#include <ctime>
#include <limits>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

namespace {

qint64 threadCpuNanoseconds()
{
    // Elapsed CPU time of the calling thread in nanoseconds: seconds times 1e9 plus the
    // nanoseconds part.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Starting at the largest value, the first run always replaces both fields; elapsed and CPU are
// kept apart, so the two bests may come from different runs.
struct Timing
{
    qint64 elapsed = std::numeric_limits<qint64>::max();
    qint64 cpu = std::numeric_limits<qint64>::max();
    void keepBest(qint64 elapsedNow, qint64 cpuNow)
    {
        elapsed = std::min(elapsed, elapsedNow);
        cpu = std::min(cpu, cpuNow);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    int runs = 3;
    const qsizetype runsAt = arguments.indexOf(QStringLiteral("--runs"));
    if (runsAt >= 0 && runsAt + 1 < arguments.size()) {
        // At least one run; a value that does not parse as a number turns into 0 and then into 1.
        runs = std::max(1, arguments.at(runsAt + 1).toInt());
        arguments.remove(runsAt, 2);
    }
    QTextStream out(stdout);
    if (arguments.size() != 1) {
        QTextStream(stderr) << "usage: mealmaster-bench FILE [--runs N]" << Qt::endl;
        return 2;
    }
    QFile file(arguments.at(0));
    if (!file.open(QIODevice::ReadOnly)) {
        QTextStream(stderr) << "cannot read " << arguments.at(0) << Qt::endl;
        return 1;
    }
    const QByteArray bytes = file.readAll();
    setLogQuiet(true);

    Timing decoding;
    Timing parsing;
    qsizetype recipes = 0;
    QElapsedTimer timer;
    for (int run = 0; run < runs; ++run) {
        // Each run decodes and parses the same bytes from scratch; wall time and CPU time start
        // together.
        timer.start();
        const qint64 cpuStart = threadCpuNanoseconds();
        const QString text = TextDecoding::decode(bytes);
        const qint64 decodedElapsed = timer.nsecsElapsed();
        const qint64 decodedCpu = threadCpuNanoseconds();
        const QList<MJRecipe> read = MJMealMasterParser::recipesWithText(text);
        // Parsing time is what follows the decoding mark, on the wall clock and on the thread's
        // CPU clock alike.
        parsing.keepBest(timer.nsecsElapsed() - decodedElapsed,
                         threadCpuNanoseconds() - decodedCpu);
        decoding.keepBest(decodedElapsed, decodedCpu - cpuStart);
        // The recipe count comes from the last run.
        recipes = read.size();
    }

    auto line = [&](const char *label, qint64 elapsed, qint64 cpu) {
        auto perSecond = [recipes](qint64 nanoseconds) {
            // Recipes times 1e9 over nanoseconds: 1000 recipes in 50,000,000 ns gives 20000 per
            // second; a time of zero gives 0.
            return nanoseconds > 0 ? double(recipes) * 1e9 / double(nanoseconds) : 0.0;
        };
        out << QStringLiteral("  %1 %2 ms elapsed (%3 recipes/s), %4 ms CPU (%5 recipes/s)")
                   .arg(QString::fromLatin1(label).leftJustified(17))
                   .arg(elapsed / 1e6, 7, 'f', 1)
                   .arg(perSecond(elapsed), 0, 'f', 0)
                   .arg(cpu / 1e6, 7, 'f', 1)
                   .arg(perSecond(cpu), 0, 'f', 0)
            << Qt::endl;
    };
    out << arguments.at(0) << ": " << bytes.size() << " bytes, " << recipes << " recipes, best of "
        << runs << Qt::endl;
    line("decoding", decoding.elapsed, decoding.cpu);
    line("parsing", parsing.elapsed, parsing.cpu);
    // This adds the best decoding to the best parsing, which can come from different runs, so it
    // can be below any one run's total.
    line("decoding+parsing", decoding.elapsed + parsing.elapsed, decoding.cpu + parsing.cpu);
    return 0;
}
