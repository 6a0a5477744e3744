// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLocale;
class QString;

// The texts of the interface in the user's language: our own catalogue
// (built into the program) and Qt's for its standard dialogs and buttons.
namespace Translations {

// Where our compiled catalogues live ("marjolen_de.qm", ...).
QString folder();

// Installs the catalogues for the locale's languages into the running
// application; English, the language of the sources, needs none. Returns
// whether a catalogue of ours was found.
bool install(const QLocale &locale);

} // namespace Translations
