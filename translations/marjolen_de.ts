<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>CliCommand</name>
    <message>
        <source>no online catalogue is configured (set the ServiceURL setting or give --service-url URL)</source>
        <translation>kein Online-Katalog eingerichtet (setzen Sie die Einstellung ServiceURL oder geben Sie --service-url URL an)</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a catalogue ID</source>
        <translation>„%1“ ist keine Katalog-ID</translation>
    </message>
    <message>
        <source>catalogue list takes only --refresh</source>
        <translation>catalogue list nimmt nur --refresh an</translation>
    </message>
    <message>
        <source>catalogue show needs one catalogue ID</source>
        <translation>catalogue show braucht eine Katalog-ID</translation>
    </message>
    <message>
        <source>the catalogue recipe %1 could not be shown</source>
        <translation>das Katalogrezept %1 konnte nicht angezeigt werden</translation>
    </message>
    <message>
        <source>catalogue import needs at least one catalogue ID</source>
        <translation>catalogue import braucht mindestens eine Katalog-ID</translation>
    </message>
    <message>
        <source>catalogue clear-cache takes no arguments</source>
        <translation>catalogue clear-cache nimmt keine Argumente an</translation>
    </message>
    <message>
        <source>The catalogue cache was emptied.</source>
        <translation>Der Zwischenspeicher des Katalogs wurde geleert.</translation>
    </message>
    <message>
        <source>catalogue needs list, show, import or clear-cache</source>
        <translation>catalogue braucht list, show, import oder clear-cache</translation>
    </message>
    <message>
        <source>share needs at least one recipe ID</source>
        <translation>share braucht mindestens eine Rezept-ID</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a recipe ID</source>
        <translation>„%1“ ist keine Rezept-ID</translation>
    </message>
    <message>
        <source>no recipe with ID %1</source>
        <translation>kein Rezept mit der ID %1</translation>
    </message>
    <message>
        <source>share asks before it sends; add --yes to send without asking</source>
        <translation>share fragt vor dem Senden nach; mit --yes wird ohne Nachfrage gesendet</translation>
    </message>
    <message>
        <source>Nothing was sent.</source>
        <translation>Es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>Browse the online catalogue (&quot;new&quot; marks recipes added since the last look), show or import its recipes, or empty its cache.</source>
        <translation>Den Online-Katalog durchsehen („new“ kennzeichnet seit dem letzten Blick hinzugekommene Rezepte), seine Rezepte anzeigen oder importieren oder seinen Zwischenspeicher leeren.</translation>
    </message>
    <message>
        <source>Send recipes to the online catalogue for review (asks first unless --yes).</source>
        <translation>Rezepte zur Prüfung an den Online-Katalog senden (fragt vorher nach, außer mit --yes).</translation>
    </message>
    <message>
        <source>%1: %2 needs a value</source>
        <translation>%1: %2 braucht einen Wert</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not a recipe ID</source>
        <translation>%1: „%2“ ist keine Rezept-ID</translation>
    </message>
    <message>
        <source>%1 needs a recipe ID</source>
        <translation>%1 braucht eine Rezept-ID</translation>
    </message>
    <message>
        <source>%1 needs %2</source>
        <translation>%1 braucht %2</translation>
    </message>
    <message>
        <source>export: --format needs text, html, recipeml, package or jsonld</source>
        <translation>export: --format braucht text, html, recipeml, package oder jsonld</translation>
    </message>
    <message>
        <source>cannot make the folder %1</source>
        <translation>der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>%1 exists; a package is never replaced</source>
        <translation>%1 existiert bereits; ein Paket wird nie ersetzt</translation>
    </message>
    <message>
        <source>could not export recipe %1 to %2</source>
        <translation>Rezept %1 konnte nicht nach %2 exportiert werden</translation>
    </message>
    <message>
        <source>print takes one recipe ID</source>
        <translation>print nimmt eine Rezept-ID an</translation>
    </message>
    <message>
        <source>could not write %1</source>
        <translation>%1 konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Printed recipe %1 to %2</source>
        <translation>Rezept %1 wurde in %2 gedruckt</translation>
    </message>
    <message>
        <source>Write recipes into a folder, named by the recipes.</source>
        <translation>Rezepte in einen Ordner schreiben, benannt nach den Rezepten.</translation>
    </message>
    <message>
        <source>Print a recipe into a PDF file.</source>
        <translation>Ein Rezept in eine PDF-Datei drucken.</translation>
    </message>
    <message>
        <source>paths takes no arguments</source>
        <translation>paths nimmt keine Argumente an</translation>
    </message>
    <message>
        <source>data directory: %1</source>
        <translation>Datenordner: %1</translation>
    </message>
    <message>
        <source>defaults file: %1</source>
        <translation>Einstellungsdatei: %1</translation>
    </message>
    <message>
        <source>recipes folder: %1</source>
        <translation>Rezeptordner: %1</translation>
    </message>
    <message>
        <source>defaults takes at most one key</source>
        <translation>defaults nimmt höchstens einen Schlüssel an</translation>
    </message>
    <message>
        <source>Print the data directory, defaults file and recipes folder.</source>
        <translation>Datenordner, Einstellungsdatei und Rezeptordner ausgeben.</translation>
    </message>
    <message>
        <source>Print the effective value of one setting, or of all settings, as JSON.</source>
        <translation>Den wirksamen Wert einer Einstellung oder aller Einstellungen als JSON ausgeben.</translation>
    </message>
    <message>
        <source>import needs at least one file</source>
        <translation>import braucht mindestens eine Datei</translation>
    </message>
    <message>
        <source>skipped &apos;%1&apos;: not a file type Marjolen imports (%2)</source>
        <translation>„%1“ übersprungen: kein Dateityp, den Marjolen importiert (%2)</translation>
    </message>
    <message>
        <source>No recipes imported.</source>
        <translation>Keine Rezepte importiert.</translation>
    </message>
    <message>
        <source>import-text reads the text from standard input and takes no arguments</source>
        <translation>import-text liest den Text von der Standardeingabe und nimmt keine Argumente an</translation>
    </message>
    <message>
        <source>import-text: cannot read standard input</source>
        <translation>import-text: die Standardeingabe kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the text on standard input is too large (more than %1)</source>
        <translation>der Text auf der Standardeingabe ist zu groß (mehr als %1)</translation>
    </message>
    <message>
        <source>no recipe found in the text</source>
        <translation>kein Rezept im Text gefunden</translation>
    </message>
    <message>
        <source>Import recipe files (RecipeML, MealMaster, MasterCook, Yum, MacGourmet, text, RTF, schema.org recipes in JSON or saved web pages).</source>
        <translation>Rezeptdateien importieren (RecipeML, MealMaster, MasterCook, Yum, MacGourmet, Text, RTF, schema.org-Rezepte in JSON oder gespeicherten Webseiten).</translation>
    </message>
    <message>
        <source>Import a recipe from text on standard input.</source>
        <translation>Ein Rezept aus Text von der Standardeingabe importieren.</translation>
    </message>
    <message>
        <source>%1 takes no arguments</source>
        <translation>%1 nimmt keine Argumente an</translation>
    </message>
    <message>
        <source>List the cuisines: name, tab, number of recipes.</source>
        <translation>Die Küchen auflisten: Name, Tabulator, Anzahl der Rezepte.</translation>
    </message>
    <message>
        <source>List the courses: name, tab, number of recipes.</source>
        <translation>Die Gänge auflisten: Name, Tabulator, Anzahl der Rezepte.</translation>
    </message>
    <message>
        <source>list: --sort needs a column (%1)</source>
        <translation>list: --sort braucht eine Spalte (%1)</translation>
    </message>
    <message>
        <source>list: unknown column &apos;%1&apos; (%2)</source>
        <translation>list: unbekannte Spalte „%1“ (%2)</translation>
    </message>
    <message>
        <source>list: unknown argument &apos;%1&apos;</source>
        <translation>list: unbekanntes Argument „%1“</translation>
    </message>
    <message>
        <source>show: --format needs %1</source>
        <translation>show: --format braucht %1</translation>
    </message>
    <message>
        <source>show: unknown format &apos;%1&apos; (%2)</source>
        <translation>show: unbekanntes Format „%1“ (%2)</translation>
    </message>
    <message>
        <source>show: --system needs metric or imperial</source>
        <translation>show: --system braucht metric oder imperial</translation>
    </message>
    <message>
        <source>show: unexpected argument &apos;%1&apos;</source>
        <translation>show: unerwartetes Argument „%1“</translation>
    </message>
    <message>
        <source>show needs a recipe ID</source>
        <translation>show braucht eine Rezept-ID</translation>
    </message>
    <message>
        <source>show: --abbreviate needs --system</source>
        <translation>show: --abbreviate braucht --system</translation>
    </message>
    <message>
        <source>delete needs at least one recipe ID</source>
        <translation>delete braucht mindestens eine Rezept-ID</translation>
    </message>
    <message>
        <source>delete: &apos;%1&apos; is not a recipe ID</source>
        <translation>delete: „%1“ ist keine Rezept-ID</translation>
    </message>
    <message>
        <source>no recipe with ID %1; nothing was deleted</source>
        <translation>kein Rezept mit der ID %1; es wurde nichts gelöscht</translation>
    </message>
    <message>
        <source>recipe %1 was removed from the library, but its package &apos;%2&apos; could not be moved to the trash: %3</source>
        <translation>Rezept %1 wurde aus der Bibliothek entfernt, aber sein Paket „%2“ konnte nicht in den Papierkorb verschoben werden: %3</translation>
    </message>
    <message>
        <source>Moved to the trash: %1</source>
        <translation>In den Papierkorb verschoben: %1</translation>
    </message>
    <message>
        <source>rebuild-index takes no arguments</source>
        <translation>rebuild-index nimmt keine Argumente an</translation>
    </message>
    <message>
        <source>Indexed %1 recipes in %2</source>
        <translation>%1 Rezepte in %2 verzeichnet</translation>
    </message>
    <message>
        <source>List the recipes: ID, tab, name.</source>
        <translation>Die Rezepte auflisten: ID, Tabulator, Name.</translation>
    </message>
    <message>
        <source>Print one recipe (readable text unless another format is asked for).</source>
        <translation>Ein Rezept ausgeben (als lesbaren Text, wenn kein anderes Format verlangt wird).</translation>
    </message>
    <message>
        <source>Move recipes to the trash.</source>
        <translation>Rezepte in den Papierkorb verschieben.</translation>
    </message>
    <message>
        <source>Rebuild Recipes.plist from the recipes folder.</source>
        <translation>Recipes.plist aus dem Rezeptordner neu aufbauen.</translation>
    </message>
    <message>
        <source>Usage: marjolen-cli [--data-dir DIR] [--service-url URL] COMMAND [ARGUMENTS]

Works on the Marjolen library in the data directory (or DIR, or $MARJOLEN_DATA_DIR).

Options:
  --data-dir DIR   use DIR as the data directory
  --service-url URL  use the online catalogue service at URL (not stored)
  --help           show this help
  --version        show the version

Commands:
</source>
        <translation>Aufruf: marjolen-cli [--data-dir DIR] [--service-url URL] BEFEHL [ARGUMENTE]

Arbeitet mit der Marjolen-Bibliothek im Datenordner (oder in DIR oder $MARJOLEN_DATA_DIR).

Optionen:
  --data-dir DIR   DIR als Datenordner verwenden
  --service-url URL  den Online-Katalog unter URL verwenden (wird nicht gespeichert)
  --help           diese Hilfe anzeigen
  --version        die Version anzeigen

Befehle:
</translation>
    </message>
    <message>
        <source>--data-dir needs a directory</source>
        <translation>--data-dir braucht einen Ordner</translation>
    </message>
    <message>
        <source>--service-url needs an address</source>
        <translation>--service-url braucht eine Adresse</translation>
    </message>
    <message>
        <source>--service-url: %1</source>
        <translation>--service-url: %1</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos; (see --help)</source>
        <translation>unbekannte Option „%1“ (siehe --help)</translation>
    </message>
    <message>
        <source>no command given (see --help)</source>
        <translation>kein Befehl angegeben (siehe --help)</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos; (see --help)</source>
        <translation>unbekannter Befehl „%1“ (siehe --help)</translation>
    </message>
    <message>
        <source>no playlist named &apos;%1&apos;</source>
        <translation>keine Sammlung namens „%1“</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is a smart playlist: its recipes come from its rules</source>
        <translation>„%1“ ist eine intelligente Sammlung: ihre Rezepte ergeben sich aus ihren Regeln</translation>
    </message>
    <message>
        <source>the playlists could not be written to %1</source>
        <translation>die Sammlungen konnten nicht nach %1 geschrieben werden</translation>
    </message>
    <message>
        <source>playlists takes no arguments</source>
        <translation>playlists nimmt keine Argumente an</translation>
    </message>
    <message>
        <source>playlist show needs one playlist name</source>
        <translation>playlist show braucht einen Sammlungsnamen</translation>
    </message>
    <message>
        <source>a playlist named &apos;%1&apos; already exists</source>
        <translation>eine Sammlung namens „%1“ gibt es bereits</translation>
    </message>
    <message>
        <source>playlist new needs one playlist name</source>
        <translation>playlist new braucht einen Sammlungsnamen</translation>
    </message>
    <message>
        <source>Created the playlist &apos;%1&apos;</source>
        <translation>Sammlung „%1“ angelegt</translation>
    </message>
    <message>
        <source>%1 needs a playlist name and recipe IDs</source>
        <translation>%1 braucht einen Sammlungsnamen und Rezept-IDs</translation>
    </message>
    <message>
        <source>no recipe with ID %1; nothing was added</source>
        <translation>kein Rezept mit der ID %1; es wurde nichts hinzugefügt</translation>
    </message>
    <message>
        <source>Added to &apos;%1&apos;: 1 recipe</source>
        <translation>Zu „%1“ hinzugefügt: 1 Rezept</translation>
    </message>
    <message numerus="yes">
        <source>Added to &apos;%1&apos;: %n recipes</source>
        <translation>
            <numerusform>Zu „%1“ hinzugefügt: %n Rezept</numerusform>
            <numerusform>Zu „%1“ hinzugefügt: %n Rezepte</numerusform>
        </translation>
    </message>
    <message>
        <source>Removed from &apos;%1&apos;: 1 recipe</source>
        <translation>Aus „%1“ entfernt: 1 Rezept</translation>
    </message>
    <message numerus="yes">
        <source>Removed from &apos;%1&apos;: %n recipes</source>
        <translation>
            <numerusform>Aus „%1“ entfernt: %n Rezept</numerusform>
            <numerusform>Aus „%1“ entfernt: %n Rezepte</numerusform>
        </translation>
    </message>
    <message>
        <source>playlist rename needs the old and the new name</source>
        <translation>playlist rename braucht den alten und den neuen Namen</translation>
    </message>
    <message>
        <source>Renamed &apos;%1&apos; to &apos;%2&apos;</source>
        <translation>„%1“ in „%2“ umbenannt</translation>
    </message>
    <message>
        <source>playlist delete needs at least one playlist name</source>
        <translation>playlist delete braucht mindestens einen Sammlungsnamen</translation>
    </message>
    <message>
        <source>no playlist named &apos;%1&apos;; nothing was deleted</source>
        <translation>keine Sammlung namens „%1“; es wurde nichts gelöscht</translation>
    </message>
    <message>
        <source>Deleted the playlist &apos;%1&apos;</source>
        <translation>Sammlung „%1“ gelöscht</translation>
    </message>
    <message>
        <source>playlist needs show, new, add, remove, rename or delete</source>
        <translation>playlist braucht show, new, add, remove, rename oder delete</translation>
    </message>
    <message>
        <source>smart new: --rule needs a field, a comparison and a value</source>
        <translation>smart new: --rule braucht ein Feld, einen Vergleich und einen Wert</translation>
    </message>
    <message>
        <source>smart new: unknown field &apos;%1&apos; (%2)</source>
        <translation>smart new: unbekanntes Feld „%1“ (%2)</translation>
    </message>
    <message>
        <source>smart new: &apos;%1&apos; cannot be compared with &apos;%2&apos; (%3)</source>
        <translation>smart new: „%1“ kann nicht mit „%2“ verglichen werden (%3)</translation>
    </message>
    <message>
        <source>smart new: &apos;%1&apos; is not a value for %2 (%3)</source>
        <translation>smart new: „%1“ ist kein Wert für %2 (%3)</translation>
    </message>
    <message>
        <source>a whole number</source>
        <translation>eine ganze Zahl</translation>
    </message>
    <message>
        <source>Yes or No</source>
        <translation>Yes oder No</translation>
    </message>
    <message>
        <source>smart new: &apos;%1&apos; is not a time unit (%2)</source>
        <translation>smart new: „%1“ ist keine Zeiteinheit (%2)</translation>
    </message>
    <message>
        <source>smart new needs a playlist name</source>
        <translation>smart new braucht einen Sammlungsnamen</translation>
    </message>
    <message>
        <source>smart new: unexpected argument &apos;%1&apos;</source>
        <translation>smart new: unerwartetes Argument „%1“</translation>
    </message>
    <message>
        <source>Created the smart playlist &apos;%1&apos; with 1 rule</source>
        <translation>Intelligente Sammlung „%1“ mit 1 Regel angelegt</translation>
    </message>
    <message numerus="yes">
        <source>Created the smart playlist &apos;%1&apos; with %n rules</source>
        <translation>
            <numerusform>Intelligente Sammlung „%1“ mit %n Regel angelegt</numerusform>
            <numerusform>Intelligente Sammlung „%1“ mit %n Regeln angelegt</numerusform>
        </translation>
    </message>
    <message>
        <source>smart show needs one playlist name</source>
        <translation>smart show braucht einen Sammlungsnamen</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a smart playlist</source>
        <translation>„%1“ ist keine intelligente Sammlung</translation>
    </message>
    <message>
        <source>smart needs new or show</source>
        <translation>smart braucht new oder show</translation>
    </message>
    <message>
        <source>search needs the terms to look for</source>
        <translation>search braucht die Suchbegriffe</translation>
    </message>
    <message>
        <source>browse: %1 needs a value</source>
        <translation>browse: %1 braucht einen Wert</translation>
    </message>
    <message>
        <source>browse: unknown option &apos;%1&apos;</source>
        <translation>browse: unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>List the playlists: name, kind, recipe count.</source>
        <translation>Die Sammlungen auflisten: Name, Art, Anzahl der Rezepte.</translation>
    </message>
    <message>
        <source>Show or change a playlist.</source>
        <translation>Eine Sammlung anzeigen oder ändern.</translation>
    </message>
    <message>
        <source>Make a smart playlist, or show its rules.</source>
        <translation>Eine intelligente Sammlung anlegen oder ihre Regeln anzeigen.</translation>
    </message>
    <message>
        <source>The recipes the search finds: ID, tab, name.</source>
        <translation>Die Rezepte, die die Suche findet: ID, Tabulator, Name.</translation>
    </message>
    <message>
        <source>Narrow the library as the browse columns do (JSON).</source>
        <translation>Die Bibliothek wie mit den Stöberspalten eingrenzen (JSON).</translation>
    </message>
    <message>
        <source>scale needs a recipe ID and a factor</source>
        <translation>scale braucht eine Rezept-ID und einen Faktor</translation>
    </message>
    <message>
        <source>scale: &apos;%1&apos; is not a recipe ID</source>
        <translation>scale: „%1“ ist keine Rezept-ID</translation>
    </message>
    <message>
        <source>scale: the factor must be one of 0.5, 1, 1.5, 2, 3 or 4</source>
        <translation>scale: der Faktor muss 0.5, 1, 1.5, 2, 3 oder 4 sein</translation>
    </message>
    <message>
        <source>Recipe %1 (%2) is scaled by %3</source>
        <translation>Rezept %1 (%2) ist mit %3 skaliert</translation>
    </message>
    <message>
        <source>%1: unexpected argument &apos;%2&apos;</source>
        <translation>%1: unerwartetes Argument „%2“</translation>
    </message>
    <message>
        <source>shopping export: --format needs text, handyshopper or splashshopper</source>
        <translation>shopping export: --format braucht text, handyshopper oder splashshopper</translation>
    </message>
    <message>
        <source>the shopping list is empty; nothing was written</source>
        <translation>die Einkaufsliste ist leer; es wurde nichts geschrieben</translation>
    </message>
    <message>
        <source>Exported %1 shopping-list lines to %2</source>
        <translation>%1 Zeilen der Einkaufsliste nach %2 exportiert</translation>
    </message>
    <message>
        <source>Printed the shopping list to %1</source>
        <translation>Einkaufsliste in %1 gedruckt</translation>
    </message>
    <message>
        <source>shopping needs add ID..., list, remove ROW..., clear, export --format FORMAT --to FILE or print --pdf FILE</source>
        <translation>shopping braucht add ID..., list, remove ROW..., clear, export --format FORMAT --to FILE oder print --pdf FILE</translation>
    </message>
    <message>
        <source>shopping %1 takes no arguments</source>
        <translation>shopping %1 nimmt keine Argumente an</translation>
    </message>
    <message>
        <source>shopping %1 needs at least one %2</source>
        <translation>shopping %1 braucht mindestens eine %2</translation>
    </message>
    <message>
        <source>recipe ID</source>
        <translation>Rezept-ID</translation>
    </message>
    <message>
        <source>row</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <source>shopping %1: &apos;%2&apos; is not a %3</source>
        <translation>shopping %1: „%2“ ist keine %3</translation>
    </message>
    <message>
        <source>row number (from 1)</source>
        <translation>Zeilennummer (ab 1)</translation>
    </message>
    <message>
        <source>Added %1 ingredients to shopping list</source>
        <translation>%1 Zutaten zur Einkaufsliste hinzugefügt</translation>
    </message>
    <message>
        <source>the shopping list has no row %1</source>
        <translation>die Einkaufsliste hat keine Zeile %1</translation>
    </message>
    <message>
        <source>Scale a recipe by 0.5, 1, 1.5, 2, 3 or 4.</source>
        <translation>Ein Rezept mit 0.5, 1, 1.5, 2, 3 oder 4 skalieren.</translation>
    </message>
    <message>
        <source>The shopping list (rows count from 1).</source>
        <translation>Die Einkaufsliste (Zeilen zählen ab 1).</translation>
    </message>
    <message>
        <source>units: unknown argument &apos;%1&apos;</source>
        <translation>units: unbekanntes Argument „%1“</translation>
    </message>
    <message>
        <source>convert needs VALUE FROM TO (see --help)</source>
        <translation>convert braucht WERT VON NACH (siehe --help)</translation>
    </message>
    <message>
        <source>convert: &apos;%1&apos; is not a number</source>
        <translation>convert: „%1“ ist keine Zahl</translation>
    </message>
    <message>
        <source>convert: unknown unit &apos;%1&apos; (one of: %2)</source>
        <translation>convert: unbekannte Einheit „%1“ (eine von: %2)</translation>
    </message>
    <message>
        <source>convert: %1 and %2 measure different things (volume and weight)</source>
        <translation>convert: %1 und %2 messen Verschiedenes (Volumen und Gewicht)</translation>
    </message>
    <message>
        <source>List the unit table: names, plurals, systems, abbreviations, synonyms.</source>
        <translation>Die Einheitentabelle auflisten: Namen, Mehrzahl, Systeme, Abkürzungen, Synonyme.</translation>
    </message>
    <message>
        <source>Convert with the calculator&apos;s units (&quot;Cups&quot;, &quot;Millilitres&quot;, &quot;Pints (British)&quot;...).</source>
        <translation>Mit den Einheiten des Umrechners umrechnen („Cups“, „Millilitres“, „Pints (British)“ …).</translation>
    </message>
</context>
<context>
    <name>Controller</name>
    <message>
        <source>Qt Version error</source>
        <translation>Falsche Qt-Version</translation>
    </message>
    <message>
        <source>Marjolen requires Qt version %1 or later to run.</source>
        <translation>Marjolen braucht Qt %1 oder neuer.</translation>
    </message>
    <message>
        <source>Get %1 or later</source>
        <translation>%1 oder neuer holen</translation>
    </message>
</context>
<context>
    <name>ConversionWindow</name>
    <message>
        <source>Conversion Calculator</source>
        <translation>Umrechner</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>From unit</source>
        <translation>Ausgangseinheit</translation>
    </message>
    <message>
        <source>To unit</source>
        <translation>Zieleinheit</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>&amp;Amount:</source>
        <translation>&amp;Menge:</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Von:</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Nach:</translation>
    </message>
    <message>
        <source>Result:</source>
        <translation>Ergebnis:</translation>
    </message>
</context>
<context>
    <name>CookingViewWindow</name>
    <message>
        <source>Read Aloud</source>
        <translation>Vorlesen</translation>
    </message>
    <message>
        <source>Read directions aloud</source>
        <translation>Zubereitung vorlesen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Close cooking view</source>
        <translation>Kochansicht schließen</translation>
    </message>
    <message>
        <source>Cooking View</source>
        <translation>Kochansicht</translation>
    </message>
    <message>
        <source>Recipe</source>
        <translation>Rezept</translation>
    </message>
    <message>
        <source>Back to the library (Escape)</source>
        <translation>Zurück zur Bibliothek (Escape)</translation>
    </message>
    <message>
        <source>Cooking view backdrop</source>
        <translation>Hintergrund der Kochansicht</translation>
    </message>
    <message>
        <source>Showing a recipe while cooking</source>
        <translation>Zeigt ein Rezept beim Kochen</translation>
    </message>
    <message>
        <source>Read the directions aloud, one after another</source>
        <translation>Die Arbeitsschritte nacheinander vorlesen</translation>
    </message>
</context>
<context>
    <name>CrashReportPanel</name>
    <message>
        <source>I can &amp;reproduce this problem</source>
        <translation>Ich kann dieses Problem &amp;wiederholen</translation>
    </message>
    <message>
        <source>Problem Report</source>
        <translation>Problembericht</translation>
    </message>
    <message>
        <source>Your e-mail address</source>
        <translation>Ihre E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Optional, if we may ask you about it</source>
        <translation>Freiwillig, falls wir Sie dazu fragen dürfen</translation>
    </message>
    <message>
        <source>What you were doing</source>
        <translation>Was Sie gerade getan haben</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>&amp;Send</source>
        <translation>&amp;Senden</translation>
    </message>
    <message>
        <source>&amp;E-mail:</source>
        <translation>&amp;E-Mail:</translation>
    </message>
    <message>
        <source>&amp;Description:</source>
        <translation>&amp;Beschreibung:</translation>
    </message>
    <message>
        <source>Report (sent as shown):</source>
        <translation>Bericht (wird so gesendet):</translation>
    </message>
</context>
<context>
    <name>DataDirectoryLock</name>
    <message>
        <source>The library folder &apos;%1&apos; could not be made.</source>
        <translation>Der Bibliotheksordner „%1“ konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The library in &apos;%1&apos; cannot be changed: you have no permission to write to its folder.</source>
        <translation>Die Bibliothek in „%1“ kann nicht geändert werden: Sie dürfen in ihren Ordner nicht schreiben.</translation>
    </message>
    <message>
        <source>The library in &apos;%1&apos; is in use by another Marjolen (process %2 on %3).</source>
        <translation>Die Bibliothek in „%1“ wird von einem anderen Marjolen verwendet (Prozess %2 auf %3).</translation>
    </message>
    <message>
        <source>The library in &apos;%1&apos; is in use by another Marjolen.</source>
        <translation>Die Bibliothek in „%1“ wird von einem anderen Marjolen verwendet.</translation>
    </message>
</context>
<context>
    <name>DataDirectoryOption</name>
    <message>
        <source>Use DIR as the data directory.</source>
        <translation>DIR als Datenordner verwenden.</translation>
    </message>
</context>
<context>
    <name>DefaultSmartPlaylists</name>
    <message>
        <source>Recipes with chocolate</source>
        <translation>Rezepte mit Schokolade</translation>
    </message>
    <message>
        <source>Quick recipes</source>
        <translation>Schnelle Rezepte</translation>
    </message>
    <message>
        <source>My Top Rated</source>
        <translation>Meine Bestbewerteten</translation>
    </message>
    <message>
        <source>Recently added recipes</source>
        <translation>Kürzlich hinzugefügte Rezepte</translation>
    </message>
    <message>
        <source>Downloaded recipes</source>
        <translation>Heruntergeladene Rezepte</translation>
    </message>
</context>
<context>
    <name>DisplayListPainter</name>
    <message>
        <source>Printed by Marjolen</source>
        <translation>Gedruckt mit Marjolen</translation>
    </message>
</context>
<context>
    <name>ExportDialogs</name>
    <message>
        <source>Print %1</source>
        <translation>%1 drucken</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>%1 files (*.%2)</source>
        <translation>%1-Dateien (*.%2)</translation>
    </message>
    <message>
        <source>Choose an iPod</source>
        <translation>Einen iPod auswählen</translation>
    </message>
    <message>
        <source>Export to:</source>
        <translation>Exportieren nach:</translation>
    </message>
    <message>
        <source>Shopping List</source>
        <translation>Einkaufsliste</translation>
    </message>
</context>
<context>
    <name>Files</name>
    <message>
        <source>not found</source>
        <translation>nicht gefunden</translation>
    </message>
    <message>
        <source>not a regular file</source>
        <translation>keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>too large (%1; files of up to %2 are read)</source>
        <translation>zu groß (%1; Dateien bis %2 werden gelesen)</translation>
    </message>
    <message>
        <source>could not be read</source>
        <translation>konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>could not be read (%1)</source>
        <translation>konnte nicht gelesen werden (%1)</translation>
    </message>
</context>
<context>
    <name>GeneralPreferencesPane</name>
    <message>
        <source>&amp;Abbreviate unit words (2 c rather than 2 cups)</source>
        <translation>Einheiten &amp;abkürzen (2 c statt 2 cups)</translation>
    </message>
    <message>
        <source>Imperial</source>
        <translation>Imperial</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>Metrisch</translation>
    </message>
    <message>
        <source>Measurement system</source>
        <translation>Maßsystem</translation>
    </message>
    <message>
        <source>Abbreviate unit words</source>
        <translation>Einheiten abkürzen</translation>
    </message>
    <message>
        <source>Shows it in a recipe window</source>
        <translation>zeigt es in einem Rezeptfenster</translation>
    </message>
    <message>
        <source>Opens it in the editor</source>
        <translation>öffnet es im Editor</translation>
    </message>
    <message>
        <source>Opening a recipe</source>
        <translation>Ein Rezept öffnen</translation>
    </message>
    <message>
        <source>E-mail address for sharing</source>
        <translation>E-Mail-Adresse zum Teilen</translation>
    </message>
    <message>
        <source>you@example.org</source>
        <translation>sie@example.org</translation>
    </message>
    <message>
        <source>Online catalogue address</source>
        <translation>Adresse des Online-Katalogs</translation>
    </message>
    <message>
        <source>https://catalogue.example.org/</source>
        <translation>https://catalogue.example.org/</translation>
    </message>
    <message>
        <source>Show amounts in the &amp;system:</source>
        <translation>Mengen im &amp;System zeigen:</translation>
    </message>
    <message>
        <source>Unit words:</source>
        <translation>Einheiten:</translation>
    </message>
    <message>
        <source>&amp;Double-clicking a recipe:</source>
        <translation>&amp;Doppelklick auf ein Rezept:</translation>
    </message>
    <message>
        <source>Share recipes as (&amp;e-mail):</source>
        <translation>Rezepte teilen als (&amp;E-Mail):</translation>
    </message>
    <message>
        <source>Online &amp;catalogue:</source>
        <translation>Online-&amp;Katalog:</translation>
    </message>
    <message>
        <source>The catalogue is the address of a Marjolen catalogue service. Leave it empty to keep the catalogue off.</source>
        <translation>Der Katalog ist die Adresse eines Marjolen-Katalogdienstes. Leer gelassen bleibt der Katalog aus.</translation>
    </message>
</context>
<context>
    <name>IngredientRowsModel</name>
    <message>
        <source>Enter Unit</source>
        <translation>Einheit eingeben</translation>
    </message>
    <message>
        <source>Enter Name</source>
        <translation>Name eingeben</translation>
    </message>
    <message>
        <source>Enter Note</source>
        <translation>Notiz eingeben</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Ingredient</source>
        <translation>Zutat</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
</context>
<context>
    <name>LibraryCommands</name>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Recipe</source>
        <translation>&amp;Rezept</translation>
    </message>
    <message>
        <source>&amp;Playlist</source>
        <translation>&amp;Sammlung</translation>
    </message>
    <message>
        <source>Delete Playlist</source>
        <translation>Sammlung löschen</translation>
    </message>
    <message>
        <source>Playlists</source>
        <translation>Sammlungen</translation>
    </message>
    <message>
        <source>New Playlist</source>
        <translation>Neue Sammlung</translation>
    </message>
    <message>
        <source>Rename Playlist</source>
        <translation>Sammlung umbenennen</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Delete Recipe</source>
        <translation>Rezept &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Add to Playlist</source>
        <translation>Zu Sammlung &amp;hinzufügen</translation>
    </message>
    <message>
        <source>&amp;New Playlist</source>
        <translation>&amp;Neue Sammlung</translation>
    </message>
    <message>
        <source>New &amp;Smart Playlist...</source>
        <translation>Neue &amp;intelligente Sammlung …</translation>
    </message>
    <message>
        <source>&amp;Edit Smart Playlist...</source>
        <translation>Intelligente Sammlung &amp;bearbeiten …</translation>
    </message>
    <message>
        <source>&amp;Delete Playlist</source>
        <translation>Sammlung &amp;löschen</translation>
    </message>
    <message>
        <source>No Playlists</source>
        <translation>Keine Sammlungen</translation>
    </message>
</context>
<context>
    <name>LibraryViews</name>
    <message>
        <source>Columns</source>
        <translation>Spalten</translation>
    </message>
</context>
<context>
    <name>LibraryWindow</name>
    <message>
        <source>&amp;Export</source>
        <translation>&amp;Exportieren</translation>
    </message>
    <message>
        <source>Recipe &amp;Packages...</source>
        <translation>Rezept&amp;pakete …</translation>
    </message>
    <message>
        <source>&amp;Text Files...</source>
        <translation>&amp;Textdateien …</translation>
    </message>
    <message>
        <source>&amp;Schema.org Recipes (JSON-LD)...</source>
        <translation>&amp;Schema.org-Rezepte (JSON-LD) …</translation>
    </message>
    <message>
        <source>&amp;Web Page (HTML)...</source>
        <translation>&amp;Webseite (HTML) …</translation>
    </message>
    <message>
        <source>&amp;iPod Notes</source>
        <translation>&amp;iPod-Notizen</translation>
    </message>
    <message>
        <source>&amp;E-mail...</source>
        <translation>&amp;E-Mail …</translation>
    </message>
    <message>
        <source>&amp;Conversion Calculator</source>
        <translation>&amp;Umrechner</translation>
    </message>
    <message>
        <source>&amp;Shopping List</source>
        <translation>&amp;Einkaufsliste</translation>
    </message>
    <message>
        <source>Pre&amp;ferences…</source>
        <translation>Ein&amp;stellungen …</translation>
    </message>
</context>
<context>
    <name>Lists</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
</context>
<context>
    <name>MJCategoryPreferences</name>
    <message>
        <source>There is already a cuisine named “%1”.</source>
        <translation>Es gibt bereits eine Küche namens „%1“.</translation>
    </message>
    <message>
        <source>A cuisine needs a name. To take it off every recipe, remove it.</source>
        <translation>Eine Küche braucht einen Namen. Um sie von allen Rezepten zu nehmen, entfernen Sie sie.</translation>
    </message>
</context>
<context>
    <name>MJCookingView</name>
    <message>
        <source>Cooking View Information</source>
        <translation>Hinweis zur Kochansicht</translation>
    </message>
    <message>
        <source>You are about to launch the cooking view. This will display the ingredients and directions for the selected recipe in a fullscreen window.
To move between steps, use the left or right arrow keys. To exit the cooking view, hit escape.</source>
        <translation>Sie öffnen gleich die Kochansicht. Sie zeigt die Zutaten und die Zubereitung des gewählten Rezepts bildschirmfüllend.
Mit den Pfeiltasten links und rechts wechseln Sie zwischen den Schritten. Mit Escape verlassen Sie die Kochansicht.</translation>
    </message>
</context>
<context>
    <name>MJCourseController</name>
    <message>
        <source>All Courses</source>
        <translation>Alle Gänge</translation>
    </message>
    <message>
        <source>New Course</source>
        <translation>Neuer Gang</translation>
    </message>
</context>
<context>
    <name>MJCoursePreferences</name>
    <message>
        <source>There is already a course named “%1”.</source>
        <translation>Es gibt bereits einen Gang namens „%1“.</translation>
    </message>
    <message>
        <source>A course needs a name. To move its recipes to “N/A”, remove it.</source>
        <translation>Ein Gang braucht einen Namen. Um seine Rezepte nach „N/A“ zu verschieben, entfernen Sie ihn.</translation>
    </message>
    <message>
        <source>“N/A” is the course of recipes that have none; it cannot be removed.</source>
        <translation>„N/A“ ist der Gang der Rezepte ohne Gang; er kann nicht entfernt werden.</translation>
    </message>
</context>
<context>
    <name>MJCuisineController</name>
    <message>
        <source>All Cuisines</source>
        <translation>Alle Küchen</translation>
    </message>
    <message>
        <source>New Cuisine</source>
        <translation>Neue Küche</translation>
    </message>
</context>
<context>
    <name>MJExportController</name>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Choose which directory to export to</source>
        <translation>Wählen Sie den Ordner, in den exportiert wird</translation>
    </message>
    <message>
        <source>Recipe export completed</source>
        <translation>Rezeptexport abgeschlossen</translation>
    </message>
    <message>
        <source>Recipe export failed: %1 of %2 recipes could not be written</source>
        <translation>Rezeptexport fehlgeschlagen: %1 von %2 Rezepten konnten nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Choose where to export the recipe</source>
        <translation>Wählen Sie, wohin das Rezept exportiert wird</translation>
    </message>
    <message>
        <source>Recipe export to HTML successful</source>
        <translation>Rezeptexport nach HTML erfolgreich</translation>
    </message>
    <message>
        <source>Recipe export to HTML failed</source>
        <translation>Rezeptexport nach HTML fehlgeschlagen</translation>
    </message>
    <message>
        <source>Export to iPod successful.</source>
        <translation>Export auf den iPod erfolgreich.</translation>
    </message>
    <message>
        <source>Export to iPod failed.</source>
        <translation>Export auf den iPod fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Marjolen: %1</source>
        <translation>Marjolen: %1</translation>
    </message>
    <message>
        <source>Choose where to export the shopping list</source>
        <translation>Wählen Sie, wohin die Einkaufsliste exportiert wird</translation>
    </message>
    <message>
        <source>The export to text was successful</source>
        <translation>Der Export als Text war erfolgreich</translation>
    </message>
    <message>
        <source>The export to text was unsuccessful</source>
        <translation>Der Export als Text ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>The export to HandyShopper format was successful</source>
        <translation>Der Export im HandyShopper-Format war erfolgreich</translation>
    </message>
    <message>
        <source>The export to HandyShopper format was unsuccessful</source>
        <translation>Der Export im HandyShopper-Format ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>The export to SplashShopper format was successful</source>
        <translation>Der Export im SplashShopper-Format war erfolgreich</translation>
    </message>
    <message>
        <source>The export to SplashShopper format was unsuccessful</source>
        <translation>Der Export im SplashShopper-Format ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Export successful</source>
        <translation>Export erfolgreich</translation>
    </message>
    <message>
        <source>Export unsuccessful</source>
        <translation>Export fehlgeschlagen</translation>
    </message>
    <message>
        <source>The export to an iPod was successful. The shopping list can be found in the &quot;Notes&quot; folder on the iPod accessible via the &quot;Extras&quot; menu.</source>
        <translation>Der Export auf den iPod war erfolgreich. Die Einkaufsliste liegt im Ordner „Notes“ auf dem iPod, erreichbar über das Menü „Extras“.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>The export to an iPod was unsuccessful</source>
        <translation>Der Export auf den iPod ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>No iPods mounted; please connect one.</source>
        <translation>Kein iPod eingebunden; bitte schließen Sie einen an.</translation>
    </message>
</context>
<context>
    <name>MJGeneralPreferences</name>
    <message>
        <source>“%1” is not an e-mail address.</source>
        <translation>„%1“ ist keine E-Mail-Adresse.</translation>
    </message>
    <message>
        <source>“%1” is not an http or https address.</source>
        <translation>„%1“ ist keine http- oder https-Adresse.</translation>
    </message>
</context>
<context>
    <name>MJImportRecipeController</name>
    <message>
        <source>Import Results</source>
        <translation>Importergebnis</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>1 duplicate ignored
</source>
        <translation>1 Duplikat übergangen
</translation>
    </message>
    <message>
        <source>1 recipe could not be saved to the library
</source>
        <translation>1 Rezept konnte nicht in der Bibliothek gespeichert werden
</translation>
    </message>
    <message>
        <source>Errors were encountered with the following files:
%1</source>
        <translation>Bei diesen Dateien traten Fehler auf:
%1</translation>
    </message>
    <message>
        <source>Parsing 1 file</source>
        <translation>1 Datei wird gelesen</translation>
    </message>
    <message numerus="yes">
        <source>Parsing %n files</source>
        <translation>
            <numerusform>%n Datei wird gelesen</numerusform>
            <numerusform>%n Dateien werden gelesen</numerusform>
        </translation>
    </message>
    <message>
        <source>Importing %1 of %2 recipe</source>
        <translation>Importiere %1 von %2 Rezept</translation>
    </message>
    <message numerus="yes">
        <source>Importing %1 of %n recipes</source>
        <translation>
            <numerusform>Importiere %1 von %n Rezept</numerusform>
            <numerusform>Importiere %1 von %n Rezepten</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 recipe imported successfully
</source>
        <translation>%1 Rezept erfolgreich importiert
</translation>
    </message>
    <message numerus="yes">
        <source>%n recipes imported successfully
</source>
        <translation>
            <numerusform>%n Rezept erfolgreich importiert
</numerusform>
            <numerusform>%n Rezepte erfolgreich importiert
</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n duplicates ignored
</source>
        <translation>
            <numerusform>%n Duplikat übergangen
</numerusform>
            <numerusform>%n Duplikate übergangen
</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n recipes could not be saved to the library
</source>
        <translation>
            <numerusform>%n Rezept konnte nicht in der Bibliothek gespeichert werden
</numerusform>
            <numerusform>%n Rezepte konnten nicht in der Bibliothek gespeichert werden
</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>MJImportServiceProvider</name>
    <message>
        <source>Error: Pasteboard doesn&apos;t contain a string.</source>
        <translation>Fehler: Die Zwischenablage enthält keinen Text.</translation>
    </message>
</context>
<context>
    <name>MJIngredientRecipeMappingController</name>
    <message>
        <source>All Ingredients</source>
        <translation>Alle Zutaten</translation>
    </message>
</context>
<context>
    <name>MJMacGourmetParser</name>
    <message>
        <source>Marjolen currently does not support importing wines. Support will be added in a future release.</source>
        <translation>Marjolen kann derzeit keine Weine importieren. Das kommt in einer künftigen Version.</translation>
    </message>
    <message numerus="yes">
        <source>Marjolen currently does not support importing wines: the %n wines in this file were left out. Support will be added in a future release.</source>
        <translation>
            <numerusform>Marjolen kann derzeit keine Weine importieren: der %n Wein in dieser Datei wurde ausgelassen. Das kommt in einer künftigen Version.</numerusform>
            <numerusform>Marjolen kann derzeit keine Weine importieren: die %n Weine in dieser Datei wurden ausgelassen. Das kommt in einer künftigen Version.</numerusform>
        </translation>
    </message>
    <message>
        <source>Marjolen currently does not support importing notes.</source>
        <translation>Marjolen kann derzeit keine Notizen importieren.</translation>
    </message>
    <message numerus="yes">
        <source>Marjolen currently does not support importing notes: the %n notes in this file were left out.</source>
        <translation>
            <numerusform>Marjolen kann derzeit keine Notizen importieren: die %n Notiz in dieser Datei wurde ausgelassen.</numerusform>
            <numerusform>Marjolen kann derzeit keine Notizen importieren: die %n Notizen in dieser Datei wurden ausgelassen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Unsupported format</source>
        <translation>Format nicht unterstützt</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>MJMeasurementController</name>
    <message>
        <source>Select Unit</source>
        <translation>Einheit wählen</translation>
    </message>
    <message>
        <source>Select Units</source>
        <translation>Einheiten wählen</translation>
    </message>
    <message>
        <source>Add Unit</source>
        <translation>Einheit hinzufügen</translation>
    </message>
    <message>
        <source>Add Units</source>
        <translation>Einheiten hinzufügen</translation>
    </message>
    <message>
        <source>Enter Unit</source>
        <translation>Einheit eingeben</translation>
    </message>
    <message>
        <source>The units could not be saved</source>
        <translation>Die Einheiten konnten nicht gesichert werden</translation>
    </message>
    <message>
        <source>Marjolen could not write the unit table to &apos;%1&apos;. Changes to units will be lost when Marjolen quits unless it can be written by then.</source>
        <translation>Marjolen konnte die Einheitentabelle nicht nach „%1“ schreiben. Änderungen an Einheiten gehen beim Beenden von Marjolen verloren, wenn sie bis dahin nicht geschrieben werden kann.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>The unit name must not be empty.</source>
        <translation>Der Name der Einheit darf nicht leer sein.</translation>
    </message>
    <message>
        <source>A unit with that name already exists.</source>
        <translation>Eine Einheit mit diesem Namen gibt es bereits.</translation>
    </message>
    <message>
        <source>The converted unit cannot be the same as the unit itself</source>
        <translation>Die Zieleinheit der Umrechnung darf nicht die Einheit selbst sein</translation>
    </message>
</context>
<context>
    <name>MJOnline</name>
    <message>
        <source>Online catalogue connection failed.</source>
        <translation>Die Verbindung zum Online-Katalog ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The catalogue sent a list that could not be read.</source>
        <translation>Der Katalog hat eine Liste gesendet, die nicht gelesen werden konnte.</translation>
    </message>
    <message>
        <source>No online catalogue is configured</source>
        <translation>Es ist kein Online-Katalog eingerichtet</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Not connected to Internet</source>
        <translation>Keine Verbindung zum Internet</translation>
    </message>
    <message>
        <source>Hostname lookup failed - check your DNS settings</source>
        <translation>Der Servername konnte nicht aufgelöst werden – prüfen Sie Ihre DNS-Einstellungen</translation>
    </message>
    <message>
        <source>Could not connect to server - check your Internet connection</source>
        <translation>Keine Verbindung zum Server – prüfen Sie Ihre Internetverbindung</translation>
    </message>
</context>
<context>
    <name>MJOnlineImport</name>
    <message>
        <source>Downloaded %1 of %2</source>
        <translation>%1 von %2 heruntergeladen</translation>
    </message>
    <message>
        <source>Could not download recipe %1 from the online catalogue</source>
        <translation>Rezept %1 konnte nicht aus dem Online-Katalog geladen werden</translation>
    </message>
</context>
<context>
    <name>MJPlaylistController</name>
    <message>
        <source>Online Catalogue</source>
        <translation>Online-Katalog</translation>
    </message>
    <message>
        <source>Recipe Catalogue</source>
        <translation>Rezeptkatalog</translation>
    </message>
    <message>
        <source>Untitled Group</source>
        <translation>Unbenannte Sammlung</translation>
    </message>
    <message>
        <source>Untitled Smart Group</source>
        <translation>Unbenannte intelligente Sammlung</translation>
    </message>
    <message>
        <source>Deleting group</source>
        <translation>Sammlung löschen</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the %1 %2?</source>
        <translation>Möchten Sie %1 %2 wirklich löschen?</translation>
    </message>
    <message>
        <source>group</source>
        <translation>die Sammlung</translation>
    </message>
    <message>
        <source>groups</source>
        <translation>die Sammlungen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>MJRecipeController</name>
    <message>
        <source>Loading %1 recipes...</source>
        <translation>%1 Rezepte werden geladen …</translation>
    </message>
    <message>
        <source>Loaded %1 of %2 recipes</source>
        <translation>%1 von %2 Rezepten geladen</translation>
    </message>
    <message>
        <source>The deleted recipe package &apos;%1&apos; could not be moved to the trash (%2). It stays out of the library; Marjolen tries again at the next start.</source>
        <translation>Das gelöschte Rezeptpaket „%1“ konnte nicht in den Papierkorb verschoben werden (%2). Es bleibt aus der Bibliothek heraus; Marjolen versucht es beim nächsten Start erneut.</translation>
    </message>
    <message>
        <source>An imported recipe could not be saved in &apos;%1&apos; and was not added.</source>
        <translation>Ein importiertes Rezept konnte nicht in „%1“ gespeichert werden und wurde nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>%1 imported recipes could not be saved in &apos;%2&apos; and were not added.</source>
        <translation>%1 importierte Rezepte konnten nicht in „%2“ gespeichert werden und wurden nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>The recipe package &apos;%1&apos; could not be moved to the trash (%2). The recipe was removed from the library; its package stays where it is until the trash takes it.</source>
        <translation>Das Rezeptpaket „%1“ konnte nicht in den Papierkorb verschoben werden (%2). Das Rezept wurde aus der Bibliothek entfernt; sein Paket bleibt, wo es ist, bis der Papierkorb es aufnimmt.</translation>
    </message>
    <message>
        <source>The library index &apos;%1&apos; could not be written.</source>
        <translation>Das Bibliotheksverzeichnis „%1“ konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Could not save %1. Your changes are kept; Marjolen tries again at the next save.</source>
        <translation>%1 konnte nicht gesichert werden. Ihre Änderungen bleiben erhalten; Marjolen versucht es beim nächsten Sichern erneut.</translation>
    </message>
</context>
<context>
    <name>MJShare</name>
    <message>
        <source>Submit</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Sending successful! (Thanks for the meal...)</source>
        <translation>Erfolgreich gesendet! (Danke für das Essen …)</translation>
    </message>
    <message>
        <source>Sending failed. Please check Internet connection.</source>
        <translation>Senden fehlgeschlagen. Bitte prüfen Sie die Internetverbindung.</translation>
    </message>
    <message>
        <source>Error in converting recipes for sending</source>
        <translation>Fehler beim Umwandeln der Rezepte zum Senden</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message numerus="yes">
        <source>Share %n recipes</source>
        <translation>
            <numerusform>%n Rezept teilen</numerusform>
            <numerusform>%n Rezepte teilen</numerusform>
        </translation>
    </message>
    <message>
        <source>Your recipe will be checked to ensure quality so it may not appear in the database immediately.</source>
        <translation>Ihr Rezept wird zur Qualitätssicherung geprüft und erscheint daher möglicherweise nicht sofort in der Datenbank.</translation>
    </message>
    <message>
        <source>Sending recipe...</source>
        <translation>Rezept wird gesendet …</translation>
    </message>
    <message>
        <source>Sending recipes...</source>
        <translation>Rezepte werden gesendet …</translation>
    </message>
    <message>
        <source>Share %1 recipe</source>
        <translation>%1 Rezept teilen</translation>
    </message>
    <message>
        <source>Your recipes will be checked to ensure quality so it may not appear in the database immediately.</source>
        <translation>Ihre Rezepte werden zur Qualitätssicherung geprüft und erscheinen daher möglicherweise nicht sofort in der Datenbank.</translation>
    </message>
</context>
<context>
    <name>MJShoppingList</name>
    <message>
        <source>Added %1 ingredients to shopping list</source>
        <translation>%1 Zutaten zur Einkaufsliste hinzugefügt</translation>
    </message>
    <message>
        <source>Add Item</source>
        <translation>Eintrag hinzufügen</translation>
    </message>
    <message>
        <source>Delete Item</source>
        <translation>Eintrag löschen</translation>
    </message>
</context>
<context>
    <name>MJTextOutput</name>
    <message>
        <source>Ingredients</source>
        <translation>Zutaten</translation>
    </message>
    <message>
        <source>Directions</source>
        <translation>Zubereitung</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>Gang</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>Difficulty</source>
        <translation>Schwierigkeit</translation>
    </message>
    <message>
        <source>Prep Time</source>
        <translation>Vorbereitungszeit</translation>
    </message>
    <message>
        <source>Cook Time</source>
        <translation>Garzeit</translation>
    </message>
    <message>
        <source>Yield</source>
        <translation>Ergibt</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
</context>
<context>
    <name>MJURLImport</name>
    <message>
        <source>Downloading ...</source>
        <translation>Wird heruntergeladen …</translation>
    </message>
    <message>
        <source>Could not download %1: %2</source>
        <translation>%1 konnte nicht heruntergeladen werden: %2</translation>
    </message>
</context>
<context>
    <name>MJUnitMenuController</name>
    <message>
        <source>Unit Menu</source>
        <translation>Einheitenmenü</translation>
    </message>
    <message>
        <source>Select Unit</source>
        <translation>Einheit wählen</translation>
    </message>
</context>
<context>
    <name>MainToolBar</name>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Customize Toolbar...</source>
        <translation>Werkzeugleiste anpassen …</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importieren …</translation>
    </message>
    <message>
        <source>Import Recipes</source>
        <translation>Rezepte importieren</translation>
    </message>
    <message>
        <source>Recipe files (%1);;All files (*)</source>
        <translation>Rezeptdateien (%1);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Import &amp;Text...</source>
        <translation>&amp;Text importieren …</translation>
    </message>
    <message>
        <source>&amp;Quit Marjolen</source>
        <translation>Marjolen &amp;beenden</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>Mi&amp;nimize</source>
        <translation>Mi&amp;nimieren</translation>
    </message>
    <message>
        <source>&amp;Main Window</source>
        <translation>&amp;Hauptfenster</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About Marjolen</source>
        <translation>&amp;Über Marjolen</translation>
    </message>
    <message>
        <source>About Marjolen</source>
        <translation>Über Marjolen</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Marjolen %1&lt;/h3&gt;&lt;p&gt;Your recipe collection on your own disk: browse, search, scale, convert, shop and cook.&lt;/p&gt;&lt;p&gt;Free software under the GNU General Public License, version 3 or later.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Marjolen %1&lt;/h3&gt;&lt;p&gt;Ihre Rezeptsammlung auf Ihrer eigenen Festplatte: stöbern, suchen, skalieren, umrechnen, einkaufen und kochen.&lt;/p&gt;&lt;p&gt;Freie Software unter der GNU General Public License, Version 3 oder neuer.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>About &amp;Qt</source>
        <translation>Über &amp;Qt</translation>
    </message>
    <message>
        <source>Source list</source>
        <translation>Quellenliste</translation>
    </message>
    <message>
        <source>Cuisines</source>
        <translation>Küchen</translation>
    </message>
    <message>
        <source>Courses</source>
        <translation>Gänge</translation>
    </message>
    <message>
        <source>Ingredients</source>
        <translation>Zutaten</translation>
    </message>
    <message>
        <source>Recipes</source>
        <translation>Rezepte</translation>
    </message>
    <message>
        <source>Recipe picture</source>
        <translation>Rezeptbild</translation>
    </message>
    <message>
        <source>No Picture</source>
        <translation>Kein Bild</translation>
    </message>
    <message>
        <source>Drop a picture here to give it to the selected recipe.</source>
        <translation>Legen Sie hier ein Bild ab, um es dem ausgewählten Rezept zu geben.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
</context>
<context>
    <name>NameListPreferencesPane</name>
    <message>
        <source>Choose the name to remove in the list first.</source>
        <translation>Wählen Sie zuerst in der Liste den Namen, der entfernt werden soll.</translation>
    </message>
</context>
<context>
    <name>PictureFiles</name>
    <message>
        <source>Choose a Picture</source>
        <translation>Bild auswählen</translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation>Bilder (%1)</translation>
    </message>
</context>
<context>
    <name>PreferencesPane</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
</context>
<context>
    <name>PreferencesWindow</name>
    <message>
        <source>C&amp;uisines to choose from:</source>
        <translation>K&amp;üchen zur Auswahl:</translation>
    </message>
    <message>
        <source>Add cuisine</source>
        <translation>Küche hinzufügen</translation>
    </message>
    <message>
        <source>Remove cuisine</source>
        <translation>Küche entfernen</translation>
    </message>
    <message>
        <source>A cuisine renamed here is renamed in every recipe; a cuisine removed is taken off every recipe.</source>
        <translation>Eine hier umbenannte Küche wird in jedem Rezept umbenannt; eine entfernte Küche wird von jedem Rezept genommen.</translation>
    </message>
    <message>
        <source>C&amp;ourses to choose from:</source>
        <translation>&amp;Gänge zur Auswahl:</translation>
    </message>
    <message>
        <source>Add course</source>
        <translation>Gang hinzufügen</translation>
    </message>
    <message>
        <source>Remove course</source>
        <translation>Gang entfernen</translation>
    </message>
    <message>
        <source>A course renamed here is renamed in every recipe; the recipes of a course removed get the course “N/A”.</source>
        <translation>Ein hier umbenannter Gang wird in jedem Rezept umbenannt; die Rezepte eines entfernten Gangs bekommen den Gang „N/A“.</translation>
    </message>
    <message>
        <source>Preference panes</source>
        <translation>Einstellungsbereiche</translation>
    </message>
    <message>
        <source>No unit table is loaded.</source>
        <translation>Es ist keine Einheitentabelle geladen.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Cuisine</source>
        <translation>Küche</translation>
    </message>
    <message>
        <source>Courses</source>
        <translation>Gänge</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Marjolen : General</source>
        <translation>Marjolen : Allgemein</translation>
    </message>
    <message>
        <source>Marjolen : Units</source>
        <translation>Marjolen : Einheiten</translation>
    </message>
    <message>
        <source>Marjolen : Cuisine</source>
        <translation>Marjolen : Küche</translation>
    </message>
    <message>
        <source>Marjolen : Courses</source>
        <translation>Marjolen : Gänge</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>PrintLayout</name>
    <message>
        <source>Ingredients</source>
        <translation>Zutaten</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>Cuisine</source>
        <translation>Küche</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>Gang</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Yield</source>
        <translation>Ergibt</translation>
    </message>
    <message>
        <source>Cook Time</source>
        <translation>Garzeit</translation>
    </message>
    <message>
        <source>Prep Time</source>
        <translation>Vorbereitungszeit</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Directions</source>
        <translation>Zubereitung</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
</context>
<context>
    <name>PropertyList</name>
    <message>
        <source>not a property list</source>
        <translation>keine Eigenschaftsliste</translation>
    </message>
    <message>
        <source>too large: it expands to more values or text than a property list may hold (%L1 values, %2 of text)</source>
        <translation>zu groß: sie ergibt mehr Werte oder Text, als eine Eigenschaftsliste enthalten darf (%L1 Werte, %2 Text)</translation>
    </message>
    <message>
        <source>too large: it is nested more than %L1 levels deep</source>
        <translation>zu groß: sie ist tiefer als %L1 Ebenen verschachtelt</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Do not ask me again</source>
        <translation>Nicht mehr nachfragen</translation>
    </message>
</context>
<context>
    <name>RecipeColumnLayout</name>
    <message>
        <source>Reset to Default</source>
        <translation>Auf Standard zurücksetzen</translation>
    </message>
    <message>
        <source>Click to change the displayed table columns</source>
        <translation>Klicken, um die angezeigten Tabellenspalten zu ändern</translation>
    </message>
</context>
<context>
    <name>RecipeColumns</name>
    <message>
        <source>Recipe Name</source>
        <translation>Rezeptname</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>Difficulty</source>
        <translation>Schwierigkeit</translation>
    </message>
    <message>
        <source>Yield</source>
        <translation>Ergibt</translation>
    </message>
    <message>
        <source>Cook Time</source>
        <translation>Garzeit</translation>
    </message>
    <message>
        <source>Prep Time</source>
        <translation>Vorbereitungszeit</translation>
    </message>
    <message>
        <source>Cuisine</source>
        <translation>Küche</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>Gang</translation>
    </message>
    <message>
        <source>Date Added</source>
        <translation>Hinzugefügt am</translation>
    </message>
</context>
<context>
    <name>RecipeCommands</name>
    <message>
        <source>&amp;New Recipe</source>
        <translation>&amp;Neues Rezept</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken …</translation>
    </message>
    <message>
        <source>&amp;Display Recipe</source>
        <translation>Rezept &amp;anzeigen</translation>
    </message>
    <message>
        <source>&amp;Edit Recipe</source>
        <translation>Rezept &amp;bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Cooking View</source>
        <translation>&amp;Kochansicht</translation>
    </message>
    <message>
        <source>&amp;Rating</source>
        <translation>Be&amp;wertung</translation>
    </message>
    <message>
        <source>&amp;None</source>
        <translation>&amp;Keine</translation>
    </message>
    <message numerus="yes">
        <source>%n Star(s)</source>
        <translation>
            <numerusform>%n Stern</numerusform>
            <numerusform>%n Sterne</numerusform>
        </translation>
    </message>
    <message>
        <source>Set &amp;Picture...</source>
        <translation>Bild &amp;festlegen …</translation>
    </message>
    <message>
        <source>Set Picture</source>
        <translation>Bild festlegen</translation>
    </message>
    <message>
        <source>The picture could not be read: %1</source>
        <translation>Das Bild konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Show in &amp;File Manager</source>
        <translation>Im Datei&amp;manager zeigen</translation>
    </message>
    <message>
        <source>Add to &amp;Shopping List</source>
        <translation>Zur &amp;Einkaufsliste hinzufügen</translation>
    </message>
    <message>
        <source>S&amp;hare...</source>
        <translation>&amp;Teilen …</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>No file manager could be asked to show %1.</source>
        <translation>Kein Dateimanager konnte %1 anzeigen.</translation>
    </message>
</context>
<context>
    <name>RecipeDetailsModel</name>
    <message>
        <source>Select Cuisine</source>
        <translation>Küche wählen</translation>
    </message>
    <message>
        <source>Select Course</source>
        <translation>Gang wählen</translation>
    </message>
    <message>
        <source>Select Unit</source>
        <translation>Einheit wählen</translation>
    </message>
    <message>
        <source>Add Cuisine…</source>
        <translation>Küche hinzufügen…</translation>
    </message>
    <message>
        <source>Add Course…</source>
        <translation>Gang hinzufügen…</translation>
    </message>
    <message>
        <source>Add Unit…</source>
        <translation>Einheit hinzufügen…</translation>
    </message>
    <message>
        <source>Unfiled</source>
        <translation>Nicht eingeordnet</translation>
    </message>
</context>
<context>
    <name>RecipeEditor</name>
    <message>
        <source>Coo&amp;ked</source>
        <translation>Ge&amp;kocht</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>&amp;Vorheriges</translation>
    </message>
    <message>
        <source>Ne&amp;xt</source>
        <translation>Nä&amp;chstes</translation>
    </message>
    <message>
        <source>Edit Recipe</source>
        <translation>Rezept bearbeiten</translation>
    </message>
    <message>
        <source>Recipe editor</source>
        <translation>Rezepteditor</translation>
    </message>
    <message>
        <source>Recipe editor tabs</source>
        <translation>Reiter des Rezepteditors</translation>
    </message>
    <message>
        <source>&amp;Details</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>D&amp;escription</source>
        <translation>&amp;Beschreibung</translation>
    </message>
    <message>
        <source>&amp;Ingredients</source>
        <translation>&amp;Zutaten</translation>
    </message>
    <message>
        <source>Di&amp;rections</source>
        <translation>Zube&amp;reitung</translation>
    </message>
    <message>
        <source>Cooked</source>
        <translation>Gekocht</translation>
    </message>
    <message>
        <source>Previous recipe</source>
        <translation>Vorheriges Rezept</translation>
    </message>
    <message>
        <source>Next recipe</source>
        <translation>Nächstes Rezept</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>New Recipe</source>
        <translation>Neues Rezept</translation>
    </message>
    <message>
        <source>The recipe needs a name.</source>
        <translation>Das Rezept braucht einen Namen.</translation>
    </message>
    <message>
        <source>Do you want to save the changes to this recipe?</source>
        <translation>Möchten Sie die Änderungen an diesem Rezept sichern?</translation>
    </message>
</context>
<context>
    <name>RecipeEditorDetails</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>Cuisine</source>
        <translation>Küche</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>Gang</translation>
    </message>
    <message>
        <source>Preparation time</source>
        <translation>Vorbereitungszeit</translation>
    </message>
    <message>
        <source>Preparation time unit</source>
        <translation>Einheit der Vorbereitungszeit</translation>
    </message>
    <message>
        <source>Cooking time</source>
        <translation>Garzeit</translation>
    </message>
    <message>
        <source>Cooking time unit</source>
        <translation>Einheit der Garzeit</translation>
    </message>
    <message>
        <source>Servings</source>
        <translation>Portionen</translation>
    </message>
    <message>
        <source>Servings unit</source>
        <translation>Einheit der Portionen</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Choose Picture…</source>
        <translation>Bild wählen…</translation>
    </message>
    <message>
        <source>Choose picture</source>
        <translation>Bild wählen</translation>
    </message>
    <message>
        <source>Remove Picture</source>
        <translation>Bild entfernen</translation>
    </message>
    <message>
        <source>Remove picture</source>
        <translation>Bild entfernen</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>Su&amp;btitle:</source>
        <translation>&amp;Untertitel:</translation>
    </message>
    <message>
        <source>C&amp;uisine:</source>
        <translation>Küc&amp;he:</translation>
    </message>
    <message>
        <source>C&amp;ourse:</source>
        <translation>&amp;Gang:</translation>
    </message>
    <message>
        <source>Prepara&amp;tion time:</source>
        <translation>Vorbereitung&amp;szeit:</translation>
    </message>
    <message>
        <source>Cookin&amp;g time:</source>
        <translation>G&amp;arzeit:</translation>
    </message>
    <message>
        <source>Ser&amp;vings:</source>
        <translation>&amp;Portionen:</translation>
    </message>
    <message>
        <source>Sc&amp;ale:</source>
        <translation>Ska&amp;lierung:</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Descrip&amp;tion:</source>
        <translation>Beschreib&amp;ung:</translation>
    </message>
    <message>
        <source>S&amp;ource:</source>
        <translation>&amp;Quelle:</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Skalierung</translation>
    </message>
    <message>
        <source>Scale note</source>
        <translation>Hinweis zur Skalierung</translation>
    </message>
    <message>
        <source>Scaled by %1</source>
        <translation>Skaliert um %1</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
</context>
<context>
    <name>RecipeEditorDirections</name>
    <message>
        <source>Directions</source>
        <translation>Zubereitung</translation>
    </message>
    <message>
        <source>Step %1</source>
        <translation>Schritt %1</translation>
    </message>
    <message>
        <source>Add a step after this one</source>
        <translation>Einen Schritt nach diesem hinzufügen</translation>
    </message>
    <message>
        <source>Add step after step %1</source>
        <translation>Schritt nach Schritt %1 hinzufügen</translation>
    </message>
    <message>
        <source>Remove this step</source>
        <translation>Diesen Schritt entfernen</translation>
    </message>
    <message>
        <source>Remove step %1</source>
        <translation>Schritt %1 entfernen</translation>
    </message>
</context>
<context>
    <name>RecipeEditorIngredients</name>
    <message>
        <source>&amp;Add Ingredient</source>
        <translation>Zutat &amp;hinzufügen</translation>
    </message>
    <message>
        <source>Dele&amp;te Ingredient</source>
        <translation>Zutat &amp;löschen</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Move Do&amp;wn</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>Do&amp;n&apos;t convert these ingredients</source>
        <translation>Diese Zutaten &amp;nicht umrechnen</translation>
    </message>
    <message>
        <source>Ingredients</source>
        <translation>Zutaten</translation>
    </message>
    <message>
        <source>Add ingredient</source>
        <translation>Zutat hinzufügen</translation>
    </message>
    <message>
        <source>Delete ingredient</source>
        <translation>Zutat löschen</translation>
    </message>
    <message>
        <source>Move ingredient up</source>
        <translation>Zutat nach oben</translation>
    </message>
    <message>
        <source>Move ingredient down</source>
        <translation>Zutat nach unten</translation>
    </message>
    <message>
        <source>Don&apos;t convert these ingredients</source>
        <translation>Diese Zutaten nicht umrechnen</translation>
    </message>
</context>
<context>
    <name>RecipeEditorModel</name>
    <message>
        <source>Add Ingredient</source>
        <translation>Zutat hinzufügen</translation>
    </message>
    <message>
        <source>Add Direction</source>
        <translation>Schritt hinzufügen</translation>
    </message>
    <message>
        <source>Delete Ingredient</source>
        <translation>Zutat löschen</translation>
    </message>
    <message>
        <source>Delete Direction</source>
        <translation>Schritt löschen</translation>
    </message>
</context>
<context>
    <name>RecipeEditorPicture</name>
    <message>
        <source>Recipe picture</source>
        <translation>Rezeptbild</translation>
    </message>
    <message>
        <source>Drop a picture here, or press Space to choose one.</source>
        <translation>Legen Sie hier ein Bild ab, oder drücken Sie die Leertaste, um eines zu wählen.</translation>
    </message>
    <message>
        <source>Drop a picture here</source>
        <translation>Bild hier ablegen</translation>
    </message>
</context>
<context>
    <name>RecipeListCommands</name>
    <message>
        <source>recipes</source>
        <translation>die ausgewählten Rezepte</translation>
    </message>
    <message>
        <source>recipe</source>
        <translation>das ausgewählte Rezept</translation>
    </message>
    <message>
        <source>Move to Trash</source>
        <translation>In den Papierkorb</translation>
    </message>
    <message>
        <source>Deleting recipe</source>
        <translation>Rezept löschen</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the selected %1?</source>
        <translation>Möchten Sie %1 wirklich löschen?</translation>
    </message>
    <message>
        <source>Remove from Group</source>
        <translation>Aus Sammlung entfernen</translation>
    </message>
    <message>
        <source>Removing recipe from group</source>
        <translation>Rezept aus Sammlung entfernen</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the selected %1 from the group?</source>
        <translation>Möchten Sie %1 wirklich aus der Sammlung entfernen?</translation>
    </message>
</context>
<context>
    <name>RecipePage</name>
    <message>
        <source>N/A</source>
        <translation>k. A.</translation>
    </message>
</context>
<context>
    <name>RecipeWindow</name>
    <message>
        <source>Recipe</source>
        <translation>Rezept</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Edit this recipe.</source>
        <translation>Dieses Rezept bearbeiten.</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken …</translation>
    </message>
    <message>
        <source>Save to Library</source>
        <translation>In die Bibliothek übernehmen</translation>
    </message>
    <message>
        <source>Bring this recipe from the online catalogue into your library.</source>
        <translation>Dieses Rezept aus dem Online-Katalog in Ihre Bibliothek übernehmen.</translation>
    </message>
    <message>
        <source>&amp;Scale:</source>
        <translation>&amp;Menge:</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>Menge</translation>
    </message>
</context>
<context>
    <name>RuleEditorSheet</name>
    <message>
        <source>Smart Playlist</source>
        <translation>Intelligente Sammlung</translation>
    </message>
    <message>
        <source>Smart playlist rules</source>
        <translation>Regeln der intelligenten Sammlung</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Erfüllt</translation>
    </message>
    <message>
        <source>all</source>
        <translation>alle</translation>
    </message>
    <message>
        <source>any</source>
        <translation>eine</translation>
    </message>
    <message>
        <source>Match all or any rules</source>
        <translation>Alle oder eine der Regeln erfüllen</translation>
    </message>
    <message>
        <source>of the following rules:</source>
        <translation>der folgenden Regeln:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Rule %1</source>
        <translation>Regel %1</translation>
    </message>
    <message>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <source>Comparison</source>
        <translation>Vergleich</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>Difficulty</source>
        <translation>Schwierigkeit</translation>
    </message>
    <message>
        <source>Period</source>
        <translation>Zeitraum</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Remove rule</source>
        <translation>Regel entfernen</translation>
    </message>
    <message>
        <source>Add rule</source>
        <translation>Regel hinzufügen</translation>
    </message>
</context>
<context>
    <name>Scaling</name>
    <message>
        <source>Note:  Recipe ingredients have been scaled by %1
</source>
        <translation>Hinweis:  Die Zutaten wurden mit %1 skaliert
</translation>
    </message>
    <message>
        <source>Note:  Recipe ingredients have been scaled by %1</source>
        <translation>Hinweis:  Die Zutaten wurden mit %1 skaliert</translation>
    </message>
    <message>
        <source>&lt;br /&gt;
&lt;strong&gt;Note:&lt;/strong&gt; Recipe ingredients have been scaled by %1</source>
        <translation>&lt;br /&gt;
&lt;strong&gt;Hinweis:&lt;/strong&gt; Die Zutaten wurden mit %1 skaliert</translation>
    </message>
    <message>
        <source>&lt;br /&gt;
Note: Recipe ingredients have been scaled by %1</source>
        <translation>&lt;br /&gt;
Hinweis: Die Zutaten wurden mit %1 skaliert</translation>
    </message>
    <message>
        <source>Note: Recipe ingredients have been scaled by %1</source>
        <translation>Hinweis: Die Zutaten wurden mit %1 skaliert</translation>
    </message>
    <message>
        <source>Ingredients have been scaled by %1</source>
        <translation>Die Zutaten wurden mit %1 skaliert</translation>
    </message>
</context>
<context>
    <name>ServiceUrlOption</name>
    <message>
        <source>Use the online catalogue service at URL.</source>
        <translation>Den Online-Katalog unter URL verwenden.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not an http or https address</source>
        <translation>„%1“ ist keine http- oder https-Adresse</translation>
    </message>
</context>
<context>
    <name>ShareSheet</name>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Sending progress</source>
        <translation>Sendefortschritt</translation>
    </message>
</context>
<context>
    <name>ShoppingListModel</name>
    <message>
        <source>Amount</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>ShoppingListWindow</name>
    <message>
        <source>Shopping List</source>
        <translation>Einkaufsliste</translation>
    </message>
    <message>
        <source>Shopping list</source>
        <translation>Einkaufsliste</translation>
    </message>
    <message>
        <source>Add Item</source>
        <translation>Eintrag hinzufügen</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Clear List</source>
        <translation>Liste leeren</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Text File...</source>
        <translation>Textdatei …</translation>
    </message>
    <message>
        <source>HandyShopper...</source>
        <translation>HandyShopper …</translation>
    </message>
    <message>
        <source>SplashShopper...</source>
        <translation>SplashShopper …</translation>
    </message>
    <message>
        <source>iPod Notes</source>
        <translation>iPod-Notizen</translation>
    </message>
    <message>
        <source>Print...</source>
        <translation>Drucken …</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
</context>
<context>
    <name>SmartRules</name>
    <message>
        <source>is</source>
        <translation>ist</translation>
    </message>
    <message>
        <source>is not</source>
        <translation>ist nicht</translation>
    </message>
    <message>
        <source>contains</source>
        <translation>enthält</translation>
    </message>
    <message>
        <source>does not contain</source>
        <translation>enthält nicht</translation>
    </message>
    <message>
        <source>is greater than</source>
        <translation>ist größer als</translation>
    </message>
    <message>
        <source>is less than</source>
        <translation>ist kleiner als</translation>
    </message>
    <message>
        <source>starts with</source>
        <translation>beginnt mit</translation>
    </message>
    <message>
        <source>ends with</source>
        <translation>endet mit</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Untertitel</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Cuisine</source>
        <translation>Küche</translation>
    </message>
    <message>
        <source>Prep Time</source>
        <translation>Vorbereitungszeit</translation>
    </message>
    <message>
        <source>Cook Time</source>
        <translation>Garzeit</translation>
    </message>
    <message>
        <source>Total Time</source>
        <translation>Gesamtzeit</translation>
    </message>
    <message>
        <source>Yield</source>
        <translation>Ergibt</translation>
    </message>
    <message>
        <source>Directions</source>
        <translation>Zubereitung</translation>
    </message>
    <message>
        <source>Ingredients</source>
        <translation>Zutaten</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>Course</source>
        <translation>Gang</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>Date Added</source>
        <translation>Hinzugefügt am</translation>
    </message>
    <message>
        <source>Difficulty</source>
        <translation>Schwierigkeit</translation>
    </message>
    <message>
        <source>Cooked</source>
        <translation>Gekocht</translation>
    </message>
    <message>
        <source>Downloaded</source>
        <translation>Heruntergeladen</translation>
    </message>
    <message>
        <source>today</source>
        <translation>heute</translation>
    </message>
    <message>
        <source>this week</source>
        <translation>diese Woche</translation>
    </message>
    <message>
        <source>this month</source>
        <translation>diesen Monat</translation>
    </message>
    <message>
        <source>this year</source>
        <translation>dieses Jahr</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>1 Recipe</source>
        <translation>1 Rezept</translation>
    </message>
    <message numerus="yes">
        <source>%n Recipes</source>
        <translation>
            <numerusform>%n Rezept</numerusform>
            <numerusform>%n Rezepte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SystemSpeechEngine</name>
    <message>
        <source>No speech engine is installed (for example the flite or speech-dispatcher engine of Qt&apos;s text-to-speech).</source>
        <translation>Es ist keine Sprachausgabe installiert (zum Beispiel die flite- oder speech-dispatcher-Ausgabe von Qts Text-to-Speech).</translation>
    </message>
    <message>
        <source>The speech engine could not be started.</source>
        <translation>Die Sprachausgabe konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>The speech engine could not speak (is an audio output available?).</source>
        <translation>Die Sprachausgabe konnte nicht sprechen (ist eine Audioausgabe vorhanden?).</translation>
    </message>
</context>
<context>
    <name>TextImportWindow</name>
    <message>
        <source>Import Text</source>
        <translation>Text importieren</translation>
    </message>
    <message>
        <source>Paste a recipe: its title on the first line, then the ingredients, then the directions. MealMaster, MasterCook and other exports work too.</source>
        <translation>Fügen Sie ein Rezept ein: den Titel in der ersten Zeile, dann die Zutaten, dann die Zubereitung. Exporte aus MealMaster, MasterCook und anderen Programmen gehen auch.</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importieren</translation>
    </message>
</context>
<context>
    <name>ToolbarDialog</name>
    <message>
        <source>Separator</source>
        <translation>Trennlinie</translation>
    </message>
    <message>
        <source>Flexible Space</source>
        <translation>Variabler Abstand</translation>
    </message>
    <message>
        <source>Customize Toolbar</source>
        <translation>Werkzeugleiste anpassen</translation>
    </message>
    <message>
        <source>Available items</source>
        <translation>Verfügbare Elemente</translation>
    </message>
    <message>
        <source>Toolbar items</source>
        <translation>Elemente der Werkzeugleiste</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Move &amp;Up</source>
        <translation>Nach &amp;oben</translation>
    </message>
    <message>
        <source>Move &amp;Down</source>
        <translation>Nach &amp;unten</translation>
    </message>
    <message>
        <source>A&amp;vailable items:</source>
        <translation>&amp;Verfügbare Elemente:</translation>
    </message>
    <message>
        <source>&amp;Toolbar items:</source>
        <translation>Elemente der &amp;Werkzeugleiste:</translation>
    </message>
</context>
<context>
    <name>UnitPreferencesPane</name>
    <message>
        <source>Remove unit</source>
        <translation>Einheit entfernen</translation>
    </message>
    <message>
        <source>Units</source>
        <translation>Einheiten</translation>
    </message>
    <message>
        <source>Remove Unit</source>
        <translation>Einheit entfernen</translation>
    </message>
    <message>
        <source>Add unit</source>
        <translation>Einheit hinzufügen</translation>
    </message>
    <message>
        <source>S&amp;ynonyms of the chosen unit:</source>
        <translation>S&amp;ynonyme der gewählten Einheit:</translation>
    </message>
    <message>
        <source>Add synonym</source>
        <translation>Synonym hinzufügen</translation>
    </message>
    <message>
        <source>Remove synonym</source>
        <translation>Synonym entfernen</translation>
    </message>
    <message>
        <source>A&amp;bbreviations (the first is shown):</source>
        <translation>A&amp;bkürzungen (die erste wird gezeigt):</translation>
    </message>
    <message>
        <source>Add abbreviation</source>
        <translation>Abkürzung hinzufügen</translation>
    </message>
    <message>
        <source>Remove abbreviation</source>
        <translation>Abkürzung entfernen</translation>
    </message>
    <message>
        <source>&amp;Units, and what each converts to in the other system:</source>
        <translation>&amp;Einheiten und ihre Umrechnung ins andere System:</translation>
    </message>
    <message>
        <source>Choose a unit in the table first.</source>
        <translation>Wählen Sie zuerst eine Einheit in der Tabelle.</translation>
    </message>
    <message>
        <source>Choose the units to remove in the table first.</source>
        <translation>Wählen Sie zuerst die zu entfernenden Einheiten in der Tabelle.</translation>
    </message>
</context>
<context>
    <name>UnitStringsModel</name>
    <message>
        <source>Synonyms</source>
        <translation>Synonyme</translation>
    </message>
    <message>
        <source>Abbreviations</source>
        <translation>Abkürzungen</translation>
    </message>
</context>
<context>
    <name>UnitTableModel</name>
    <message>
        <source>Imperial</source>
        <translation>Imperial</translation>
    </message>
    <message>
        <source>Metric</source>
        <translation>Metrisch</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keines</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Plural</source>
        <translation>Mehrzahl</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Equals</source>
        <translation>Entspricht</translation>
    </message>
    <message>
        <source>Other Unit</source>
        <translation>Andere Einheit</translation>
    </message>
    <message>
        <source>The amount must be a number such as 250, 1/2, 1 1/2 or 0.25.</source>
        <translation>Die Menge muss eine Zahl sein, etwa 250, 1/2, 1 1/2 oder 0.25.</translation>
    </message>
    <message>
        <source>There is no unit named “%1”. Give the name or a synonym of a unit in the table.</source>
        <translation>Es gibt keine Einheit namens „%1“. Geben Sie den Namen oder ein Synonym einer Einheit aus der Tabelle an.</translation>
    </message>
</context>
<context>
    <name>VMExceptionHandler</name>
    <message>
        <source>%1 ran into a problem it could not handle. You can send a report of it to help fix it.</source>
        <translation>%1 ist auf ein Problem gestoßen, das es nicht lösen konnte. Sie können einen Bericht senden, um bei der Behebung zu helfen.</translation>
    </message>
</context>
<context>
    <name>VMToolbarController</name>
    <message>
        <source>New Recipe</source>
        <translation>Neues Rezept</translation>
    </message>
    <message>
        <source>Create a new recipe.</source>
        <translation>Ein neues Rezept anlegen.</translation>
    </message>
    <message>
        <source>Edit Recipe</source>
        <translation>Rezept bearbeiten</translation>
    </message>
    <message>
        <source>Edit the selected recipe.</source>
        <translation>Das ausgewählte Rezept bearbeiten.</translation>
    </message>
    <message>
        <source>Delete Recipe</source>
        <translation>Rezept löschen</translation>
    </message>
    <message>
        <source>Remove the selected recipe.</source>
        <translation>Das ausgewählte Rezept entfernen.</translation>
    </message>
    <message>
        <source>Display Recipe</source>
        <translation>Rezept anzeigen</translation>
    </message>
    <message>
        <source>Display the recipe in a new window.</source>
        <translation>Das Rezept in einem neuen Fenster anzeigen.</translation>
    </message>
    <message>
        <source>Cooking View</source>
        <translation>Kochansicht</translation>
    </message>
    <message>
        <source>Switch to the cooking view so that you can cook while using your computer as a reference.</source>
        <translation>Zur Kochansicht wechseln, um beim Kochen den Computer als Nachschlagewerk zu nutzen.</translation>
    </message>
    <message>
        <source>Add To Shopping List</source>
        <translation>Zur Einkaufsliste</translation>
    </message>
    <message>
        <source>Add the ingredients from your selected recipe into the shopping list.</source>
        <translation>Die Zutaten des ausgewählten Rezepts in die Einkaufsliste übernehmen.</translation>
    </message>
    <message>
        <source>Shopping List</source>
        <translation>Einkaufsliste</translation>
    </message>
    <message>
        <source>View your shopping list.</source>
        <translation>Ihre Einkaufsliste anzeigen.</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Submit your selected recipe so that it can be shared with other users on the online catalogue.</source>
        <translation>Das ausgewählte Rezept einsenden, damit es im Online-Katalog mit anderen geteilt werden kann.</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Type in your desired search term. All the contents of the recipes will be searched including the ingredients and description.</source>
        <translation>Geben Sie einen Suchbegriff ein. Durchsucht wird der ganze Inhalt der Rezepte, auch Zutaten und Beschreibung.</translation>
    </message>
    <message>
        <source>Conversion Calculator</source>
        <translation>Umrechner</translation>
    </message>
    <message>
        <source>Units conversion calculator.</source>
        <translation>Rechner zum Umrechnen von Einheiten.</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print the selected recipe.</source>
        <translation>Das ausgewählte Rezept drucken.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Marjolen, the recipe manager.</source>
        <translation>Marjolen, die Rezeptverwaltung.</translation>
    </message>
    <message>
        <source>Draw the main window into FILE once loaded, then quit.</source>
        <translation>Das Hauptfenster nach dem Laden in FILE zeichnen, dann beenden.</translation>
    </message>
    <message>
        <source>The window --screenshot draws: %1.</source>
        <translation>Das Fenster, das --screenshot zeichnet: %1.</translation>
    </message>
    <message>
        <source>The window&apos;s colours: system (the default), light or dark.</source>
        <translation>Die Farben des Fensters: system (Vorgabe), light oder dark.</translation>
    </message>
    <message>
        <source>Recipe files or web addresses to import.</source>
        <translation>Zu importierende Rezeptdateien oder Webadressen.</translation>
    </message>
    <message>
        <source>Marjolen</source>
        <translation>Marjolen</translation>
    </message>
    <message>
        <source>Import Text</source>
        <translation>Text importieren</translation>
    </message>
    <message>
        <source>No recipe was found in the text.</source>
        <translation>Im Text wurde kein Rezept gefunden.</translation>
    </message>
</context>
</TS>
