// Another program on the same settings store, for the tests of what one program sees of
// another's changes: each argument SECTION/KEY=VALUE is written through a store of its own,
// and each SECTION/KEY is read from it and printed on a line of its own; --recent-items=N
// chooses N recent-file items one after another, each at random among the four a menu shows,
// as a window's recent item changes the list; --wait-in-change starts to move entry "3" of the
// list to the top, prints "changing" and waits there to be ended. A store within the test's own
// process would share that process's copy of the file, which hides the fault.
#include "mainwindow/RecentFiles.h"
#include "platform/SettingsStore.h"
#include "settings/GlobalVariables.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QStringList>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    platform::QSettingsStore store;
    const QStringList args = app.arguments().mid(1);
    const QString recentItems = QStringLiteral("--recent-items=");
    for (const QString& arg : args) {
        if (arg.startsWith(recentItems)) {
            QRandomGenerator random{quint32(QCoreApplication::applicationPid())};
            for (int n = arg.mid(recentItems.size()).toInt(); n > 0; --n) {
                const int item = int(random.bounded(4));
                // The file the item names: the entry as this program last read the list.
                const QString path = mainwindow::recent::RecentFileEntry(store, item);
                mainwindow::recent::ReopenRecentFile(store, path, item);
            }
            continue;
        }
        if (arg == QStringLiteral("--wait-in-change")) {
            store.Change(settings::AppName, [&] {
                mainwindow::recent::RaiseRecentFile(store, 3);
                std::printf("changing\n");
                std::fflush(stdout);
                for (;;)
                    QThread::sleep(60);
            });
        }
        const qsizetype slash = arg.indexOf(u'/');
        const qsizetype equals = arg.indexOf(u'=');
        if (slash <= 0 || (equals >= 0 && equals < slash)) {
            std::fprintf(stderr, "not SECTION/KEY[=VALUE]: %s\n", qPrintable(arg));
            return 2;
        }
        const QString section = arg.left(slash);
        if (equals < 0) {
            const QString value = store.GetSetting(settings::AppName, section, arg.mid(slash + 1));
            std::printf("%s\n", value.toUtf8().constData());
        } else {
            store.SaveSetting(settings::AppName, section, arg.mid(slash + 1, equals - slash - 1), arg.mid(equals + 1));
        }
    }
    return 0;
}
