// SPDX-License-Identifier: GPL-3.0-or-later
// The General pane's settings: what each control stores and tells.
#include "app/DefaultSettings.h"
#include "platform/Notifications.h"
#include "platform/ServiceAddress.h"
#include "PostedNotifications.h"
#include "preferences/MJGeneralPreferences.h"
#include "TestEnvironment.h"

#include <QtTest>

// Each test function gets its own TestEnvironment: Qt Test calls init before and cleanup after
// every test function, so cleanup destroys the environment and init builds a new one, and no test
// reads another's environment.
class TestGeneralPreferences : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnvironment>();
        // Registers the application's default settings into this environment's store before any
        // test builds preferences or reads a setting.
        DefaultSettings::registerWith(m_env->defaults());
    }
    void cleanup() { m_env.reset(); }

    void unitSettingsAreStoredAndTold()
    {
        NotificationCenter center;
        // Built before the preferences object and watching only the three unit notifications, so
        // the list holds just what the setters below post, in the order they post it.
        PostedNotifications posted(center,
                                   {Notifications::ConvertToImperial,
                                    Notifications::ConvertToMetric, Notifications::RefreshUnits});
        MJGeneralPreferences general(m_env->defaults(), center);
        Defaults &defaults = m_env->defaults();
        QCOMPARE(general.measurementSystem(), 0);

        // Choosing 1 stores MEASURE 1 and posts ConvertToMetric; going back to 0 posts
        // ConvertToImperial, which is the order checked below.
        general.setMeasurementSystem(1);
        QCOMPARE(defaults.integerForKey(QStringLiteral("MEASURE")), 1);
        general.setMeasurementSystem(0);
        QCOMPARE(defaults.integerForKey(QStringLiteral("MEASURE")), 0);
        // Each abbreviation change, on or off, stores 1 or 0 under ABBREV and posts RefreshUnits,
        // which gives the two RefreshUnits entries in the expected list.
        general.setAbbreviatesUnits(true);
        QCOMPARE(defaults.integerForKey(QStringLiteral("ABBREV")), 1);
        QVERIFY(general.abbreviatesUnits());
        general.setAbbreviatesUnits(false);
        QCOMPARE(defaults.integerForKey(QStringLiteral("ABBREV")), 0);
        QCOMPARE(posted.posted,
                 (QStringList{Notifications::ConvertToMetric, Notifications::ConvertToImperial,
                              Notifications::RefreshUnits, Notifications::RefreshUnits}));

        // The registered default is ShowsRecipe; choosing EditsRecipe stores 0 under
        // DOUBLECLICKACTION.
        QCOMPARE(general.doubleClickAction(), MJGeneralPreferences::ShowsRecipe);
        general.setDoubleClickAction(MJGeneralPreferences::EditsRecipe);
        QCOMPARE(defaults.integerForKey(QStringLiteral("DOUBLECLICKACTION")), 0);
    }

    void typedAddresses_data()
    {
        QTest::addColumn<bool>("email");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused when `refused`
        QTest::addColumn<bool>("refused");
        QTest::newRow("e-mail") << true << " cook@example.org "
                                << "cook@example.org" << false;
        QTest::newRow("e-mail cleared") << true << ""
                                        << "" << false;
        // An address whose part after @ has no dot, a plain name, a host with no scheme and an ftp
        // scheme are each refused.
        QTest::newRow("e-mail without a domain") << true << "cook@kitchen"
                                                 << "" << true;
        QTest::newRow("a name for an e-mail") << true << "Ann Cook"
                                              << "" << true;
        QTest::newRow("service") << false << "http://catalogue.example:8080/"
                                 << "http://catalogue.example:8080/" << false;
        QTest::newRow("service cleared") << false << "  "
                                         << "" << false;
        QTest::newRow("service without a scheme") << false << "catalogue.example"
                                                  << "" << true;
        QTest::newRow("service on ftp") << false << "ftp://catalogue.example/"
                                        << "" << true;
    }
    void typedAddresses()
    {
        QFETCH(bool, email);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, refused);
        NotificationCenter center;
        MJGeneralPreferences general(m_env->defaults(), center);
        const QString key = email ? QStringLiteral("SHAREDEMAIL") : ServiceAddress::CatalogueKey;
        const QString before = QStringLiteral("before");
        // Seeding the key with a known value lets a refusal be told apart from a write: a refused
        // row must read back "before", not an empty string.
        m_env->defaults().setValue(key, before);

        // Both setters return no value when they accept and a message when they refuse.
        const std::optional<QString> refusal =
            email ? general.setSharedEmail(typed) : general.setServiceAddress(typed);

        QCOMPARE(refusal.has_value(), refused);
        // The message must quote the trimmed text, for example "Ann Cook".
        if (refused)
            QVERIFY(refusal->contains(typed.trimmed()));
        QCOMPARE(m_env->defaults().stringForKey(key), refused ? before : stored);
        // The value read back through the preferences must match what the settings store holds,
        // for accepted and refused rows alike.
        QCOMPARE(email ? general.sharedEmail() : general.serviceAddress(),
                 refused ? before : stored);
    }

private:
    std::unique_ptr<TestEnvironment> m_env;
};

QTEST_GUILESS_MAIN(TestGeneralPreferences)
#include "tst_general.moc"
