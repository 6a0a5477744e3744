// SPDX-License-Identifier: GPL-3.0-or-later
#include "reporting/FatalSignalHandler.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define MARJOLEN_HAVE_BACKTRACE 1
#endif

namespace {

constexpr int Signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// backtrace is asked for one frame more than this, since its first frame is the handler itself and
// is dropped.
constexpr int MaximumFrames = 64;

// Everything the handler touches is made before it may run.
char reportsFolder[4096];
// It is static, so it exists before any fault; it is the stack that SA_ONSTACK switches to.
alignas(16) char alternateStack[64 * 1024];
// The flag is set on entry and never cleared. SA_RESETHAND resets only the signal being handled,
// so a different fatal signal during the report reaches the handler again and is sent to its
// default action.
volatile sig_atomic_t handling = 0;

// A small text buffer for building lines without the heap.
struct Line
{
    char text[512];
    size_t length = 0;

    void add(const char *s)
    {
        // add() stops one byte short of the buffer so that openReport can put a '\0' at
        // text[length]. Longer input is cut silently.
        while (*s && length + 1 < sizeof text)
            text[length++] = *s++;
    }
    void addNumber(unsigned long long value, unsigned base = 10, int minimumDigits = 1)
    {
        char digits[32];
        int count = 0;
        // Digits come out least significant first and are copied back in reverse. For addNumber(7,
        // 10, 2) the digits are '7', then the pad '0', written as "07"; addNumber(255, 16) writes
        // "ff".
        do {
            const unsigned digit = unsigned(value % base);
            digits[count++] = char(digit < 10 ? '0' + digit : 'a' + digit - 10);
            value /= base;
        } while (value && count < int(sizeof digits));
        while (count < minimumDigits && count < int(sizeof digits))
            digits[count++] = '0';
        while (count > 0 && length + 1 < sizeof text)
            text[length++] = digits[--count];
    }
    void writeTo(int fd) const
    {
        size_t done = 0;
        // A partial write resumes where it stopped and EINTR retries. Any other failure drops the
        // rest of the line.
        while (done < length) {
            const ssize_t written = ::write(fd, text + done, length - done);
            if (written <= 0 && errno != EINTR)
                return;
            if (written > 0)
                done += size_t(written);
        }
    }
};

const char *signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "signal";
    }
}

const char *signalReason(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "Segmentation fault";
    case SIGBUS:
        return "Bus error";
    case SIGFPE:
        return "Floating-point exception";
    case SIGILL:
        return "Illegal instruction";
    case SIGABRT:
        return "Aborted";
    default:
        return "Fatal signal";
    }
}

// The civil date of a day count since 1970-01-01 (proleptic Gregorian).
void civilFromDays(long long days, long long &year, unsigned &month, unsigned &day)
{
    // For a count of 0: days becomes 719468, era 4, dayOfEra 135080, yearOfEra 369, dayOfYear 306
    // and monthIndex 10. That gives day 1, month 1 and year 369 + 1600 + 1.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = unsigned(days - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    year = (long long)yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

// "<folder>/20260105-101112.txt", or with "-<pid>" when that exists.
int openReport()
{
    ::mkdir(reportsFolder, 0700);
    // The seconds since the epoch are split by hand into a UTC date and time, like reportName()
    // does, with no time zone lookup.
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const long long seconds = now.tv_sec;
    long long year = 0;
    unsigned month = 0, day = 0;
    civilFromDays(seconds / 86400, year, month, day);
    const long long inDay = seconds % 86400;
    Line path;
    path.add(reportsFolder);
    path.add("/");
    path.addNumber((unsigned long long)year, 10, 4);
    path.addNumber(month, 10, 2);
    path.addNumber(day, 10, 2);
    path.add("-");
    path.addNumber((unsigned long long)(inDay / 3600), 10, 2);
    path.addNumber((unsigned long long)(inDay / 60 % 60), 10, 2);
    path.addNumber((unsigned long long)(inDay % 60), 10, 2);
    // stem marks the end of the timestamp, so a retry can replace ".txt" with "-<pid>.txt".
    const size_t stem = path.length;
    path.add(".txt");
    path.text[path.length] = '\0';
    int fd = ::open(path.text, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // O_EXCL never overwrites a report. If the pid name is also taken, fd stays negative and no
    // report is written.
    if (fd < 0 && errno == EEXIST) {
        path.length = stem;
        path.add("-");
        path.addNumber((unsigned long long)::getpid());
        path.add(".txt");
        path.text[path.length] = '\0';
        fd = ::open(path.text, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    }
    return fd;
}

void writeReport(int fd, int signal, const siginfo_t *info, void *const *frames, int count)
{
    // The header, reason line and frame lines repeat the layout that CrashReportFile::write
    // produces, so read() accepts the file at the next start.
    Line header;
    header.add("An exception of type ");
    header.add(signalName(signal));
    header.add(" occured.\n");
    header.add(signalReason(signal));
    // A fault the kernel raised knows its address; a raised signal does not.
    if (info && info->si_code > 0 && signal != SIGABRT) {
        header.add(" at address 0x");
        header.addNumber((unsigned long long)(quintptr)info->si_addr, 16);
    }
    header.add("\n\n");
    header.writeTo(fd);
#ifdef MARJOLEN_HAVE_BACKTRACE
    // Each frame gets "\t<i> " followed by backtrace_symbols_fd's line, which ends in a newline
    // and holds "[0x<address>]". This matches read()'s frame and address patterns.
    for (int i = 0; i < count; ++i) {
        Line prefix;
        prefix.add("\t");
        prefix.addNumber((unsigned long long)i);
        prefix.add(" ");
        prefix.writeTo(fd);
        // Writes "module(symbol+offset) [address]\n" without the heap.
        ::backtrace_symbols_fd(&frames[i], 1, fd);
    }
#endif
    Line marker;
    marker.add("\n@MAPS@\n");
    marker.writeTo(fd);
    // The map is copied in 4096-byte chunks. A write error abandons only the current chunk, and
    // reading goes on.
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps >= 0) {
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(maps, buffer, sizeof buffer)) > 0) {
            ssize_t done = 0;
            while (done < got) {
                const ssize_t written = ::write(fd, buffer + done, size_t(got - done));
                if (written <= 0 && errno != EINTR)
                    break;
                if (written > 0)
                    done += written;
            }
        }
        ::close(maps);
    }
}

void onFatalSignal(int signal, siginfo_t *info, void *)
{
    // A fault while writing the report ends the process at once.
    if (handling) {
        ::signal(signal, SIG_DFL);
        ::raise(signal);
        return;
    }
    handling = 1;
    // errno is saved because the report's calls change it.
    const int savedErrno = errno;
    // One extra slot holds the handler's own frame, which frames + 1 skips below.
    void *frames[MaximumFrames + 1];
    int count = 0;
#ifdef MARJOLEN_HAVE_BACKTRACE
    // Frame 0 is this handler; the report starts where the signal arrived.
    count = std::max(0, ::backtrace(frames, MaximumFrames + 1) - 1);
#endif
    const int fd = openReport();
    if (fd >= 0) {
        writeReport(fd, signal, info, frames + 1, count);
        ::fsync(fd);
        ::close(fd);
        // The note goes to stderr only when a report file was opened, and it names the folder, not
        // the file.
        Line note;
        note.add("Marjolen stopped with ");
        note.add(signalName(signal));
        note.add("; a crash report was written to ");
        note.add(reportsFolder);
        note.add("\n");
        note.writeTo(STDERR_FILENO);
    }
    errno = savedErrno;
    // The handler was reset to the default one: the signal now ends the
    // process as it would have without us.
    ::raise(signal);
}

} // namespace

namespace FatalSignalHandler {

void install(const QString &folder)
{
    const QByteArray encoded = QFile::encodeName(folder);
    // A longer folder name is cut to fit the buffer together with its terminating '\0'.
    const size_t length = std::min(size_t(encoded.size()), sizeof reportsFolder - 1);
    std::memcpy(reportsFolder, encoded.constData(), length);
    reportsFolder[length] = '\0';
#ifdef MARJOLEN_HAVE_BACKTRACE
    // The first call loads the unwinder, which must not happen in a handler.
    void *warmUp[2];
    ::backtrace(warmUp, 2);
#endif
    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    // A stack overflow still leaves room to write the report.
    ::sigaltstack(&stack, nullptr);
    struct sigaction action
    {
    };
    action.sa_sigaction = onFatalSignal;
    // SA_RESETHAND puts the default action back on entry, which the final raise() relies on. The
    // empty mask adds no other signals to block.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    // Return values are not checked; a signal whose action could not be set keeps its earlier one.
    for (int signal : Signals)
        ::sigaction(signal, &action, nullptr);
}

void uninstall()
{
    // The alternate stack stays registered; only the actions change.
    for (int signal : Signals)
        ::signal(signal, SIG_DFL);
}

} // namespace FatalSignalHandler
