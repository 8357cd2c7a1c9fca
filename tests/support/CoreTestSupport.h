#pragma once
// What every test program shares, on QtCore alone: a settings store in memory that records its
// writes, a message-box answerer that records what would have been shown, and whole-file
// helpers. The programs that test the core without a window system link only this
// (turnwise_test_support_core, with the main of test_main_core.cpp).

#include "QStringPrinter.h"
#include "platform/Hook.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <deque>
#include <iosfwd>
#include <map>
#include <tuple>
#include <vector>

class QTemporaryDir;

class RecordingStore : public platform::SettingsStore
{
public:
    struct Write
    {
        QString section, key, value;
        bool operator==(const Write&) const = default;
    };

    QString GetSetting(const QString& appName, const QString& section, const QString& key,
                       const QString& defaultValue = QString()) override;
    void SaveSetting(const QString& appName, const QString& section, const QString& key,
                     const QString& value) override;

    // Sets a value without recording it as a write of the program.
    void Put(const QString& section, const QString& key, const QString& value);
    bool Has(const QString& section, const QString& key) const;

    std::vector<Write> writes;
    std::map<std::tuple<QString, QString>, QString> values;
    QStringList appNames; // every application name asked for
};

// A failing comparison shows a write as text (QString's printer is in QStringPrinter.h).
void PrintTo(const RecordingStore::Write& write, std::ostream* os);

struct ShownMessage
{
    QString text;
    int flags = 0;
    QString title;
};

// While alive, answers every message box: from `answers` in order, then with `fallback`.
class MessageBoxRecorder
{
public:
    explicit MessageBoxRecorder(int fallback = platform::vbOK);
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    std::vector<ShownMessage> shown;
    std::deque<int> answers;
    int fallback;

private:
    platform::ScopedHook<platform::MsgBoxHandler> hook_;
};

// A file's bytes, or `missing` when it cannot be read; and a file written whole, its folder
// made first (a test failure when it cannot be written), returning its path.
QByteArray ReadFileBytes(const QString& path, const QByteArray& missing = QByteArrayLiteral("<missing>"));
QString WriteFileBytes(const QString& path, const QByteArray& bytes);

// False where this process may write into a folder that its mode keeps it out of (root):
// there a test of a refused write cannot fail.
bool FilePermissionsBind();

// Points the settings, cache and (when none is set) runtime folders into `home`, so that no
// test reads or writes the user's own: every test main does this before its application.
void UseTemporaryUserFolders(const QTemporaryDir& home);

// The Qt modules this process has loaded ("Core", "Gui", ...), in load order: a program that
// needs no window system loads "Core" alone.
QStringList LoadedQtModules();
