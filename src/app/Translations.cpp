// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Translations {

namespace {

bool installCatalogue(const QLocale &locale, const QString &name, const QString &directory)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(locale, name, QStringLiteral("_"), directory) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace

QString folder()
{
    return QStringLiteral(":/marjolen/translations");
}

bool install(const QLocale &locale)
{
    const bool ours = installCatalogue(locale, QStringLiteral("marjolen"), folder());
    // Only where we have a catalogue: the rest of the interface would stay
    // in English beside Qt's buttons in another language.
    if (ours)
        installCatalogue(locale, QStringLiteral("qtbase"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return ours;
}

} // namespace Translations
