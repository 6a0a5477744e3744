// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <QByteArray>
#include <QVariantMap>

// Reads back the RecipeML documents our own writer produces, without
// building an XML tree: loading a large library spends most of its time on
// these files. It accepts only the exact layout the writer emits and gives
// exactly what the general reader gives for it; for anything else (a
// document another program wrote, or edited by hand) it gives nothing and the
// caller uses the general reader.
namespace RecipeMLFastReader {

// The recipe dictionary (without the package's Data.plist keys), or nothing.
std::optional<QVariantMap> read(const QByteArray &document);

} // namespace RecipeMLFastReader
