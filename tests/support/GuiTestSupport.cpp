/*
 * Takes LoadedQtModules, drops DBus and sorts the rest for a stable comparison.
 */
#include "GuiTestSupport.h"

QStringList SortedQtModulesWithoutDBus()
{
    QStringList modules = LoadedQtModules();
    modules.removeAll(QStringLiteral("DBus"));
    modules.sort();
    return modules;
}
