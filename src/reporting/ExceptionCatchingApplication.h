// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <exception>
#include <functional>
#include <QEvent>
#include <QObject>

namespace ExceptionReporting {

// Runs the delivery of one event; an exception that escapes it is handed to
// the crash reporter (or logged without one) and the event counts as not
// handled. The application goes on.
bool deliverGuarded(const std::function<bool()> &deliver);

} // namespace ExceptionReporting

// The application object, with every event delivered under
// ExceptionReporting::deliverGuarded(). Base is QCoreApplication,
// QGuiApplication or QApplication.
template<class Base> class ExceptionCatchingApplication : public Base
{
public:
    using Base::Base;

    bool notify(QObject *receiver, QEvent *event) override
    {
        return ExceptionReporting::deliverGuarded([&] { return Base::notify(receiver, event); });
    }
};
