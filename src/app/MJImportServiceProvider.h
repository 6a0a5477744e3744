// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <optional>
#include <QString>

// Text handed to Marjolen from outside (dropped on the window or pasted into
// the text-import window) on its way to the text import: text that looks
// like a file path is not a recipe, and escaped Unicode ("\u00e9") is
// turned into characters first.
class MJImportServiceProvider
{
public:
    // handleTextImport: the application's text import; returns how many
    // recipes it imported.
    explicit MJImportServiceProvider(std::function<int(const QString &)> handleTextImport);

    // Imports the text; nothing when there is none (with the error text in
    // `error`) or when it holds a path. Returns how many recipes came in.
    int importText(const std::optional<QString> &text, QString *error = nullptr) const;

private:
    std::function<int(const QString &)> m_handleTextImport;
};
