// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Log.h"
#include "reporting/ExceptionCatchingApplication.h"
#include "reporting/VMExceptionHandler.h"

namespace ExceptionReporting {

bool deliverGuarded(const std::function<bool()> &deliver)
{
    try {
        // When nothing is thrown, the bool returned is notify's result for the event.
        return deliver();
    } catch (const std::exception &exception) {
        // std::exception is caught first so that its type and what() reach the report. Without a
        // shared handler, the exception is only logged.
        if (VMExceptionHandler *handler = VMExceptionHandler::sharedInstance())
            handler->handleException(exception);
        else
            mjLog(QStringLiteral("An exception escaped an event handler: %1")
                      .arg(QString::fromLocal8Bit(exception.what())));
    } catch (...) {
        // Anything else has no type or message to read, so it is reported with fixed texts and no
        // frames.
        if (VMExceptionHandler *handler = VMExceptionHandler::sharedInstance())
            handler->handleException(QStringLiteral("unknown"),
                                     QStringLiteral("An exception of an unknown type"), {});
        else
            mjLog(QStringLiteral("An exception of an unknown type escaped an event handler."));
    }
    return false;
}

} // namespace ExceptionReporting
