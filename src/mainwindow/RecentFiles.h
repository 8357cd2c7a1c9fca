#pragma once
// The recent-file list: application "CNC", section "RecentFilePaths", keys "0" (newest) to
// "4", each a full path; the menu shows the first four.

#include <QString>
#include <QStringList>

namespace platform { class SettingsStore; }

namespace mainwindow::recent {

inline const QString RecentFilesSection = QStringLiteral("RecentFilePaths");
inline const QString NoRecentFilesCaption = QStringLiteral("Recent Files");

// The part of a path after its last "\" or "/"; the whole path when it has neither.
QString GetFileName(const QString& path);

// Entry `index` of the list; "" when missing.
QString RecentFileEntry(platform::SettingsStore& store, int index);

// The menu captions, "&1   name" to "&4   name", ending at the first empty entry; none when
// entry "0" is empty.
QStringList RecentFileCaptions(platform::SettingsStore& store);

// Each change below is one change of the store (SettingsStore::Change): made on the list as it
// stands now, whatever another program or window did to it since this one last read it, and
// seen by others whole.

// Puts `path` at the top. The entries the menu shows (those RecentFileCaptions makes) move
// down by one, so with four shown the old entry "4" is lost.
void PushRecentFile(platform::SettingsStore& store, const QString& path);

// Moves entry `index` (0 to 3) to the top; the entries above it move down by one.
void RaiseRecentFile(platform::SettingsStore& store, int index);

// Recent item `index`, which names `path`, was chosen: its own entry goes to the top while it
// still holds the path, else the top-most shown entry that does; with none, the path is pushed
// as a file opened anew. The list may have changed since the menu was built (another program).
void ReopenRecentFile(platform::SettingsStore& store, const QString& path, int index);

} // namespace mainwindow::recent
