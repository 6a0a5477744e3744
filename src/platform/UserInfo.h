// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace UserInfo {

// The logged-in user's full name (from the account's comment field), or the
// login name when the account has no full name.
QString fullUserName();

} // namespace UserInfo
