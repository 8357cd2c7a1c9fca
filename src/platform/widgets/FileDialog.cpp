/*
 * Shows the open and save dialogs, or hands a request to an installed handler instead. The chosen
 * path is remembered, so the next dialog starts in that file's folder. The program's
 * "Name|patterns|..." filter is turned into Qt's form for the real dialog, and its first pattern
 * supplies the save dialog's default extension.
 */
#include "platform/widgets/FileDialog.h"

#include "platform/Hook.h"
#include "platform/widgets/ModalWindow.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

namespace platform {

namespace {

Hook<FileDialogHandler>& handler()
{
    static Hook<FileDialogHandler> h;
    return h;
}

// The extension of the first pattern of the first filter ("cnc" for "*.cnc"), for names
// typed without one.
QString defaultSuffix(const QString& filter)
{
    // Part 1 is the first filter's pattern list. "Text|*.txt;*.log" gives "txt", while "All|*.*"
    // gives nothing because the remaining "*" holds a wildcard.
    const QStringList parts = filter.split(u'|');
    if (parts.size() < 2)
        return {};
    const QString pattern = parts[1].section(u';', 0, 0).trimmed();
    if (!pattern.startsWith(QLatin1String("*.")))
        return {};
    const QString ext = pattern.mid(2);
    return ext.contains(u'*') || ext.contains(u'?') ? QString() : ext;
}

} // namespace

FileDialogHandler SetFileDialogHook(FileDialogHandler h)
{
    return handler().exchange(std::move(h));
}

QString QtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // The loop takes name-and-pattern pairs, and a trailing name without patterns is dropped.
    // "Code|*.a;*.b" becomes "Code (*.a *.b)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        out << parts[i] + QStringLiteral(" (") + patterns.simplified() + QStringLiteral(")");
    }
    return out.join(QStringLiteral(";;"));
}

std::optional<QString> FileDialog::ShowOpen(QWidget* parent)
{
    return show(FileDialogRequest::Open, parent);
}

std::optional<QString> FileDialog::ShowSave(QWidget* parent)
{
    return show(FileDialogRequest::Save, parent);
}

std::optional<QString> FileDialog::show(FileDialogRequest::Kind kind, QWidget* parent)
{
    FileDialogRequest request;
    request.kind = kind;
    request.filter = Filter;
    // An empty FileName means no choice yet, so the dialog starts in InitDir.
    request.startDir = FileName.isEmpty() ? InitDir : QFileInfo(FileName).absolutePath();

    std::optional<QString> chosen;
    if (const FileDialogHandler& h = handler().get()) {
        chosen = h(request);
    } else if (!CancelledOffscreen("file")) {
        QFileDialog dlg(parent, kind == FileDialogRequest::Open ? QStringLiteral("Open") : QStringLiteral("Save As"),
                        request.startDir, QtFileFilter(Filter));
        dlg.setOption(QFileDialog::DontUseNativeDialog);
        if (kind == FileDialogRequest::Open) {
            dlg.setAcceptMode(QFileDialog::AcceptOpen);
            dlg.setFileMode(QFileDialog::ExistingFile);
        } else {
            dlg.setAcceptMode(QFileDialog::AcceptSave);
            dlg.setFileMode(QFileDialog::AnyFile);
            dlg.setDefaultSuffix(defaultSuffix(Filter));
        }
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            chosen = dlg.selectedFiles().first();
    }
    // An empty answer counts as a cancel, leaving FileName unchanged and returning nothing.
    if (chosen && !chosen->isEmpty())
        FileName = *chosen;
    else
        chosen.reset();
    return chosen;
}

} // namespace platform
