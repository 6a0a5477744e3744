// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliCommand.h"
#include "cli/CliRecipes.h"
#include "import/ImportProgress.h"
#include "import/ImportReaders.h"
#include "import/MJFlexibleTextParser.h"
#include "import/MJImportRecipeController.h"
#include "import/TextDecoding.h"
#include "library/MJRecipeController.h"
#include "platform/Defaults.h"
#include "platform/Files.h"
#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "support/TextHelpers.h"

#include <cstdio>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <unistd.h>

namespace {

// Progress on the terminal: one line, rewritten in place, only when
// standard error is a terminal.
class TerminalProgress : public ImportProgress
{
public:
    // Checks once whether standard error is a terminal. When it is not, as with a pipe or a file,
    // no progress text is written at all.
    explicit TerminalProgress(CliIo &io)
        : m_io(io)
        , m_tty(::isatty(STDERR_FILENO))
    {
    }
    // The main thread only waits while the library writes.
    bool callableFromAnyThread() const override { return true; }
    void setText(const QString &text) override
    {
        // A carriage return and the ANSI erase-to-end-of-line code make each text replace the last
        // one on the same line.
        if (m_tty)
            m_io.err << "\r\033[K" << text << Qt::flush;
    }
    void startIndeterminateAnimation() override {}
    void startDeterminateAnimation(double, double) override {}
    void setValue(double) override {}
    void stopAnimation() override {}
    // Clears the progress line so that the results printed next start on a clean line.
    void closeSheet() override
    {
        if (m_tty)
            m_io.err << "\r\033[K" << Qt::flush;
    }
    void showResults(const QString &, const QString &) override {}

private:
    CliIo &m_io;
    bool m_tty;
};

// Example: "import a.xml b.txt" resolves both paths against the working directory. The lock is
// taken only after the arguments are checked.
int importFiles(const QStringList &arguments, CliIo &io)
{
    if (arguments.isEmpty())
        return io.usageError(CliText::tr("import needs at least one file"));
    QStringList paths;
    for (const QString &argument : arguments) {
        const QString path = QFileInfo(argument).absoluteFilePath();
        // A file type that is not importable only produces a message here; the path is still
        // appended and handed to the importer.
        if (!ImportReaders::isImportType(path))
            io.error(CliText::tr("skipped '%1': not a file type Marjolen imports (%2)")
                         .arg(argument, ImportReaders::types().join(QStringLiteral(", "))));
        paths.append(path);
    }
    DataDirectoryLock lock(Paths::dataDirectory());
    if (!takeLibraryLock(lock, io))
        return CliFailure;
    // Unit words in ingredient lines are looked up in the user's table.
    const CliUnitTable units;
    NotificationCenter center;
    MJRecipeController library(*Defaults::sharedInstance(), center);
    // The process ends after the import: its records go with it.
    library.leaveRecordsAtExit();
    MJImportRecipeController importer(library, *Defaults::sharedInstance(), center);
    TerminalProgress progress(io);
    importer.setProgress(&progress);
    // Runs the whole import synchronously and returns the counts that the messages and exit status
    // below are based on.
    const MJImportRecipeController::Summary summary = importer.importRecipesNow(paths);
    MJImportRecipeController::Summary shown = summary;
    // Only the shown copy has its failure lines flattened to single lines. The original summary
    // keeps its counts for the checks below.
    for (QString &line : shown.failed)
        line = Text::singleLine(line);
    io.out << MJImportRecipeController::resultsText(shown);
    // An empty summary prints a plain notice and still ends in success.
    if (summary.imported == 0 && summary.failed.isEmpty() && summary.duplicates == 0 &&
        summary.unsaved == 0)
        io.out << CliText::tr("No recipes imported.") << '\n';
    else if (!summary.failed.isEmpty())
        io.out << '\n';
    io.out.flush();
    // A recipe that could not be stored is a failure the caller must see.
    const bool nothingRead =
        summary.imported == 0 && summary.duplicates == 0 && !summary.failed.isEmpty();
    // Example: 0 imported, 0 duplicates and 2 failed gives failure, while 1 imported and 1 failed
    // gives success. Any unsaved recipe makes it a failure whatever else happened.
    return nothingRead || summary.unsaved > 0 ? CliFailure : CliSuccess;
}

int importText(const QStringList &arguments, CliIo &io)
{
    if (!arguments.isEmpty())
        return io.usageError(
            CliText::tr("import-text reads the text from standard input and takes no arguments"));
    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly))
        return io.usageError(CliText::tr("import-text: cannot read standard input"));
    // Held to the size of any file to import: `< /dev/zero` must not read
    // until memory runs out.
    QByteArray bytes;
    // Each read asks for at most MaximumReadSize + 1 minus what is already held, so the total
    // never goes more than one byte past the limit. That single extra byte is what marks the input
    // as too large.
    while (bytes.size() <= Files::MaximumReadSize) {
        const QByteArray chunk = input.read(Files::MaximumReadSize + 1 - bytes.size());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (bytes.size() > Files::MaximumReadSize) {
        io.error(CliText::tr("the text on standard input is too large (more than %1)")
                     .arg(QLocale().formattedDataSize(Files::MaximumReadSize)));
        return CliFailure;
    }
    // Decoding and parsing come before the lock, so text with no recipe fails without taking the
    // library.
    const QString text = TextDecoding::decode(bytes);
    const CliUnitTable units;
    const QList<MJRecipe> recipes = MJFlexibleTextParser::recipesFromImportedText(text);
    if (recipes.isEmpty()) {
        io.error(CliText::tr("no recipe found in the text"));
        return CliFailure;
    }
    DataDirectoryLock lock(Paths::dataDirectory());
    if (!takeLibraryLock(lock, io))
        return CliFailure;
    NotificationCenter center;
    MJRecipeController library(*Defaults::sharedInstance(), center);
    MJImportRecipeController importer(library, *Defaults::sharedInstance(), center);
    MJRecipeController::ImportOutcome outcome;
    importer.importRecipes(
        recipes, {},
        [&outcome](const MJRecipeController::ImportOutcome &result) { outcome = result; });
    // finishImport runs only after the first wait; the second wait lets whatever it starts end
    // before the outcome is printed.
    library.waitForBackgroundWork();
    library.finishImport();
    library.waitForBackgroundWork();
    io.out << MJImportRecipeController::resultsText(int(outcome.imported.size()), {},
                                                    outcome.duplicates, int(outcome.failed.size()));
    // Each imported recipe prints one line: its new ID, tab, name. The exit status depends only on
    // failures, so duplicates still count as success.
    for (const MJRecipePtr &recipe : std::as_const(outcome.imported))
        io.out << recipe->recipeID() << '\t' << Text::singleLine(recipe->name()) << '\n';
    io.out.flush();
    return outcome.failed.isEmpty() ? CliSuccess : CliFailure;
}

} // namespace

QList<CliCommand> importCommands()
{
    return {
        {QStringLiteral("import"), QStringLiteral("FILE..."),
         QStringLiteral(QT_TRANSLATE_NOOP(
             "CliCommand",
             "Import recipe files (RecipeML, MealMaster, MasterCook, Yum, MacGourmet, text, RTF, "
             "schema.org recipes in JSON or saved web pages).")),
         importFiles},
        {QStringLiteral("import-text"), QString(),
         QStringLiteral(
             QT_TRANSLATE_NOOP("CliCommand", "Import a recipe from text on standard input.")),
         importText},
    };
}
