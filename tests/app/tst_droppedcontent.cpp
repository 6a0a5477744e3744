// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DroppedContent.h"

#include <QMimeData>
#include <QtTest>
#include <QUrl>

// Each test row lists what goes onto a drop and what DroppedContent::fromMimeData is expected to
// keep from it.
class TestDroppedContent : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A row gives the URLs and the text put on the drop, followed by the expected files, web
    // addresses and text.
    void drops_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("addresses");
        QTest::addColumn<QString>("expectedText");

        QTest::newRow("recipe files, others left out")
            << QList<QUrl>{QUrl::fromLocalFile(u"/home/a/Soup.mmf"_qs),
                           QUrl::fromLocalFile(u"/home/a/photo.jpg"_qs),
                           QUrl::fromLocalFile(u"/home/a/Stew.RTF"_qs)}
            << u"file:///home/a/Soup.mmf"_qs
            << QStringList{u"/home/a/Soup.mmf"_qs, u"/home/a/Stew.RTF"_qs} << QStringList()
            << QString();
        // Only the https URL is kept as an address. The mailto URL gives neither an address nor a
        // file.
        QTest::newRow("web address")
            << QList<QUrl>{QUrl(u"https://example.org/cake.vurevudi"_qs),
                           QUrl(u"mailto:a@example.org"_qs)}
            << QString() << QStringList() << QStringList{u"https://example.org/cake.vurevudi"_qs}
            << QString();
        // Text without any URLs comes back unchanged, including the blank line and the trailing
        // newline.
        QTest::newRow("text") << QList<QUrl>() << u"Pancakes\n\n2 eggs\n"_qs << QStringList()
                              << QStringList() << u"Pancakes\n\n2 eggs\n"_qs;
        // File managers add the paths as text: a picture is not a recipe.
        QTest::newRow("other files only: nothing")
            << QList<QUrl>{QUrl::fromLocalFile(u"/home/a/photo.jpg"_qs)} << u"/home/a/photo.jpg"_qs
            << QStringList() << QStringList() << QString();
    }
    void drops()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, text);
        QMimeData data;
        // An empty column leaves that format unset, so the drop carries no URLs or no text at all
        // rather than an empty list or string.
        if (!urls.isEmpty())
            data.setUrls(urls);
        if (!text.isEmpty())
            data.setText(text);
        const DroppedContent content = DroppedContent::fromMimeData(data);
        // QTEST compares the value with the column of that name in the current row.
        QTEST(content.files, "files");
        QTEST(content.addresses, "addresses");
        QTEST(content.text, "expectedText");
    }
};

QTEST_GUILESS_MAIN(TestDroppedContent)
#include "tst_droppedcontent.moc"
