// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StatusLine.h"
#include "app/Translations.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>
#include <QXmlStreamReader>

namespace {

// The checked-in German catalogue. germanIsComplete copies it before running lupdate, so only the
// copy is rewritten. germanKeepsPlaceholders reads the file directly.
const QString Catalogue = QStringLiteral(MARJOLEN_SOURCE_DIR "/translations/marjolen_de.ts");

// One <message> element of a Qt Linguist .ts file, together with the name of the context it
// appeared under.
struct Message
{
    QString context;
    QString source;
    QStringList translations; // one, or one per plural form
    QString type;             // "unfinished", "vanished", "obsolete" or empty
    // Set from the message's numerus="yes" attribute. When it is true, the texts come from the
    // <numerusform> children and not from <translation> itself.
    bool numerus = false;
};

// Streams the XML and appends one Message per <message>, giving each the latest <name> seen as its
// context. The child elements that follow fill in the last message. An unopenable file or
// malformed XML yields an empty list, so a caller that checks for a non-empty result also catches
// a parse failure.
QList<Message> readCatalogue(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Message> messages;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A <name> starts a new context, and every message after it takes that name until the next
        // <name>.
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Source, translations and type start empty; the <source> and <translation> elements
            // that follow fill them in.
            Message message{context,
                            {},
                            {},
                            {},
                            xml.attributes().value(QLatin1String("numerus")) ==
                                QLatin1String("yes")};
            messages.append(message);
        } else if (xml.name() == QLatin1String("source") && !messages.isEmpty()) {
            messages.last().source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation") && !messages.isEmpty()) {
            // The type is read for every message. For a numerus message the element text is not
            // consumed, so the reader descends into its <numerusform> children, and the branch
            // below appends each of them.
            messages.last().type = xml.attributes().value(QLatin1String("type")).toString();
            if (!messages.last().numerus)
                messages.last().translations.append(xml.readElementText());
        } else if (xml.name() == QLatin1String("numerusform") && !messages.isEmpty()) {
            messages.last().translations.append(xml.readElementText());
        }
    }
    // hasError covers both malformed XML and a document that ends early. In either case the partly
    // read list is thrown away.
    return xml.hasError() ? QList<Message>() : messages;
}

// Used as one line of a failure report, e.g. "MainWindow: &Quit" for a message in a context named
// MainWindow.
QString describe(const Message &message)
{
    return message.context + QStringLiteral(": ") + message.source;
}

// %1..%99 (also %L1) and %n, each once however often it occurs.
QStringList placeholders(const QString &text)
{
    // The pattern matches % with an optional L, then digits or n. For example, "%L1 of %2, %1"
    // yields %L1, %2 and %1, which sort to [%1, %2, %L1]. As a result, %L1 and %1 count as
    // different placeholders. The pattern is static, so it is compiled once.
    static const QRegularExpression pattern(QStringLiteral("%L?(\\d+|n)"));
    QStringList found;
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text))
        found.append(match.captured());
    // Deduplicating and sorting makes the comparison ignore count and order, because a translation
    // may repeat or reorder its placeholders.
    found.removeDuplicates();
    found.sort();
    return found;
}

// The keyboard accelerators of a menu text ("&&" is a plain ampersand).
qsizetype accelerators(QString text)
{
    // The text is taken by value, so remove() edits a copy. For example, "Save && &Quit" becomes
    // "Save  &Quit" and counts 1.
    return text.remove(QStringLiteral("&&")).count(QLatin1Char('&'));
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test function and after each data row. It removes and deletes every
    // QTranslator that is a child of the application, so a translator installed that way by one
    // locale row does not translate the next.
    void cleanup()
    {
        for (QTranslator *translator : qApp->findChildren<QTranslator *>()) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }

    // Every text of the sources is in the German catalogue, translated, and
    // the catalogue holds no text the sources no longer have.
    void germanIsComplete()
    {
        // The temporary directory and the copy inside it are deleted when dir goes out of scope.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.filePath(QStringLiteral("marjolen_de.ts"));
        QVERIFY(QFile::copy(Catalogue, copy));
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        // lupdate scans every .cpp and .h file under src, writes no source locations, and merges
        // into the copy. New source texts arrive unfinished, and texts gone from the sources are
        // marked vanished or obsolete.
        lupdate.start(QStringLiteral(MARJOLEN_LUPDATE_PATH),
                      {QStringLiteral("-recursive"), QStringLiteral("-locations"),
                       QStringLiteral("none"), QStringLiteral("-extensions"),
                       QStringLiteral("cpp,h"), QStringLiteral(MARJOLEN_SOURCE_DIR "/src"),
                       QStringLiteral("-ts"), copy});
        // Waits at most 60 seconds. Because the channels are merged, the failure message shows
        // both lupdate's output and its errors.
        QVERIFY(lupdate.waitForFinished(60000));
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());

        const QList<Message> messages = readCatalogue(copy);
        // The lower bound keeps an empty or truncated catalogue from passing the loop below
        // without any checks.
        QVERIFY(messages.size() > 400);
        QStringList unfinished;
        for (const Message &message : messages) {
            // A message is flagged when it has any type attribute, or when any of its texts,
            // including a single plural form, is empty. A blank text with no type reports with a
            // leading space.
            if (!message.type.isEmpty() || message.translations.contains(QString()))
                unfinished.append(message.type + QLatin1Char(' ') + describe(message));
        }
        QVERIFY2(unfinished.isEmpty(),
                 qPrintable(QStringLiteral("Run scripts/update-translations and translate:\n") +
                            unfinished.join(QLatin1Char('\n'))));
    }

    // Translations keep the placeholders, the menu accelerators and both
    // German plural forms.
    void germanKeepsPlaceholders()
    {
        const QList<Message> messages = readCatalogue(Catalogue);
        QVERIFY(!messages.isEmpty());
        QStringList wrong;
        for (const Message &message : messages) {
            // German has two plural forms, so every numerus message must carry exactly two
            // numerusform texts.
            if (message.numerus && message.translations.size() != 2)
                wrong.append(QStringLiteral("plural forms: ") + describe(message));
            // Each plural form is checked on its own against the single source text.
            for (const QString &translation : message.translations) {
                if (placeholders(translation) != placeholders(message.source))
                    wrong.append(QStringLiteral("placeholders: ") + describe(message));
                if (accelerators(translation) != accelerators(message.source))
                    wrong.append(QStringLiteral("accelerator: ") + describe(message));
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // The built-in catalogue is found for German, and for English (the
    // sources' language) nothing is loaded.
    void catalogueFollowsTheLocale_data()
    {
        // found is the expected return value of Translations::install. twelveRecipes is the exact
        // text of the status line for 12 recipes.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("twelveRecipes");
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << true
                                << QStringLiteral("12 Rezepte");
        QTest::newRow("Austrian German")
            << QLocale(QLocale::German, QLocale::Austria) << true << QStringLiteral("12 Rezepte");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << false
                                 << QStringLiteral("12 Recipes");
        QTest::newRow("C") << QLocale::c() << false << QStringLiteral("12 Recipes");
    }
    void catalogueFollowsTheLocale()
    {
        // Both German countries load the catalogue and get "12 Rezepte". English and the C locale
        // load nothing and fall back to the source text.
        QFETCH(QLocale, locale);
        QFETCH(bool, found);
        QCOMPARE(Translations::install(locale), found);
        QTEST(StatusLine::recipeCountText(12), "twelveRecipes");
    }
};

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
