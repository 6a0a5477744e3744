// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/PdfPrint.h"

#include "pages/DisplayListPainter.h"

#include <QDateTime>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>

bool printToPdf(const DisplayList &list, const QString &path)
{
    // QSaveFile writes to a temporary file, so an existing PDF at path is replaced only when
    // commit succeeds.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        // The writer lives in this inner block so it is destroyed, and no longer refers to the
        // file, before commit or cancel.
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Marjolen"));
        writer.setResolution(300);
        // The painter keeps the margins itself, the header inside the top one.
        writer.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        // A zero result from the painter counts as failure. Cancelling then discards everything
        // written, and any earlier file stays as it was.
        if (DisplayListPainter::print(list, writer, QDateTime::currentDateTime()) == 0) {
            file.cancelWriting();
            return false;
        }
    }
    return file.commit();
}
