/*
 * Implements the shared QtCore test helpers: a settings store held in memory that notes the
 * application name of every read and write, a message-box hook that records each box and answers
 * it from a queue, whole-file read and write helpers, a probe of whether folder modes bind this
 * process, the redirection of user folders into a temporary home, and a listing of the loaded Qt
 * libraries. GetSetting, SaveSetting, Put and Has all share the values map, but only SaveSetting
 * appends to writes.
 */
#include "CoreTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <link.h>

QString RecordingStore::GetSetting(const QString& appName, const QString& section, const QString& key,
                                   const QString& defaultValue)
{
    appNames << appName;
    const auto it = values.find({section, key});
    // A key set neither by Put nor by SaveSetting yields the caller's default, and the lookup
    // inserts nothing, so Has stays false.
    return it == values.end() ? defaultValue : it->second;
}

void RecordingStore::SaveSetting(const QString& appName, const QString& section, const QString& key,
                                 const QString& value)
{
    appNames << appName;
    writes.push_back({section, key, value});
    // Later GetSetting calls read this value back, and a second write of the same key replaces it
    // but adds another entry to writes.
    values[{section, key}] = value;
}

void RecordingStore::Put(const QString& section, const QString& key, const QString& value)
{
    values[{section, key}] = value;
}

bool RecordingStore::Has(const QString& section, const QString& key) const
{
    return values.count({section, key}) != 0;
}

// Quoted, on one line: line breaks and other controls escaped, the rest as it reads.
void PrintTo(const QString& text, std::ostream* os)
{
    QString shown;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"': shown += u"\\\""; break;
        case u'\\': shown += u"\\\\"; break;
        case u'\r': shown += u"\\r"; break;
        case u'\n': shown += u"\\n"; break;
        case u'\t': shown += u"\\t"; break;
        default:
            // Other control characters and DEL print as two hex digits, so a 0x01 character shows
            // as \x01.
            const bool control = c.unicode() < 0x20 || c.unicode() == 0x7f;
            shown += control ? QStringLiteral("\\x%1").arg(int(c.unicode()), 2, 16, QChar(u'0')) : QString(c);
        }
    }
    *os << '"' << shown.toStdString() << '"';
}

// As a test writes one: {"TextEditor", "Font", "Courier New"}.
void PrintTo(const RecordingStore::Write& write, std::ostream* os)
{
    *os << '{' << ::testing::PrintToString(write.section) << ", " << ::testing::PrintToString(write.key) << ", "
        << ::testing::PrintToString(write.value) << '}';
}

MessageBoxRecorder::MessageBoxRecorder(int fallbackAnswer)
    : fallback(fallbackAnswer),
      hook_(platform::SetMsgBoxHook, [this](const QString& text, int flags, const QString& title) {
          // The box is recorded before it is answered, so shown holds every box even after the
          // queued answers run out.
          shown.push_back({text, flags, title});
          if (answers.empty())
              return fallback;
          // Queued answers are used first in, first out; once the queue is empty, every further
          // box gets fallback.
          const int a = answers.front();
          answers.pop_front();
          return a;
      })
{
}

MessageBoxRecorder::~MessageBoxRecorder() = default;

QByteArray ReadFileBytes(const QString& path, const QByteArray& missing)
{
    QFile f(path);
    // An absent or unreadable file yields `missing`, by default the text <missing>, so it cannot
    // be mistaken for an empty file's empty result.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : missing;
}

QString WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A short write also counts as a failure; the test is marked failed but goes on, and the path
    // is returned either way.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

bool FilePermissionsBind()
{
    QTemporaryDir dir;
    const QString closed = dir.filePath(QStringLiteral("closed"));
    QDir().mkpath(closed);
    // With owner read and execute only, creating a file inside must be refused unless the process
    // ignores folder modes.
    QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(closed + QStringLiteral("/probe"));
    const bool written = probe.open(QIODevice::WriteOnly);
    probe.close();
    probe.remove();
    // Write permission comes back so that the temporary folder can be removed when dir goes out of
    // scope.
    QFile::setPermissions(closed, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return !written;
}

void UseTemporaryUserFolders(const QTemporaryDir& home)
{
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toUtf8());
    // A runtime folder already set is kept; a new one gets owner-only access, the mode Qt expects
    // of a runtime folder.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", (home.path() + "/runtime").toUtf8());
        QDir().mkpath(home.path() + "/runtime");
        QFile::setPermissions(home.path() + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

QStringList LoadedQtModules()
{
    QStringList modules;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            // From a path such as /usr/lib/libQt6Core.so.6 this captures Core; [^/]*$ lets version
            // suffixes follow .so while keeping the match within the file name.
            static const QRegularExpression qtLibrary(QStringLiteral("/libQt6(\\w+)\\.so[^/]*$"));
            const QRegularExpressionMatch m = qtLibrary.match(QString::fromLocal8Bit(info->dlpi_name));
            if (m.hasMatch())
                *static_cast<QStringList*>(data) << m.captured(1);
            // Returning 0 keeps dl_iterate_phdr walking every loaded object.
            return 0;
        },
        &modules);
    return modules;
}
