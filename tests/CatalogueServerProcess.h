// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"
#include "library/RecipePackage.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtTest>

// A marjolen-catalogue serving a catalogue folder on a free loopback port,
// and its commands run against the same folder.
class CatalogueServerProcess
{
public:
    // The root is both the folder served and the one every command works on.
    explicit CatalogueServerProcess(const QString &root)
        : m_root(root)
    {
    }
    // Stopping here keeps the server from outliving the test object.
    ~CatalogueServerProcess() { stop(); }
    // One object owns the one server process, so copies are refused.
    CatalogueServerProcess(const CatalogueServerProcess &) = delete;
    CatalogueServerProcess &operator=(const CatalogueServerProcess &) = delete;

    QString root() const { return m_root; }

    // Starts serving; true once the server said where it listens.
    bool start()
    {
        // The program path is fixed at build time through a macro.
        m_server.setProgram(QStringLiteral(MARJOLEN_CATALOGUE_PATH));
        // Port 0 lets the system choose a free port; the real address is learned from the server's
        // output.
        m_server.setArguments({QStringLiteral("serve"), QStringLiteral("--root"), m_root,
                               QStringLiteral("--listen"), QStringLiteral("127.0.0.1:0")});
        // Separate channels keep error output out of readLine, so only standard output lines are
        // matched.
        m_server.setProcessChannelMode(QProcess::SeparateChannels);
        m_server.start();
        if (!m_server.waitForStarted(30000))
            return false;
        // Captures the address up to the first whitespace; it must end in a slash to match.
        static const QRegularExpression listening(QStringLiteral("^Listening on (http://\\S+/)"));
        // Reads line after line until the listening line appears. If the process exits first,
        // start fails.
        while (m_server.state() == QProcess::Running) {
            // Each line may take up to 30 seconds; a silent server makes start fail.
            if (!m_server.canReadLine() && !m_server.waitForReadyRead(30000))
                return false;
            const QRegularExpressionMatch match =
                listening.match(QString::fromUtf8(m_server.readLine()).trimmed());
            if (match.hasMatch()) {
                m_address = match.captured(1);
                return true;
            }
        }
        return false;
    }
    void stop()
    {
        // Does nothing when not running, so calling it again from the destructor has no further
        // effect.
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.terminate();
        // Asks the server to end, and kills it only if it has not finished within 10 seconds.
        if (!m_server.waitForFinished(10000)) {
            m_server.kill();
            m_server.waitForFinished(10000);
        }
    }
    // "http://127.0.0.1:<port>/"
    QString address() const { return m_address; }

    struct Run
    {
        int status = -1;
        QString out;
        QString err;
    };
    // Runs the tool to completion, with up to two minutes. A timeout gives a default Run (status
    // -1, empty output), and a crash also reports -1.
    Run command(const QStringList &arguments) const
    {
        QProcess process;
        process.start(QStringLiteral(MARJOLEN_CATALOGUE_PATH), arguments);
        if (!process.waitForFinished(120000))
            return {};
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }
    Run publish(const QStringList &paths) const
    {
        // The given paths follow the root option.
        return command(QStringList{QStringLiteral("publish"), QStringLiteral("--root"), m_root} +
                       paths);
    }
    // id, name, sender per pending recipe.
    QList<QStringList> pending() const
    {
        QList<QStringList> rows;
        const Run run = command({QStringLiteral("pending"), QStringLiteral("--root"), m_root});
        // Each non-empty output line is split at tabs, so "7\tSoup\tsomeone" yields three fields.
        for (const QString &line : run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            rows.append(line.split(QLatin1Char('\t')));
        return rows;
    }

    // Publishes `count` packages "<stem> 1"… and starts serving them.
    bool publishAndStart(const QString &stem, int count)
    {
        // The sources sit next to the root, in a folder named after it with "-sources" added.
        const QString sources = m_root + QStringLiteral("-sources");
        // Short-circuits: publishing happens only if every package was written, and serving only
        // if publishing exited with 0.
        return writePackages(sources, stem, 1, count) && publish({sources}).status == 0 && start();
    }

    static QByteArray fileBytes(const QString &path)
    {
        QFile file(path);
        // An unopenable file reads as empty, the same as a truly empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Writes `count` small recipe packages named "<stem> <n>" into the folder.
    static bool writePackages(const QString &folder, const QString &stem, int first, int count)
    {
        // Numbers run from first to first+count-1; first 1 and count 3 give "<stem> 1" to "<stem>
        // 3".
        for (int n = first; n < first + count; ++n) {
            MJRecipe recipe;
            recipe.setName(QStringLiteral("%1 %2").arg(stem).arg(n));
            recipe.setCategories({QStringLiteral("Italian")});
            recipe.setCourse(QStringLiteral("Dinner"));
            recipe.setYield(
                MJYield::yieldWithAmount(QStringLiteral("4"), QStringLiteral("servings")));
            recipe.setPrepTime(RecipeTime{QStringLiteral("20"), QStringLiteral("minutes")});
            MJIngredient flour;
            flour.setAmount(1.5);
            flour.setUnit(QStringLiteral("cups"));
            flour.setName(QStringLiteral("flour"));
            recipe.setIngredients({flour});
            recipe.setDirections({QStringLiteral("Mix."), QStringLiteral("Bake.")});
            // Each package folder is named after its recipe plus ".recipe"; writing stops at the
            // first failure.
            if (!RecipePackage::writeRecipeToFolder(
                    recipe, folder + QLatin1Char('/') + recipe.name() + QStringLiteral(".recipe")))
                return false;
        }
        return true;
    }

private:
    QString m_root;
    QString m_address;
    QProcess m_server;
};
