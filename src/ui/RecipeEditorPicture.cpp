// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/RecipeEditorPicture.h"

#include "ui/PictureFiles.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPixmap>

RecipeEditorPicture::RecipeEditorPicture(QWidget *parent)
    : QLabel(parent)
{
    setObjectName(QStringLiteral("pictureWell"));
    setAccessibleName(tr("Recipe picture"));
    setAccessibleDescription(tr("Drop a picture here, or press Space to choose one."));
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    setFixedSize(180, 180);
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(true);
    setWordWrap(true);
    // Run once here so an empty well shows its drop prompt from the start.
    refresh();
}

void RecipeEditorPicture::showImage(const QImage &image)
{
    m_image = image;
    refresh();
}

void RecipeEditorPicture::refresh()
{
    if (m_image.isNull()) {
        // With no image the old pixmap is cleared as well, so the prompt text takes its place
        // rather than a stale picture.
        setPixmap(QPixmap());
        setText(tr("Drop a picture here"));
        return;
    }
    setText(QString());
    // Scaled from the kept full image each time, leaving 4 pixels spare on every side: with a
    // 176×176 contents rect the room is 168×168, so a 400×200 picture shows at 168×84.
    const QSize room = contentsRect().size() - QSize(8, 8);
    setPixmap(
        QPixmap::fromImage(m_image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void RecipeEditorPicture::take(const QImage &image)
{
    // A null image, from an unreadable file or drop, leaves the current picture in place and sends
    // no signal.
    if (image.isNull())
        return;
    showImage(image);
    Q_EMIT imageChosen(image);
}

bool RecipeEditorPicture::choosePicture()
{
    const QString path = PictureFiles::choose(this);
    if (path.isEmpty())
        return false;
    const QImage image = PictureFiles::read(path);
    take(image);
    // Cancelling returns false before take; an unreadable file reaches take, which ignores it, and
    // false is returned here too.
    return !image.isNull();
}

QImage RecipeEditorPicture::imageFrom(const QMimeData *data)
{
    return data ? PictureFiles::fromDrop(*data) : QImage();
}

void RecipeEditorPicture::dragEnterEvent(QDragEnterEvent *event)
{
    // Any URL is accepted while dragging; whether it holds a readable picture is known only at the
    // drop, which is refused when no image comes of it.
    if (event->mimeData()->hasImage() || event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void RecipeEditorPicture::dropEvent(QDropEvent *event)
{
    const QImage image = imageFrom(event->mimeData());
    if (image.isNull())
        return;
    take(image);
    event->acceptProposedAction();
}

void RecipeEditorPicture::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_UNUSED(event);
    choosePicture();
}

void RecipeEditorPicture::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        choosePicture();
        return;
    }
    QLabel::keyPressEvent(event);
}

void RecipeEditorPicture::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    refresh();
}
