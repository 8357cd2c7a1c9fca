/*
 * Finds the program's folder, either the executable's real folder or a path a test installed, and
 * maps Windows-style names onto it. ResolvePath rebuilds a path part by part, looking each part
 * that does not exist as spelled up case-insensitively in the folder built so far. ProgramFile
 * joins AppPath and the name and passes the result through ResolvePath.
 */
#include "platform/AppPaths.h"

#include "platform/Hook.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {
// A function-local static, so the hook exists on first use whatever the order in which the program
// starts up.
Hook<QString>& overridePath()
{
    static Hook<QString> p;
    return p;
}
} // namespace

QString AppPath()
{
    // An empty override means none is installed, so setting an empty path through SetAppPathHook
    // brings back the real folder.
    if (!overridePath().get().isEmpty())
        return overridePath().get();
    return QCoreApplication::applicationDirPath();
}

QString SetAppPathHook(QString path)
{
    return overridePath().exchange(std::move(path));
}

QString ResolvePath(const QString& windowsStylePath)
{
    QString p = windowsStylePath;
    p.replace(u'\\', u'/');
    const bool absolute = p.startsWith(u'/');
    const QStringList parts = p.split(u'/', Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    for (const QString& part : parts) {
        // Joins without doubling the separator: "/" and "sound" give "/sound", then "/sound" and
        // "stop.wav" give "/sound/stop.wav".
        QString next = current.isEmpty() || current.endsWith(u'/') ? current + part : current + u'/' + part;
        // A part that exists as spelled, and every "." or "..", is kept as written without listing
        // the folder.
        if (!QFileInfo::exists(next) && part != u"." && part != u"..") {
            const QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
            for (const QString& e : entries) {
                // The first entry that matches apart from letter case wins; with no match, the
                // part stays as spelled.
                if (e.compare(part, Qt::CaseInsensitive) == 0) {
                    next = current.isEmpty() || current.endsWith(u'/') ? current + e : current + u'/' + e;
                    break;
                }
            }
        }
        current = next;
    }
    return current;
}

QString ProgramFile(const QString& relative)
{
    return ResolvePath(AppPath() + relative);
}

} // namespace platform
