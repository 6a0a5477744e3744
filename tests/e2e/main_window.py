#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A person's first minutes with Marjolen, through the accessibility tree:
the default recipes are listed, the search field and a cuisine narrow the
list, a new playlist takes a recipe through the Recipe menu, deleting a
recipe asks first and then removes it, and quitting by SIGTERM keeps the
library as it was left (checked with the tool). A second start finds it so,
builds a smart playlist in the rule editor, fills the shopping list from the
toolbar and is closed by its window's close, as a window manager asks; the
tool finds both kept."""
import signal
import sys

import pyatspi

from desktop import (DELETE, RETURN, application, choose, cli, click, close_window, find, key,
                     rows, start, wait_for)

process = start()
try:
    # A loaded machine (a build beside the tests) may take its time.
    app = wait_for("the application appears on the accessibility bus", application, timeout=90)
    table = wait_for("the recipe list", lambda: find(app, "table", "Recipes"))
    wait_for("the five default recipes are listed", lambda: rows(table) == 5)

    search = wait_for("the search field", lambda: find(app, "text", "Search"))
    search.queryEditableText().setTextContents("pancake")
    wait_for("the search narrows the list to one recipe", lambda: rows(table) == 1)
    search.queryEditableText().setTextContents("")
    wait_for("an empty search shows every recipe", lambda: rows(table) == 5)

    cuisines = wait_for("the cuisine column", lambda: find(app, "list", "Cuisines"))
    click(wait_for("the Indian cuisine", lambda: find(cuisines, "list item", "Indian")))
    wait_for("choosing a cuisine narrows the list", lambda: rows(table) == 1)
    click(find(cuisines, "list item", "All Cuisines"))
    wait_for("All Cuisines shows every recipe", lambda: rows(table) == 5)

    # A new playlist, named in place, takes the first recipe from the menu.
    sources = find(app, "tree", "Source list")
    choose(app, "Playlist", "New Playlist")
    wait_for("the new playlist in the source list",
             lambda: find(sources, "table cell", "Untitled Group"))
    key(RETURN)
    wait_for("an empty playlist shows no recipes", lambda: rows(table) == 0)
    library = find(sources, "table cell", "Recipe Catalogue")
    click(library)
    wait_for("the library shows every recipe again", lambda: rows(table) == 5)
    click(table.queryTable().getAccessibleAt(0, 1))
    choose(app, "Recipe", "Add to Playlist", "Untitled Group")
    click(find(sources, "table cell", "Untitled Group"))
    wait_for("the playlist lists the recipe added to it", lambda: rows(table) == 1)
    click(library)
    wait_for("the library shows every recipe", lambda: rows(table) == 5)

    # Delete asks; the question's button moves the recipe to the trash.
    click(table.queryTable().getAccessibleAt(0, 1))
    key(DELETE)
    trash = wait_for("the delete question", lambda: find(app, "push button", "Move to Trash"))
    if rows(table) != 5:
        sys.exit("FAIL: nothing is deleted before the question is answered")
    trash.queryAction().doAction(0)
    wait_for("the deleted recipe leaves the list", lambda: rows(table) == 4)

    process.send_signal(signal.SIGTERM)
    if process.wait(timeout=30) != 0:
        sys.exit("FAIL: SIGTERM quits cleanly")
    listed = cli("list")
    if len(listed) != 4:
        sys.exit(f"FAIL: the library keeps its four recipes after quitting: {listed}")

    # The second start: the library as it was left.
    process = start()
    wait_for("the application comes back",
             lambda: process.poll() is None and application(), timeout=90)
    app = application()
    table = wait_for("the recipe list", lambda: find(app, "table", "Recipes"))
    wait_for("the four recipes left are listed", lambda: rows(table) == 4)

    # A smart playlist on the name, built in the rule editor.
    choose(app, "Playlist", "New Smart Playlist...")
    value = wait_for("the rule's value field", lambda: find(app, "text", "Value"))
    value.queryEditableText().setTextContents("Soup")
    find(app, "push button", "Save").queryAction().doAction(0)
    wait_for("the smart playlist lists the recipes its rule names", lambda: rows(table) == 1)
    sources = find(app, "tree", "Source list")
    click(find(sources, "table cell", "Recipe Catalogue"))
    wait_for("the library shows every recipe", lambda: rows(table) == 4)

    # The toolbar's Add To Shopping List takes the selected recipe.
    edit = find(app, "push button", "Edit Recipe")
    if edit is None or not edit.getState().contains(pyatspi.STATE_ENABLED):
        sys.exit("FAIL: the toolbar's Edit Recipe is there and on while recipes are listed")
    click(table.queryTable().getAccessibleAt(0, 1))
    click(find(app, "push button", "Add To Shopping List"))

    close_window("Marjolen")
    if process.wait(timeout=30) != 0:
        sys.exit("FAIL: closing the window ends the application cleanly")
    smart = [line for line in cli("playlists") if line.startswith("Untitled Smart Group\t")]
    if smart != ["Untitled Smart Group\tsmart\t1"]:
        sys.exit(f"FAIL: the new smart playlist is kept with its one recipe: {smart}")
    if not cli("shopping", "list"):
        sys.exit("FAIL: the shopping list keeps the recipe's ingredients")
    print("PASS: main window")
finally:
    if process.poll() is None:
        process.kill()
