// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UserInfo.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace UserInfo {

QString fullUserName()
{
    // Worked out once, on the first call, and kept for the life of the process; later changes to
    // the account or the environment are not seen.
    static const QString name = [] {
#ifdef Q_OS_UNIX
        if (const passwd *account = getpwuid(getuid())) {
            const QString gecos =
                QString::fromLocal8Bit(account->pw_gecos ? account->pw_gecos : "");
            // The full name is the first comma-separated field of the comment, so a field of "A
            // B,,," gives "A B".
            const QString full = gecos.section(QLatin1Char(','), 0, 0).trimmed();
            if (!full.isEmpty())
                return full;
            if (account->pw_name && *account->pw_name)
                return QString::fromLocal8Bit(account->pw_name);
        }
#endif
        // Still empty when neither variable is set.
        QString login = qEnvironmentVariable("USER");
        if (login.isEmpty())
            login = qEnvironmentVariable("USERNAME");
        return login;
    }();
    return name;
}

} // namespace UserInfo
