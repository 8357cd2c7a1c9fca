#pragma once
// The per-user settings store: application, section and key to a string.

#include <QString>
#include <functional>
#include <memory>

class QSettings;

namespace platform {

class SettingsStore
{
public:
    virtual ~SettingsStore() = default;
    // The stored text, or defaultValue when the key is absent.
    virtual QString GetSetting(const QString& appName, const QString& section, const QString& key,
                               const QString& defaultValue = QString()) = 0;
    virtual void SaveSetting(const QString& appName, const QString& section, const QString& key,
                             const QString& value) = 0;
    // Reads the application's values afresh, with what other programs saved since. A store
    // that no other program shares has nothing to do.
    virtual void Refresh(const QString& /*appName*/) {}
    // Runs `change`, which reads and saves the application's values, as one change: on the
    // values as they are now, with no other program's change in between, and with its saves
    // kept back and written together at its end. A change inside a change is part of it.
    virtual void Change(const QString& appName, const std::function<void()>& change)
    {
        Refresh(appName);
        change();
    }
};

// The store on QSettings' native format: on Linux one INI file per application,
// $XDG_CONFIG_HOME/<app>.conf (~/.config/CNC.conf), one group per section.
//
// A file that cannot be parsed is kept for the user under the first free name of
// <file>.bad, <file>.bad1, <file>.bad2, ... and a new file is started; when it cannot be kept
// (the rename fails) it is left untouched and the store runs on in memory for the session.
// Either way a message box says which. A file that is not a regular file (a FIFO, a device, a
// folder), is larger than 16 MB or cannot be read is not opened at all, not even to look at:
// the store runs in memory, and a message box says why.
//
// A value that cannot be written (the file or its folder is read-only) lives on in memory for
// the session, and the next write tries again; the first such failure of the session is told
// in a message box, later ones are not.
//
// A change is made under a lock file beside the settings file, <file>.change.lock, which every
// program on the store takes: the lock of a program that ended while it held it is taken over,
// and one held by a live program is waited for ChangeLockWait at most. Where no lock can be
// made (a read-only folder), or the wait ends, the change goes on without one. Its saves go to
// the file in one write, which replaces the file whole.
class QSettingsStore : public SettingsStore
{
public:
    // Moves a file to a new name; true on success. Replaceable to show a failing rename.
    using RenameFile = std::function<bool(const QString& from, const QString& to)>;

    explicit QSettingsStore(RenameFile rename = {});
    ~QSettingsStore() override;
    QString GetSetting(const QString& appName, const QString& section, const QString& key,
                       const QString& defaultValue = QString()) override;
    void SaveSetting(const QString& appName, const QString& section, const QString& key,
                     const QString& value) override;
    void Refresh(const QString& appName) override;
    void Change(const QString& appName, const std::function<void()>& change) override;

    // Far longer than any change takes (milliseconds), short enough not to seem hung.
    static constexpr int ChangeLockWait = 2000; // ms

private:
    // Null when the app's file is not opened, or could not be read nor kept aside: the store
    // then runs in memory.
    QSettings* settingsFor(const QString& appName);
    // Writes what is pending and reads what other programs wrote.
    void sync(QSettings& settings);
    // Tells the session's first failed write.
    void tellIfUnsaved(const QSettings& settings);
    struct Open;
    std::unique_ptr<Open> open_;
};

} // namespace platform
