// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Log.h"
#include "platform/QuitOnSignals.h"
#include "server/CatalogueServer.h"
#include "server/CatalogueStore.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTextStream>

namespace {

// Usage mistakes exit with 2, kept apart from runtime failures, which exit with 1.
enum Status { Success = 0, Failure = 1, UsageError = 2 };

const char *const Usage =
    "Usage: marjolen-catalogue COMMAND --root DIR [ARGUMENTS]\n\n"
    "Serves a Marjolen recipe catalogue kept in DIR.\n\n"
    "Commands:\n"
    "  serve --root DIR [--listen HOST:PORT]   serve the catalogue (default 127.0.0.1:8080;\n"
    "                                          port 0 picks a free one)\n"
    "  publish --root DIR PATH...              add recipes: recipe packages, folders of\n"
    "                                          packages or Marjolen data directories\n"
    "  pending --root DIR                      list shared recipes awaiting review\n"
    "                                          (id, name, sender)\n"
    "  approve --root DIR ID...                publish shared recipes\n"
    "  reject --root DIR ID...                 set shared recipes aside\n";

struct Arguments
{
    QString command;
    QString root;
    // The default applies only when --listen is not given.
    QString listen = QStringLiteral("127.0.0.1:8080");
    QStringList rest;
};

// Returns UsageError so that callers can write return usageError(...) in a single step.
int usageError(QTextStream &err, const QString &message)
{
    err << "marjolen-catalogue: " << message << "\n(see --help)" << Qt::endl;
    return UsageError;
}

// Splits at the last colon so that the colons inside an IPv6 host stay in the host. For example,
// "[::1]:8080" gives host ::1 and port 8080. A colon at position 0, as in ":8080", leaves an empty
// host and is rejected.
std::optional<std::pair<QHostAddress, quint16>> listenAddress(const QString &text)
{
    const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon <= 0)
        return std::nullopt;
    QString host = text.left(colon);
    // Brackets are removed only when they appear at both ends.
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
        host = host.mid(1, host.size() - 2);
    bool ok = false;
    // An empty or non-numeric port fails here. Port 0 passes, and the usage text says it picks a
    // free port.
    const uint port = text.mid(colon + 1).toUInt(&ok);
    const QHostAddress address(host);
    // Only a literal address gives a non-null QHostAddress, so a host name such as localhost is
    // rejected.
    if (!ok || port > 65535 || address.isNull())
        return std::nullopt;
    return std::make_pair(address, quint16(port));
}

// Validates the arguments, prepares the store, starts listening, then blocks in the event loop
// until it is asked to quit.
int serve(const Arguments &arguments, CatalogueStore &store, QTextStream &out, QTextStream &err)
{
    if (!arguments.rest.isEmpty())
        return usageError(err, QStringLiteral("serve takes no further arguments"));
    const auto address = listenAddress(arguments.listen);
    if (!address)
        return usageError(err, QStringLiteral("--listen needs HOST:PORT, such as 127.0.0.1:8080"));
    QString error;
    // The store is prepared before any socket is opened, so a store failure is reported without
    // listening at all.
    if (!store.prepare(&error)) {
        err << "marjolen-catalogue: " << error << Qt::endl;
        return Failure;
    }
    CatalogueServer server(store);
    // listenOn returns the port actually bound, which is how a requested port 0 shows up in the
    // printed URL.
    const quint16 port = server.listenOn(address->first, address->second);
    if (port == 0) {
        err << "marjolen-catalogue: cannot listen on " << arguments.listen << Qt::endl;
        return Failure;
    }
    QString host = address->first.toString();
    // IPv6 hosts are bracketed so the printed URL stays valid.
    if (address->first.protocol() == QAbstractSocket::IPv6Protocol)
        host = QLatin1Char('[') + host + QLatin1Char(']');
    out << "Listening on http://" << host << ':' << port << '/' << Qt::endl;
    installQuitOnSignals();
    return QCoreApplication::exec();
}

// Reads every given path, reports the unreadable ones, and still publishes whatever could be read.
int publish(const Arguments &arguments, CatalogueStore &store, QTextStream &out, QTextStream &err)
{
    if (arguments.rest.isEmpty())
        return usageError(err,
                          QStringLiteral("publish needs at least one recipe package or folder"));
    QStringList unreadable;
    const QList<MJRecipe> recipes = CatalogueStore::readRecipes(arguments.rest, &unreadable);
    for (const QString &path : std::as_const(unreadable))
        err << "marjolen-catalogue: no recipe could be read from '" << path << "'" << Qt::endl;
    const CatalogueStore::PublishResult result = store.publish(recipes);
    for (const CatalogueStore::Published &published : result.added)
        out << "Published " << published.id << '\t' << published.name << '\n';
    for (const QString &name : result.alreadyListed)
        out << "Already in the catalogue\t" << name << '\n';
    // Standard output is flushed before anything is written to standard error, so the two streams
    // keep their order.
    out.flush();
    if (!result.error.isEmpty()) {
        err << "marjolen-catalogue: " << result.error << Qt::endl;
        return Failure;
    }
    // An unreadable path makes the run fail even when other recipes were published.
    return unreadable.isEmpty() ? Success : Failure;
}

int pending(const Arguments &arguments, CatalogueStore &store, QTextStream &out, QTextStream &err)
{
    if (!arguments.rest.isEmpty())
        return usageError(err, QStringLiteral("pending takes no further arguments"));
    // Prints one line per shared recipe: id, name and sender, separated by tabs.
    for (const CatalogueStore::Pending &item : store.pending())
        out << item.id << '\t' << item.name << '\t' << item.sender << '\n';
    return Success;
}

// Handles both approve and reject, one ID at a time. It carries on after an error and reports
// Failure if any ID failed.
int decide(const Arguments &arguments, CatalogueStore &store, QTextStream &out, QTextStream &err)
{
    if (arguments.rest.isEmpty())
        return usageError(err, arguments.command +
                                   QStringLiteral(" needs at least one ID (see pending)"));
    int status = Success;
    for (const QString &id : arguments.rest) {
        QString error;
        if (arguments.command == QLatin1String("approve")) {
            const std::optional<CatalogueStore::Published> published = store.approve(id, &error);
            // A positive id means a new catalogue entry was created. A published result without
            // one means the recipe was already listed.
            if (published && published->id > 0)
                out << "Approved " << id << " as " << published->id << '\t' << published->name
                    << '\n';
            else if (published)
                out << "Approved " << id << ", already in the catalogue\t" << published->name
                    << '\n';
        } else if (store.reject(id, &error)) {
            out << "Rejected " << id << '\n';
        }
        // A non-empty error marks the whole run as failed, whatever the store returned for that
        // ID.
        if (!error.isEmpty()) {
            err << "marjolen-catalogue: " << error << Qt::endl;
            status = Failure;
        }
    }
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("marjolen-catalogue"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MARJOLEN_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);

    // Drops the program name.
    QStringList given = app.arguments().mid(1);
    if (given.isEmpty())
        return usageError(err, QStringLiteral("no command given"));
    // --help or -h anywhere wins over the command and every other option, including --version.
    if (given.contains(QLatin1String("--help")) || given.contains(QLatin1String("-h"))) {
        out << Usage;
        return Success;
    }
    if (given.contains(QLatin1String("--version"))) {
        out << "marjolen-catalogue " << QCoreApplication::applicationVersion() << Qt::endl;
        return Success;
    }
    Arguments arguments;
    // The first argument is always taken as the command. For example, in "--root x serve" the
    // command becomes "--root" and both x and serve go into rest; with no root set, the run stops
    // at the --root check.
    arguments.command = given.takeFirst();
    while (!given.isEmpty()) {
        const QString argument = given.takeFirst();
        // These options take the next argument as their value even if it starts with "--".
        const bool takesValue =
            argument == QLatin1String("--root") || argument == QLatin1String("--listen");
        if (takesValue && given.isEmpty())
            return usageError(err, argument + QStringLiteral(" needs a value"));
        if (argument == QLatin1String("--root"))
            arguments.root = given.takeFirst();
        else if (argument == QLatin1String("--listen"))
            arguments.listen = given.takeFirst();
        else if (argument.startsWith(QLatin1String("--")))
            return usageError(err, QStringLiteral("unknown option '%1'").arg(argument));
        else
            arguments.rest.append(argument);
    }
    // Every command needs a root, serve included, so this check comes before dispatch.
    if (arguments.root.isEmpty())
        return usageError(err, QStringLiteral("--root DIR is required"));
    CatalogueStore store(arguments.root);
    if (arguments.command == QLatin1String("serve"))
        return serve(arguments, store, out, err);
    if (arguments.command == QLatin1String("publish"))
        return publish(arguments, store, out, err);
    if (arguments.command == QLatin1String("pending"))
        return pending(arguments, store, out, err);
    if (arguments.command == QLatin1String("approve") ||
        arguments.command == QLatin1String("reject"))
        return decide(arguments, store, out, err);
    // The store has already been constructed by this point, even when the command turns out to be
    // unknown.
    return usageError(err, QStringLiteral("unknown command '%1'").arg(arguments.command));
}
