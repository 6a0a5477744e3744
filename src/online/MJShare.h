// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "library/MJRecipe.h"

#include <functional>
#include <QList>
#include <QObject>
#include <QString>

class Defaults;
class ImportProgress;
class QNetworkAccessManager;
class QNetworkReply;

// Sharing recipes with the catalogue service, which reviews them for its
// catalogue: a confirmation, then one post of the recipes and the sender's
// address ("SHAREDEMAIL"), its progress shown on the progress sheet.
class MJShare : public QObject
{
    Q_OBJECT
public:
    struct Confirmation
    {
        QString messageText;
        QString informativeText;
        QString defaultButton;   // "Submit"
        QString alternateButton; // "Cancel"
    };
    // What sharing asks of the window. Every hook may be empty: without a
    // confirmer nothing is sent.
    struct Hooks
    {
        // Asks; `answered(true)` when the user chose Submit.
        std::function<void(const Confirmation &, std::function<void(bool submit)> answered)>
            confirm;
        ImportProgress *progress = nullptr;
        std::function<void()> beep;
        // "Error in converting recipes for sending" with its button "OK".
        std::function<void(const QString &message, const QString &button)> alert;
    };

    MJShare(Defaults &defaults, QObject *parent = nullptr);
    ~MJShare() override;
    static MJShare *sharedInstance();

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // The recipes as the user sees them (converted to the user's measuring
    // system). A second share replaces the recipes a first one still asks
    // about.
    void shareRecipes(const QList<MJRecipe> &recipes);
    // Sends without asking (the tool's --yes, or after the confirmation).
    void send();
    bool isSending() const { return m_reply != nullptr; }

    static Confirmation confirmationFor(int count);
    static QString sendingText(int count);
    static QString succeededText();
    static QString failedText();
    static QString conversionErrorText();

Q_SIGNALS:
    void finished(bool succeeded);

private:
    void done(bool succeeded, const QString &error);

    Defaults &m_defaults;
    Hooks m_hooks;
    QNetworkAccessManager *m_network;
    QNetworkReply *m_reply = nullptr;
    QList<MJRecipe> m_recipes;
};
