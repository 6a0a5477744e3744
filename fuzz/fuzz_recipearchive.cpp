// SPDX-License-Identifier: GPL-3.0-or-later
// Foreign bytes as a downloaded catalogue archive, unpacked into a folder of
// a sandbox: whatever the archive holds, nothing may appear outside that
// folder, and a refused archive leaves nothing behind.
#include "online/RecipeArchive.h"
#include "platform/Log.h"

#include <cstdint>
#include <cstdlib>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QTemporaryDir *sandbox = nullptr;

qsizetype entriesUnder(const QString &folder)
{
    qsizetype count = 0;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        // Only files and folders are ever written.
        if (info.isSymLink() || (!info.isFile() && !info.isDir()))
            std::abort();
        ++count;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    setLogQuiet(true);
    sandbox = new QTemporaryDir;
    return sandbox->isValid() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString root = sandbox->path();
    const QString target = root + QStringLiteral("/inside/out");
    RecipeArchive::Limits limits;
    limits.maximumBytes = 4 * 1024 * 1024;
    limits.maximumEntries = 200;
    const RecipeArchive::Result result = RecipeArchive::unpackData(bytes, target, limits);
    const qsizetype inside = QFileInfo::exists(target) ? entriesUnder(target) : 0;
    // Everything there is is inside the target: the sandbox holds the
    // target's parent and the target, nothing more.
    if (entriesUnder(root) != inside + (QFileInfo::exists(target)                             ? 2
                                        : QFileInfo::exists(root + QStringLiteral("/inside")) ? 1
                                                                                              : 0))
        std::abort();
    if (!result.ok && QFileInfo::exists(target))
        std::abort();
    // What it reports is there (folders made on the way to a file are not
    // reported entries of their own).
    if (result.ok && inside < result.written.size())
        std::abort();
    for (const QString &written : result.written) {
        if (!QFileInfo::exists(target + QLatin1Char('/') + written))
            std::abort();
    }
    QDir(root + QStringLiteral("/inside")).removeRecursively();
    return 0;
}
