#include "platform/SettingsStore.h"

#include "platform/MessageBox.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <QThread>
#include <cerrno>
#include <map>
#include <sys/stat.h>

namespace platform {

struct QSettingsStore::Open
{
    struct App
    {
        std::unique_ptr<QSettings> file; // null: the file is not opened, or could not be kept aside
        std::map<QString, QString> memory; // the values of a session without a file
        bool changing = false; // inside Change: its saves wait for its end
    };
    std::map<QString, App> byApp;
    RenameFile rename;
    bool toldUnsaved = false; // the session's first failed write has been told
};

namespace {

// Settings of any real use take a few kilobytes.
constexpr qint64 MaxSettingsBytes = 16 * 1024 * 1024;

const QString LeftOnDefaults = QStringLiteral("It was left untouched; this session uses the default settings, and "
                                              "changes to them are not saved.");

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file QSettings keeps an application's values in, in the user's scope. QSettings reads its
// file as it is made, so the name is asked of one made for a name that no file has.
QString userFilePath(const QString& appName)
{
    const QString probeName = QStringLiteral("turnwise-settings-path");
    const QString probe = QSettings(QSettings::NativeFormat, QSettings::UserScope, probeName).fileName();
    const qsizetype at = probe.lastIndexOf(probeName);
    return probe.left(at) + appName + probe.mid(at + probeName.size());
}

// Why the settings file must not be opened, as the end of a sentence; empty when it may. What
// does not exist, a link that leads nowhere or in a circle included, QSettings takes as no file.
QString unfitToOpen(const QString& path)
{
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR || errno == ELOOP)
            return QString();
        // A folder on the way that may not be searched: QSettings would take the file as
        // missing, and write the defaults over it once the folder opens.
        return QStringLiteral("cannot be read");
    }
    const QFileInfo info(path); // through links
    // Opened, a FIFO blocks for ever and a device never ends.
    if (!info.isFile())
        return QStringLiteral("is not a regular file");
    if (info.size() > MaxSettingsBytes)
        return QStringLiteral("is larger than %1 MB").arg(MaxSettingsBytes / (1024 * 1024));
    // QSettings would take it as empty, and write the defaults over it once it could.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read");
    return QString();
}

std::unique_ptr<QSettings> openSettings(const QString& appName)
{
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, appName);
    // Each write goes to a new file renamed over the old one: no reader, and no program ended
    // in the middle of a write, sees half of it. (Qt's default, which this store relies on.)
    settings->setAtomicSyncRequired(true);
    return settings;
}

// The lock of one change, given back when it is destroyed; null where none can be made, or
// where another program has held it for ChangeLockWait. Not QSettings' own <file>.lock, which
// each write takes for itself.
std::unique_ptr<QLockFile> takeChangeLock(const QString& settingsFile)
{
    auto lock = std::make_unique<QLockFile>(settingsFile + QStringLiteral(".change.lock"));
    const QDeadlineTimer deadline(QSettingsStore::ChangeLockWait);
    // Tried again every millisecond: QLockFile's own wait sleeps 100 ms and more between tries,
    // where a change takes a few milliseconds. A lock whose program has ended is taken over.
    while (!lock->tryLock(0)) {
        if (lock->error() != QLockFile::LockFailedError || deadline.hasExpired())
            return nullptr;
        QThread::msleep(1);
    }
    return lock;
}

} // namespace

QSettingsStore::QSettingsStore(RenameFile rename) : open_(std::make_unique<Open>())
{
    open_->rename = rename ? std::move(rename) : RenameFile([](const QString& from, const QString& to) {
        return QFile::rename(from, to);
    });
}

QSettingsStore::~QSettingsStore() = default;

QSettings* QSettingsStore::settingsFor(const QString& appName)
{
    const auto known = open_->byApp.find(appName);
    if (known != open_->byApp.end())
        return known->second.file.get();
    Open::App& app = open_->byApp[appName];
    const QString userFile = userFilePath(appName);
    if (const QString unfit = unfitToOpen(userFile); !unfit.isEmpty()) {
        MsgBox(QStringLiteral("The settings file %1 %2. ").arg(QDir::toNativeSeparators(userFile), unfit) +
                   LeftOnDefaults,
               vbInformation);
        return nullptr;
    }
    app.file = openSettings(appName);
    if (app.file->status() != QSettings::FormatError)
        return app.file.get();

    // Keep what cannot be read for the user, never over an earlier kept file, and start over
    // beside it.
    const QString path = app.file->fileName();
    app.file.reset();
    QString kept = path + QStringLiteral(".bad");
    for (int n = 1; QFileInfo::exists(kept); ++n)
        kept = path + QStringLiteral(".bad") + QString::number(n);
    if (open_->rename(path, kept)) {
        app.file = openSettings(appName);
        MsgBox(QStringLiteral("The settings file %1 could not be read. It was kept as %2, and a new settings "
                              "file was started.")
                   .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(kept)),
               vbInformation);
    } else {
        // Written to, QSettings would replace the unreadable file in place.
        MsgBox(QStringLiteral("The settings file %1 could not be read, nor kept under another name. ")
                       .arg(QDir::toNativeSeparators(path)) +
                   LeftOnDefaults,
               vbInformation);
    }
    return app.file.get();
}

QString QSettingsStore::GetSetting(const QString& appName, const QString& section, const QString& key,
                                   const QString& defaultValue)
{
    const QString path = section + u'/' + key;
    if (QSettings* s = settingsFor(appName))
        return s->contains(path) ? s->value(path).toString() : defaultValue;
    const auto& memory = open_->byApp[appName].memory;
    const auto it = memory.find(path);
    return it == memory.end() ? defaultValue : it->second;
}

void QSettingsStore::SaveSetting(const QString& appName, const QString& section, const QString& key,
                                 const QString& value)
{
    const QString path = section + u'/' + key;
    if (QSettings* s = settingsFor(appName)) {
        s->setValue(path, value);
        if (open_->byApp[appName].changing)
            return; // written with the rest of the change
        sync(*s);
        tellIfUnsaved(*s);
        return;
    }
    open_->byApp[appName].memory[path] = value;
}

void QSettingsStore::Refresh(const QString& appName)
{
    if (QSettings* s = settingsFor(appName))
        sync(*s);
}

void QSettingsStore::Change(const QString& appName, const std::function<void()>& change)
{
    QSettings* s = settingsFor(appName);
    Open::App& app = open_->byApp[appName];
    // In memory no other program comes between; inside a change, this one is part of it.
    if (!s || app.changing) {
        change();
        return;
    }
    {
        const std::unique_ptr<QLockFile> lock = takeChangeLock(s->fileName());
        sync(*s);
        app.changing = true;
        change();
        app.changing = false;
        sync(*s);
    }
    // Once the lock is given back: the message waits for the user.
    tellIfUnsaved(*s);
}

void QSettingsStore::tellIfUnsaved(const QSettings& settings)
{
    // Not fatal: the value lives on in memory, and QSettings writes it with the next one that
    // can be written. The status keeps the first error, so it is told once.
    if (settings.status() == QSettings::AccessError && !open_->toldUnsaved) {
        open_->toldUnsaved = true;
        MsgBox(QStringLiteral("The settings file %1 could not be written. Changes to the settings are not saved; "
                              "they hold for this session only.")
                   .arg(QDir::toNativeSeparators(settings.fileName())),
               vbInformation);
    }
}

void QSettingsStore::sync(QSettings& settings)
{
    // QSettings, in this program and in others, tells that the file changed by its size and its
    // modification time to the millisecond: a change of the same size within the millisecond of
    // the one before would go unseen, and a program would read and write on from its old copy.
    // A file this write changed is therefore given a later time than the one before.
    const QString path = settings.fileName();
    const QFileInfo before(path);
    const QDateTime beforeTime = before.exists() ? before.lastModified() : QDateTime();
    const QByteArray beforeBytes = beforeTime.isValid() ? fileBytes(path) : QByteArray();
    settings.sync();
    if (!beforeTime.isValid())
        return; // a program that saw no file reads it whatever its time
    const QFileInfo after(path);
    if (after.exists() && after.lastModified() <= beforeTime && fileBytes(path) != beforeBytes) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            file.setFileTime(beforeTime.addMSecs(1), QFileDevice::FileModificationTime);
    }
}

} // namespace platform
