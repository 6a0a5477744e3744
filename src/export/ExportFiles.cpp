// SPDX-License-Identifier: GPL-3.0-or-later
#include "export/ExportFiles.h"

#include "library/MJRecipe.h"
#include "platform/Files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// File systems take 255 bytes a name; leave room for an extension.
constexpr qsizetype MaximumNameBytes = 200;

bool copyTree(const QString &from, const QString &to)
{
    // Hidden and system entries are included so that dot files travel with the package. "." and
    // ".." are left out so the walk does not loop on the folder itself or its parent.
    QDirIterator entries(from,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        const QString target = to + QLatin1Char('/') + entry.fileName();
        // A package holds plain files and folders; anything else is not copied.
        if (entry.isSymLink())
            continue;
        if (entry.isDir()) {
            // The first failing mkdir or nested copy ends the walk with false. copyPackage then
            // discards the partial folder.
            if (!QDir().mkdir(target) || !copyTree(entry.filePath(), target))
                return false;
        } else if (entry.isFile()) {
            if (!QFile::copy(entry.filePath(), target))
                return false;
        }
    }
    return true;
}

} // namespace

namespace ExportFiles {

QString fileName(const MJRecipe &recipe, const QString &extension)
{
    QString name = recipe.safeName();
    for (QChar &c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c == u'/')
            c = u' ';
    }
    name = name.trimmed();
    // UTF-8 bytes are counted, not characters. A name of 100 two-byte letters is exactly 200 bytes
    // and passes. With 101 letters it is 202 bytes, so one letter is chopped. A high surrogate
    // left dangling at the end is chopped too, so no half pair remains.
    while (name.toUtf8().size() > MaximumNameBytes) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate())
            name.chop(1);
    }
    // An empty name, "." or ".." would point at the folder itself or its parent, so a fixed name
    // replaces it.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("Recipe");
    return extension.isEmpty() ? name : name + QLatin1Char('.') + extension;
}

bool writeReplacing(const QString &path, const QByteArray &bytes)
{
    // The folder is the user's choice (or the iPod's): never made here.
    return QFileInfo(QFileInfo(path).absolutePath()).isDir() && Files::writeAtomically(path, bytes);
}

bool copyPackage(const QString &package, const QString &target)
{
    const QFileInfo source(package);
    if (!source.isDir() || source.isSymLink() || QFileInfo::exists(target) ||
        QFileInfo(target).isSymLink())
        return false;
    const QString folder = QFileInfo(target).absolutePath();
    // The partial copy is made inside the target's own folder, so the final rename stays within
    // one directory. Until setAutoRemove(false) runs, the QTemporaryDir deletes it on every early
    // return.
    QTemporaryDir partial(folder + QStringLiteral("/.marjolen-export-XXXXXX"));
    if (!partial.isValid() || !copyTree(source.absoluteFilePath(), partial.path()))
        return false;
    // The target is checked again because it may have appeared during the copy, so an existing
    // package is still not replaced.
    if (QFileInfo::exists(target) || !QDir().rename(partial.path(), target))
        return false;
    partial.setAutoRemove(false);
    // A temporary folder is private to its owner; a package is not.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                      QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                      QFileDevice::ExeOther);
    return true;
}

} // namespace ExportFiles
