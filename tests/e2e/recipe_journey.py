#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A recipe's way through Marjolen, through the accessibility tree: written
in the editor (three ingredients, two steps), saved, found by the search,
opened in its own window and scaled by two, added to the shopping list
(two of its lines merge), shown in metric after the preferences change the
measurement system, and printed to a PDF file through the print dialog,
whose text pdftotext reads back."""
import os
import subprocess
import sys
import time

import pyatspi

from desktop import (DOWN, RETURN, TAB, WORK, application, choose, cli, click, close_window,
                     find, key, rows, start, wait_for)

INGREDIENTS = [("2", "cup", "kidney beans"), ("1", "cup", "kidney beans"),
               ("3", "tablespoon", "olive oil")]


def type_text(text):
    pyatspi.Registry.generateKeyboardEvent(0, text, pyatspi.KEY_STRING)


def window(app, name):
    return wait_for(f"the window {name}",
                    lambda: next((w for w in app if w.name == name
                                  and w.getState().contains(pyatspi.STATE_SHOWING)), None))


def cells(table):
    table = table.queryTable()
    return [[table.getAccessibleAt(row, column).name for column in range(table.nColumns)]
            for row in range(table.nRows)]


def page_text(page):
    text = page.queryText()
    return text.getText(0, text.characterCount)


process = start()
try:
    app = wait_for("the application appears on the accessibility bus", application, timeout=90)
    table = wait_for("the recipe list", lambda: find(app, "table", "Recipes"))
    wait_for("the five default recipes are listed", lambda: rows(table) == 5)

    # The editor: name, three ingredients typed into the table, two steps.
    choose(app, "File", "New Recipe")
    editor = window(app, "Recipe editor")
    wait_for("the name field", lambda: find(editor, "text", "Name")).queryEditableText() \
        .setTextContents("Harbour Stew")
    click(find(editor, "page tab", "Ingredients"))
    for amount, unit, name in INGREDIENTS:
        find(editor, "push button", "Add ingredient").queryAction().doAction(0)
        time.sleep(0.5)  # the new row's first cell opens for typing
        type_text(amount)
        key(TAB)
        type_text(unit)
        key(TAB)
        type_text(name)
        key(RETURN)
    ingredients = find(editor, "table", "Ingredients")
    wait_for("the three ingredients in the editor's table",
             lambda: [row[2] for row in cells(ingredients)] == [i[2] for i in INGREDIENTS])
    click(find(editor, "page tab", "Directions"))
    wait_for("the first step", lambda: find(editor, "text", "Step 1")).queryEditableText() \
        .setTextContents("Warm the oil and the beans.")
    find(editor, "push button", "Add step after step 1").queryAction().doAction(0)
    wait_for("the second step", lambda: find(editor, "text", "Step 2")).queryEditableText() \
        .setTextContents("Simmer for ten minutes.")
    find(editor, "push button", "Save").queryAction().doAction(0)
    wait_for("the editor closes", lambda: not editor.getState().contains(pyatspi.STATE_SHOWING))
    wait_for("the new recipe joins the list", lambda: rows(table) == 6)

    # Found by the search, opened in its own window.
    search = wait_for("the search field", lambda: find(app, "text", "Search"))
    search.queryEditableText().setTextContents("harbour")
    wait_for("the search finds the new recipe", lambda: rows(table) == 1)
    click(table.queryTable().getAccessibleAt(0, 1))
    choose(app, "Recipe", "Display Recipe")
    recipe = window(app, "Harbour Stew")
    page = wait_for("the recipe page", lambda: find(recipe, "label", "Recipe"))
    wait_for("the page shows the steps", lambda: "Simmer for ten minutes." in page_text(page))

    # Scaled by two from the window's scale choice, as the keyboard does it:
    # the amounts double on the page.
    click(find(recipe, "combo box", "× 1"))
    for symbol in (DOWN, DOWN, RETURN):
        time.sleep(0.3)
        key(symbol)
    wait_for("the page shows the amounts doubled",
             lambda: "4\ufdd0cups\ufdd0kidney beans" in page_text(page)
             and "6\ufdd0tablespoons\ufdd0olive oil" in page_text(page))

    # The shopping list merges the two lines of beans.
    find(app, "push button", "Add To Shopping List").queryAction().doAction(0)
    shopping = window(app, "Shopping List")
    listed = wait_for("the shopping list", lambda: find(shopping, "table", "Shopping list"))
    wait_for("the shopping list's rows", lambda: rows(listed) > 0)
    wait_for("the two lines of beans merge, the amounts scaled",
             lambda: cells(listed) == [["6", "cups", "kidney beans"],
                                       ["6", "tablespoons", "olive oil"]])

    # The preferences turn the measurement system to metric: the recipe's
    # page and the shopping list follow.
    choose(app, "Edit", "Preferences…")
    preferences = window(app, "Marjolen : General")
    click(wait_for("the measurement system", lambda: find(preferences, "combo box", "Imperial")))
    for symbol in (DOWN, RETURN):
        time.sleep(0.3)
        key(symbol)
    wait_for("the page shows the amounts in metric",
             lambda: "946\ufdd0millilitres\ufdd0kidney beans" in page_text(page)
             and "89\ufdd0millilitres\ufdd0olive oil" in page_text(page))
    wait_for("the shopping list shows its sums in metric",
             lambda: cells(listed) == [["1.4", "litres", "kidney beans"],
                                       ["89", "millilitres", "olive oil"]])

    # Printed to a PDF file: the print preview, then the print dialog's file
    # output. The clicks open modal dialogs, so they are clicks, not actions
    # (an action's answer would wait for the dialog to close).
    close_window("Shopping List")  # it stands over the recipe's window
    wait_for("the shopping list closes",
             lambda: not shopping.getState().contains(pyatspi.STATE_SHOWING))
    click(find(recipe, "push button", "Print"))
    preview = window(app, "Print Harbour Stew")
    click(wait_for("the preview's print button", lambda: find(preview, "push button", "Print")))
    dialog = window(app, "Print")
    pdf = os.path.join(WORK, "harbour-stew.pdf")
    wait_for("the output file field", lambda: find(dialog, "text", "Output file:")) \
        .queryEditableText().setTextContents(pdf)
    buttons = next(child for child in dialog if child.getRoleName() == "panel")
    click(find(buttons, "push button", "Print"))
    wait_for("the PDF is written", lambda: os.path.getsize(pdf) > 0 and not dialog.getState()
             .contains(pyatspi.STATE_SHOWING))
    printed = " ".join(subprocess.run(["pdftotext", pdf, "-"], check=True, capture_output=True,
                                      text=True).stdout.split())
    for expected in ("Harbour Stew", "946 millilitres kidney beans", "89 millilitres olive oil",
                     "Warm the oil and the beans.", "Simmer for ten minutes."):
        if expected not in printed:
            sys.exit(f"FAIL: the printed recipe shows {expected!r}: {printed}")

    close_window("Marjolen")
    if process.wait(timeout=30) != 0:
        sys.exit("FAIL: closing the main window ends the application cleanly")
    if not any(line.endswith("\tHarbour Stew") for line in cli("list")):
        sys.exit("FAIL: the library keeps the new recipe")
    print("PASS: a recipe's way")
finally:
    if process.poll() is None:
        process.kill()
