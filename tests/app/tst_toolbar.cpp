// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/VMToolbarController.h"
#include "platform/NotificationCenter.h"
#include "platform/Notifications.h"
#include "TestEnvironment.h"

#include <QtTest>

class TestToolbar : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void enabling_data();
    void enabling();
    void everyAllowedItemIsBuilt();
    void arrangementIsKeptAndCleaned();
    void clicksPostOrShowTheCalculator();
};

void TestToolbar::enabling_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("mainToolbar");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("listed");
    QTest::addColumn<bool>("enabled");
    // Library, playlist and smart playlist with recipes listed.
    QTest::newRow("delete in library") << "deleteRecipe" << true << 0 << 3 << true;
    // Delete is off without the main toolbar, while edit stays on with the same mode and count.
    QTest::newRow("delete without the main toolbar") << "deleteRecipe" << false << 0 << 3 << false;
    QTest::newRow("edit without the main toolbar") << "editRecipe" << false << 0 << 3 << true;
    QTest::newRow("delete in smart playlist") << "deleteRecipe" << true << 3 << 3 << false;
    QTest::newRow("new in smart playlist") << "newRecipe" << true << 3 << 3 << false;
    QTest::newRow("edit in smart playlist") << "editRecipe" << true << 3 << 3 << true;
    QTest::newRow("new in playlist") << "newRecipe" << true << 2 << 0 << true;
    // Nothing listed: the items that act on recipes are off.
    QTest::newRow("edit, nothing listed") << "editRecipe" << true << 0 << 0 << false;
    QTest::newRow("print, nothing listed") << "print" << true << 0 << 0 << false;
    QTest::newRow("share, nothing listed") << "share" << true << 2 << 0 << false;
    QTest::newRow("new, nothing listed") << "newRecipe" << true << 0 << 0 << true;
    QTest::newRow("shopping list, nothing listed") << "shoppingCart" << true << 0 << 0 << true;
    // The catalogue: only what works on its recipes.
    QTest::newRow("catalogue display") << "displayRecipe" << true << 1 << 5 << true;
    QTest::newRow("catalogue display, nothing listed")
        << "displayRecipe" << true << 1 << 0 << false;
    // In the catalogue, search and conversion stay on with nothing listed, while edit, new and add
    // to cart are off even with five recipes listed.
    QTest::newRow("catalogue search") << "search" << true << 1 << 0 << true;
    QTest::newRow("catalogue conversion") << "conversion" << true << 1 << 0 << true;
    QTest::newRow("catalogue edit") << "editRecipe" << true << 1 << 5 << false;
    QTest::newRow("catalogue new") << "newRecipe" << true << 1 << 5 << false;
    QTest::newRow("catalogue add to cart") << "addToCart" << true << 1 << 5 << false;
}

void TestToolbar::enabling()
{
    QFETCH(QString, item);
    QFETCH(bool, mainToolbar);
    QFETCH(int, mode);
    QFETCH(int, listed);
    // The braced list passes mainToolbar, mode and listed, in that order, to isEnabled.
    QTEST(VMToolbarController::isEnabled(item, {mainToolbar, mode, listed}), "enabled");
}

void TestToolbar::everyAllowedItemIsBuilt()
{
    // Separator and FlexibleSpace are the only allowed identifiers with no item. Every other
    // allowed identifier must give an item with a label and a tooltip. The default items must all
    // be allowed, and "customize" has no item.
    for (const QString &identifier : VMToolbarController::allowedItemIdentifiers()) {
        const bool space = identifier == VMToolbarController::Separator ||
                           identifier == VMToolbarController::FlexibleSpace;
        const auto item = VMToolbarController::itemForIdentifier(identifier);
        QCOMPARE(item.has_value(), !space);
        if (item)
            QVERIFY2(!item->label.isEmpty() && !item->toolTip.isEmpty(), qPrintable(identifier));
    }
    for (const QString &identifier : VMToolbarController::defaultItemIdentifiers())
        QVERIFY(VMToolbarController::allowedItemIdentifiers().contains(identifier));
    QVERIFY(!VMToolbarController::itemForIdentifier("customize").has_value());
}

void TestToolbar::arrangementIsKeptAndCleaned()
{
    TestEnvironment env;
    NotificationCenter center;
    {
        // This toolbar is destroyed at the closing brace. After resetDefaults, the new toolbar
        // below must read back the cleaned arrangement.
        VMToolbarController toolbar(env.defaults(), center);
        QCOMPARE(toolbar.arrangement(), VMToolbarController::defaultItemIdentifiers());
        // Unknown items and a second search field are dropped; separators
        // and spaces may repeat.
        toolbar.setArrangement({"search", "conversion", "separator", "separator", "bogus", "print",
                                "search", "flexibleSpace", "conversion"});
    }
    // "bogus" is dropped, and so are the second "search" and the second "conversion", while the
    // first copy of each keeps its place. Both separators stay.
    const QStringList expected{"search",    "conversion", "separator",
                               "separator", "print",      "flexibleSpace"};
    env.resetDefaults();
    VMToolbarController toolbar(env.defaults(), center);
    QCOMPARE(toolbar.arrangement(), expected);
    // A toolbar emptied by the user stays empty.
    toolbar.setArrangement({});
    QCOMPARE(toolbar.arrangement(), QStringList());
    toolbar.resetArrangement();
    QCOMPARE(toolbar.arrangement(), VMToolbarController::defaultItemIdentifiers());
}

void TestToolbar::clicksPostOrShowTheCalculator()
{
    TestEnvironment env;
    NotificationCenter center;
    QStringList posted;
    // Records each of the five notification names, in the order they are posted.
    for (const QString &name :
         {Notifications::NewRecipe, Notifications::DeleteRecipe, Notifications::PrintRecipe,
          Notifications::ShoppingList, Notifications::DisplayShare})
        center.addObserver(this, name,
                           [&posted, name](const Notification &) { posted.append(name); });
    int calculatorShown = 0;
    VMToolbarController toolbar(env.defaults(), center);
    toolbar.setShowCalculator([&calculatorShown] { ++calculatorShown; });
    // Of the seven clicks, the first five must each post their notification in click order.
    // "conversion" must show the calculator exactly once, and "search" must do neither.
    for (const char *item :
         {"newRecipe", "deleteRecipe", "print", "shoppingCart", "share", "conversion", "search"})
        toolbar.click(QString::fromLatin1(item));
    QCOMPARE(posted, (QStringList{Notifications::NewRecipe, Notifications::DeleteRecipe,
                                  Notifications::PrintRecipe, Notifications::ShoppingList,
                                  Notifications::DisplayShare}));
    QCOMPARE(calculatorShown, 1);
    center.removeObserver(this);
}

QTEST_GUILESS_MAIN(TestToolbar)
#include "tst_toolbar.moc"
