// Another program on the same settings store, for the tests of what one program sees of
// another's changes: each argument SECTION/KEY=VALUE is written through a store of its own,
// and each SECTION/KEY is read from it and printed on a line of its own. A store within the
// test's own process would share that process's copy of the file, which hides the fault.
#include "platform/SettingsStore.h"
#include "settings/GlobalVariables.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    platform::QSettingsStore store;
    const QStringList args = app.arguments().mid(1);
    for (const QString& arg : args) {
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
