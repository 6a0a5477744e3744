// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QVariantMap>

class Defaults;

// The settings every part of Marjolen reads, with the values a key the user
// never set reads as. Registered once at start, before any window exists.
namespace DefaultSettings {

QVariantMap registeredValues();
void registerWith(Defaults &defaults);

// The keys whose values belong to one library (identifiers, scale factors,
// the shopping list, what was made in its playlists and unit table…): they
// live in the data directory's "Library.plist", not in the settings file
// every library shares.
QStringList libraryKeys();
// Attaches the current data directory's library file (reading only). The
// process that takes the library's lock then calls
// Defaults::moveLibraryValues() to move older values over once.
void attachLibrary(Defaults &defaults);

// Keys that are not registered: absent until their one-time work has run.
inline const char *const DefaultRecipesKey = "DEFAULTRECIPES";
inline const char *const FirstLaunchKey = "FirstLaunch";
inline const char *const FirstLaunch10b2Key = "FirstLaunch-1.0b2";
inline const char *const FirstLaunch103Key = "FirstLaunch-1.0.3";
inline const char *const FirstLaunch111Key = "FirstLaunch-1.1.1";
inline const char *const FirstLaunch12Key = "FirstLaunch-1.2";

} // namespace DefaultSettings
