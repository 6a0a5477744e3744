// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "export/ExportDestinations.h"

// The desktop's own programs: the file browser through the desktop services,
// mail through xdg-email (with subject, body and attachment), or a mailto:
// address when xdg-email cannot be started (then without the attachment).
class SystemDesktopHandoff : public DesktopHandoff
{
public:
    void openInFileBrowser(const QString &path) override;
    void composeMail(const QString &subject, const QString &body,
                     const QString &attachment) override;

    // The address handed to the desktop when xdg-email is missing.
    static QString mailtoAddress(const QString &subject, const QString &body);
};
