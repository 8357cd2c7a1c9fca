/*
 * Keeps the recent-file list in the settings store as numbered keys, "0" newest. Push shifts the
 * shown entries down one key and writes the new path at the top. Raise moves one entry to the top.
 * Reopen picks between the two. Each public change runs inside one store.Change, so the list is
 * read and rewritten as one step.
 */
#include "mainwindow/RecentFiles.h"

#include "platform/SettingsStore.h"
#include "settings/GlobalVariables.h"

#include <algorithm>

namespace mainwindow::recent {

namespace {

void putEntry(platform::SettingsStore& store, int index, const QString& path)
{
    store.SaveSetting(settings::AppName, RecentFilesSection, QString::number(index), path);
}

void push(platform::SettingsStore& store, const QString& path)
{
    // Copies from the bottom up so each entry is read before it is overwritten. With four shown: 3
    // to 4, 2 to 3, 1 to 2, 0 to 1.
    for (int k = int(RecentFileCaptions(store).size()) - 1; k >= 0; --k)
        putEntry(store, k + 1, RecentFileEntry(store, k));
    putEntry(store, 0, path);
}

void raise(platform::SettingsStore& store, int index)
{
    // Read before the shift overwrites its key; entries below index are left as they are.
    const QString p = RecentFileEntry(store, index);
    for (int k = index - 1; k >= 0; --k)
        putEntry(store, k + 1, RecentFileEntry(store, k));
    putEntry(store, 0, p);
}

} // namespace

QString GetFileName(const QString& path)
{
    // With neither separator both searches give -1, and the whole path is returned.
    const qsizetype cut = std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return cut < 0 ? path : path.mid(cut + 1);
}

QString RecentFileEntry(platform::SettingsStore& store, int index)
{
    return store.GetSetting(settings::AppName, RecentFilesSection, QString::number(index));
}

QStringList RecentFileCaptions(platform::SettingsStore& store)
{
    QStringList captions;
    for (int i = 0; i < 4; ++i) {
        const QString entry = RecentFileEntry(store, i);
        // The list ends at the first gap, so entries after an empty key are not shown.
        if (entry.isEmpty())
            break;
        captions << QStringLiteral("&") + QString::number(i + 1) + QStringLiteral("   ") + GetFileName(entry);
    }
    return captions;
}

void PushRecentFile(platform::SettingsStore& store, const QString& path)
{
    store.Change(settings::AppName, [&] { push(store, path); });
}

void RaiseRecentFile(platform::SettingsStore& store, int index)
{
    store.Change(settings::AppName, [&] { raise(store, index); });
}

void ReopenRecentFile(platform::SettingsStore& store, const QString& path, int index)
{
    store.Change(settings::AppName, [&] {
        const int shown = int(RecentFileCaptions(store).size());
        // Keeps the chosen index only while it still holds the path; otherwise the topmost shown
        // entry with that path is used.
        int entry = index >= 0 && index < shown && RecentFileEntry(store, index) == path ? index : -1;
        for (int i = 0; i < shown && entry < 0; ++i)
            if (RecentFileEntry(store, i) == path)
                entry = i;
        if (entry < 0)
            push(store, path);
        else
            raise(store, entry);
    });
}

} // namespace mainwindow::recent
