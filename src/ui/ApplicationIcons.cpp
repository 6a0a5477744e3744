// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ApplicationIcons.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStyle>

namespace {
// One row per picture name: the theme icon of the same meaning and the style's standard pixmap
// used when the theme has none.
struct IconName
{
    const char *picture;
    const char *theme;
    QStyle::StandardPixmap standard;
};

constexpr IconName iconNames[] = {
    {"recipe_add", "document-new", QStyle::SP_FileIcon},
    {"recipe_edit", "document-edit", QStyle::SP_FileDialogDetailedView},
    {"recipe_remove", "edit-delete", QStyle::SP_TrashIcon},
    {"cooking_webview", "document-print-preview", QStyle::SP_FileDialogContentsView},
    {"cooking_view", "view-fullscreen", QStyle::SP_TitleBarMaxButton},
    {"shoplist_add", "list-add", QStyle::SP_ArrowDown},
    {"shoplist", "view-list", QStyle::SP_FileDialogListView},
    {"share_02", "document-send", QStyle::SP_ArrowUp},
    {"unit_convert", "accessories-calculator", QStyle::SP_ComputerIcon},
    {"print", "document-print", QStyle::SP_FileIcon},
    {"search", "edit-find", QStyle::SP_FileDialogContentsView},
};
} // namespace

QIcon applicationIcon(const QString &pictureName)
{
    // Linear search with an exact, case-sensitive match; an unknown name falls through to a null
    // QIcon.
    for (const IconName &name : iconNames) {
        if (pictureName == QLatin1String(name.picture))
            return QIcon::fromTheme(QString::fromLatin1(name.theme),
                                    QApplication::style()->standardIcon(name.standard));
    }
    return QIcon();
}

void useFallbackIconTheme()
{
    // A fallback theme chosen elsewhere is kept; only an empty one or "hicolor" gets replaced.
    if (!QIcon::fallbackThemeName().isEmpty() &&
        QIcon::fallbackThemeName() != QLatin1String("hicolor"))
        return;
    // The default theme of GTK desktops is present on nearly every system.
    const QStringList folders =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                  QStandardPaths::LocateDirectory);
    // The first data folder holding an Adwaita index.theme wins; when none does, the fallback
    // stays as it was.
    for (const QString &folder : folders) {
        if (QDir(folder).exists(QStringLiteral("Adwaita/index.theme"))) {
            QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
            return;
        }
    }
}
