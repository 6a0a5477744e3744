// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Defaults.h"
#include "platform/Paths.h"

#include <memory>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// A throw-away home for one test: HOME, the data and config folders and the
// trash all live in a temporary folder, so no test touches a real library.
// Installs its own settings as the shared instance.
class TestEnvironment
{
public:
    TestEnvironment()
    {
        QVERIFY2(m_dir.isValid(), "temporary folder");
        qputenv("HOME", m_dir.path().toUtf8());
        qputenv("XDG_DATA_HOME", (m_dir.path() + QStringLiteral("/data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_dir.path() + QStringLiteral("/config")).toUtf8());
        qputenv("XDG_CACHE_HOME", (m_dir.path() + QStringLiteral("/cache")).toUtf8());
        qunsetenv("MARJOLEN_DATA_DIR");
        Paths::setDataDirectoryOverride(QString());
        resetDefaults();
    }
    ~TestEnvironment()
    {
        if (Defaults::sharedInstance() == m_defaults.get())
            Defaults::setSharedInstance(nullptr);
    }

    QString path() const { return m_dir.path(); }
    QString dataHome() const { return m_dir.path() + QStringLiteral("/data"); }
    Defaults &defaults() { return *m_defaults; }

    // A fresh settings store read from the defaults file, as at a new start.
    void resetDefaults()
    {
        if (Defaults::sharedInstance() == m_defaults.get())
            Defaults::setSharedInstance(nullptr);
        m_defaults = std::make_unique<Defaults>(Paths::defaultsFile());
        Defaults::setSharedInstance(m_defaults.get());
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<Defaults> m_defaults;
};
