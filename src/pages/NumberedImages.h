// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

// The cooking view's step badges: an orange disc with the step's number in
// white, drawn once and kept in the data directory's "NumberedImages" folder
// as "<n>.tif".
namespace NumberedImages {

// The badge file of step n (from 1). An existing file is reused; a missing
// one is drawn and written. The path is returned even when it could not be
// written (logged).
QString pathForNumberedImage(int number);

// The 32 × 32 badge itself.
QImage drawBadge(int number);

} // namespace NumberedImages
