/*
 * Paints a row of fixed-width text panels whose widths come from shared::StatusPanels. PanelRect
 * is the one geometry that painting, tooltips and accessibility all use. Text changes repaint only
 * their own panel, and while painting is held the panel rects collect in one region. A factory
 * installed once gives the bar a status-bar accessible interface whose children are panel
 * interfaces, made lazily and registered with Qt by id.
 */
#include "mainwindow/PanelStatusBar.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QPointer>
#include <QPainter>
#include <QToolTip>
#include <qdrawutil.h>
#include <utility>

using shared::StatusPanel;

namespace {
constexpr int Margin = 2;  // before the first panel
constexpr int Gap = 2;     // between panels
constexpr int Padding = 3; // text inside a panel

// A screen reader sees the bar as the platform's status bar: one child per panel whose
// name is the panel's text.
class PanelAccessible : public QAccessibleInterface
{
public:
    // A QPointer, so once the bar is destroyed isValid turns false and text and rect come back
    // empty.
    PanelAccessible(PanelStatusBar* bar, StatusPanel panel) : bar_(bar), panel_(panel) {}

    bool isValid() const override { return !bar_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    // Through the installed factory, the bar's interface is a StatusBarAccessible.
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !bar_ || !bar_->isVisible();
        return s;
    }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name:
        case QAccessible::Value: return bar_->PanelText(panel_);
        case QAccessible::Description: return shared::PanelRow(panel_).toolTip.toString();
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = bar_->PanelRect(panel_);
        // Converted to screen coordinates, which childAt compares against.
        return QRect(bar_->mapToGlobal(r.topLeft()), r.size());
    }

private:
    QPointer<PanelStatusBar> bar_;
    StatusPanel panel_;
};

class StatusBarAccessible : public QAccessibleWidget
{
public:
    explicit StatusBarAccessible(PanelStatusBar* bar) : QAccessibleWidget(bar, QAccessible::StatusBar) {}

    int childCount() const override { return bar()->PanelCount(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= bar()->PanelCount())
            return nullptr;
        // The index is cast to the panel enum; PanelInterface makes the interface on first use.
        return bar()->PanelInterface(StatusPanel(index));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < bar()->PanelCount(); ++i)
            if (bar()->PanelInterface(StatusPanel(i)) == child)
                return i;
        return -1;
    }
    // x and y are in screen coordinates, matching the global rects the panel interfaces return.
    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (int i = 0; i < bar()->PanelCount(); ++i)
            if (QAccessibleInterface* c = bar()->PanelInterface(StatusPanel(i)); c->rect().contains(x, y))
                return c;
        return nullptr;
    }

private:
    // The cast holds because the factory makes this interface only for PanelStatusBar objects.
    PanelStatusBar* bar() const { return static_cast<PanelStatusBar*>(widget()); }
};

QAccessibleInterface* statusBarFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("PanelStatusBar") && object && object->isWidgetType())
        return new StatusBarAccessible(static_cast<PanelStatusBar*>(object));
    return nullptr;
}

} // namespace

PanelStatusBar::PanelStatusBar(QWidget* parent) : QWidget(parent)
{
    // A function-local static, so the factory is installed once per process, when the first bar is
    // built.
    static const bool installed = [] {
        QAccessible::installFactory(statusBarFactory);
        return true;
    }();
    Q_UNUSED(installed);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

PanelStatusBar::~PanelStatusBar()
{
    // Removes the registered panel interfaces, which outlive nothing but the bar.
    for (QAccessible::Id id : panelIds_)
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* PanelStatusBar::PanelInterface(StatusPanel panel) const
{
    // Registers the interfaces in order up to the one asked for, so panelIds_[i] always belongs to
    // panel i. Asking first for panel 3 registers panels 0 to 3.
    while (panelIds_.size() <= size_t(panel)) {
        auto* iface = new PanelAccessible(const_cast<PanelStatusBar*>(this), StatusPanel(panelIds_.size()));
        panelIds_.push_back(QAccessible::registerAccessibleInterface(iface));
    }
    return QAccessible::accessibleInterface(panelIds_[size_t(panel)]);
}

QRect PanelStatusBar::PanelRect(StatusPanel panel) const
{
    int left = Margin;
    // With Margin 2 and panels 100 and 80 wide, panel 2 starts at 2 + 102 + 82 = 186.
    for (int i = 0; i < int(panel); ++i)
        left += shared::StatusPanels[size_t(i)].width + Gap;
    return QRect(left, 2, shared::PanelRow(panel).width, height() - 3);
}

void PanelStatusBar::SetPanelText(StatusPanel panel, const QString& text)
{
    QString& shown = texts_[size_t(panel)];
    // Unchanged text costs neither a repaint nor an accessibility event.
    if (shown == text)
        return;
    shown = text;
    if (paintHolds_ > 0)
        held_ += PanelRect(panel);
    else
        update(PanelRect(panel));
    // Only when accessibility is active, so that no panel interfaces are created otherwise.
    if (QAccessible::isActive()) {
        QAccessibleEvent changed(PanelInterface(panel), QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void PanelStatusBar::HoldPainting()
{
    ++paintHolds_;
}

void PanelStatusBar::ReleasePainting()
{
    // A release with no hold is ignored. Only the last release repaints, and exchange leaves held_
    // empty for the next hold.
    if (paintHolds_ == 0 || --paintHolds_ > 0)
        return;
    update(std::exchange(held_, QRegion()));
}

QString PanelStatusBar::PanelText(StatusPanel panel) const
{
    return texts_[size_t(panel)];
}

QSize PanelStatusBar::sizeHint() const
{
    int w = Margin;
    for (const shared::StatusPanelRow& row : shared::StatusPanels)
        w += row.width + Gap;
    return {w, 25};
}

bool PanelStatusBar::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(e);
        for (const shared::StatusPanelRow& row : shared::StatusPanels) {
            const QRect r = PanelRect(row.panel);
            if (r.contains(help->pos()) && !row.toolTip.isEmpty()) {
                // Passing r hides the tip once the pointer leaves that panel.
                QToolTip::showText(help->globalPos(), row.toolTip.toString(), this, r);
                return true;
            }
        }
        // Off any panel that has a tip, an open tip is hidden.
        QToolTip::hideText();
        e->ignore();
        return true;
    }
    return QWidget::event(e);
}

void PanelStatusBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.window());
    p.setPen(pal.color(QPalette::Mid));
    p.drawLine(0, 0, width() - 1, 0);
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(0, 1, width() - 1, 1);
    for (const shared::StatusPanelRow& row : shared::StatusPanels) {
        const QRect r = PanelRect(row.panel);
        // Every panel gets its sunken frame, even when its text is empty.
        qDrawShadePanel(&p, r, pal, true, 1);
        const QString& text = texts_[size_t(row.panel)];
        if (text.isEmpty())
            continue;
        const QRect textRect = r.adjusted(Padding, 1, -Padding, -1);
        // Too long a text is cut at the panel's edge, as the panels always did.
        p.save();
        p.setClipRect(textRect);
        p.setPen(pal.color(QPalette::WindowText));
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        p.restore();
    }
}
