// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// A catalogue on disk, in its root folder:
//
//   catalogue.plist           every catalogue entry, in order, with its package
//   packages/<id>/<name>.recipe   the catalogue's recipe packages
//   public/size               the token that changes with the catalogue
//   public/recipes.plist.zip  the list as the client downloads it
//   public/files/<id>.tgz     each recipe as the client downloads it
//   pending/<n>/              a shared recipe awaiting review: its package
//                             and "Sender.plist"; approved/<n>, rejected/<n>
//                             keep what was decided
//   crash-reports/*.txt       crash reports received
//
// Every file is written atomically; entries are only ever appended, so the
// client can tell new recipes by their place. Changes to the catalogue take
// a lock file, so a running server and the commands may work at once.
class CatalogueStore
{
public:
    explicit CatalogueStore(const QString &root);

    QString root() const { return m_root; }
    // Makes the folders and, for an empty catalogue, its public files.
    bool prepare(QString *error);

    QString sizeFile() const;
    QString listFile() const;
    QString archiveFile(qint64 catalogueID) const;

    struct Published
    {
        qint64 id = 0;
        QString name;
    };
    struct PublishResult
    {
        QList<Published> added;
        QStringList alreadyListed; // names of recipes the catalogue holds as they are
        QString error;             // set when nothing could be published
    };
    PublishResult publish(const QList<MJRecipe> &recipes);

    // The recipes at the paths: recipe packages, folders of packages, or
    // Marjolen data directories (their "Recipes" folder). Paths nothing could
    // be read from are listed in `unreadable`.
    static QList<MJRecipe> readRecipes(const QStringList &paths, QStringList *unreadable);

    struct Pending
    {
        QString id;
        QString name;
        QString sender;
    };
    // Stores a shared recipe for review; returns its pending ID, or empty
    // when it could not be stored (reason in *error).
    QString addPending(const MJRecipe &recipe, const QString &sender, QString *error);
    QList<Pending> pending() const;
    // Publishes the pending recipe and keeps it under approved/.
    std::optional<Published> approve(const QString &pendingID, QString *error);
    bool reject(const QString &pendingID, QString *error);

    // Stores a received crash report; returns its file, empty on failure.
    QString addCrashReport(const QString &text);

    // The entries as clients see them.
    QVariantList publicEntries() const;

private:
    QVariantList readCatalogue(bool *readable) const;
    bool writePublicFiles(const QVariantList &catalogue);
    // Moves the folder or file in under the first free name "<stem>",
    // "<stem>-2", … of the folder; never over anything. Returns the new path.
    QString moveIn(const QString &from, const QString &folder, const QString &stem,
                   const QString &suffix);
    QString newScratch() const;
    QString pendingFolder(const QString &pendingID) const;

    QString m_root;
};
