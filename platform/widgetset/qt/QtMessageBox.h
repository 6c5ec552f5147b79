// Message boxes of the Qt widgetset: a QMessageBox with the MB_ buttons and icon of the
// flags, the text shown as plain text, and the answer as an ID code. Shown modally; a
// watcher (set by tests) gets the box once it is on screen, to read and answer it.
#pragma once

#include <QMessageBox>
#include <functional>
#include <string>

namespace halvix {

using TQtMessageBoxWatcher = std::function<void(QMessageBox& box)>;

int ShowQtMessageBox(const std::string& text, const std::string& caption, unsigned flags,
                     const TQtMessageBoxWatcher& watcher);

} // namespace halvix
