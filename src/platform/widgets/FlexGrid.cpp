/*
 * FlexGrid is a QTableView over a FlexGridModel that keeps a number of leading rows and columns in
 * place while the rest scroll. Three FlexGridPane strips (left, top, corner) lie over the
 * viewport's origin, each clipped to the fixed extent. They repaint the fixed cells through
 * paintPane, using the view's own row and column geometry, and send mouse input to the grid's
 * pointer handlers. Painting can be held with a counter: dataChanged records changed cells in
 * heldCells_, or, after a structural change, resize or scroll, switches updates off through
 * holdWhole. The outermost ReleasePainting then replays the recorded cells or repaints everything.
 * Colours cross the API as Windows RGB and sizes as twips, converted on the way in and out.
 */
#include "platform/widgets/FlexGrid.h"

#include "platform/Twips.h"
#include "platform/gui/WinColour.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <utility>

namespace {

// The model role under which a cell's pixmap is stored; the delegate and nothing else reads it
// here.
constexpr int PictureRole = FlexGridModel::PictureRole;

// Draws a cell's picture centred over its background, as the gutter wants it. A cell
// without a colour of its own takes the grid's back colour, or button face when fixed.
class PictureDelegate : public QStyledItemDelegate
{
public:
    explicit PictureDelegate(FlexGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The grid shows its state by cell colours only: no focus frame on the current cell.
        QStyleOptionViewItem plain(option);
        plain.state &= ~QStyle::State_HasFocus;
        QStyledItemDelegate::paint(painter, plain, index);
        const QPixmap pm = index.data(PictureRole).value<QPixmap>();
        if (pm.isNull())
            return;
        // deviceIndependentSize divides by the pixmap's device pixel ratio, so a high-DPI picture
        // keeps its logical size. For example, a 20-pixel-wide cell at x 0 has centre x 9, and a
        // 16-wide picture lands at 9-8+1 = 2, leaving two pixels on each side.
        const QSize size = pm.deviceIndependentSize().toSize();
        const QRect target(QPoint(option.rect.center().x() - size.width() / 2 + 1,
                                  option.rect.center().y() - size.height() / 2 + 1), size);
        painter->drawPixmap(target, pm);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // A cell counts as fixed when its row or its column is fixed, so the corner and both
        // strips take the button colours.
        const bool fixed = index.column() < grid_->FixedCols() || index.row() < grid_->FixedRows();
        // Only a model-supplied background is kept; otherwise fixed cells get the palette's button
        // brush and the others the grid's BackColor, read at paint time.
        if (!index.data(Qt::BackgroundRole).isValid())
            option->backgroundBrush = fixed ? grid_->palette().button() : QBrush(platform::FromWinRgb(grid_->BackColor()));
        if (fixed && !index.data(Qt::ForegroundRole).isValid())
            option->palette.setBrush(QPalette::Text, grid_->palette().buttonText());
    }

private:
    FlexGrid* grid_;
};

} // namespace

// One of the strips laid over the view's edges that show the fixed cells in place. It paints
// and answers the mouse through the grid, in the viewport's coordinates (it stands at the
// viewport's origin).
class FlexGridPane : public QWidget
{
public:
    // Panes start hidden; layOutPanes shows them once the fixed extent is non-zero. With mouse
    // tracking on, moves without a pressed button reach pointerMove as well.
    FlexGridPane(FlexGrid* grid, bool fixedRowsPart, bool fixedColsPart)
        : QWidget(grid), grid_(grid), rowsPart_(fixedRowsPart), colsPart_(fixedColsPart)
    {
        setMouseTracking(true);
        // paintPane fills the dirty rect itself before anything else, so Qt need not erase the
        // pane first.
        setAttribute(Qt::WA_OpaquePaintEvent);
        hide();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        grid_->paintPane(painter, event->rect(), rowsPart_, colsPart_);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // The press lands on the pane, not the view, so focus is given to the grid here as a click
        // on the view would.
        if (grid_->focusPolicy() != Qt::NoFocus)
            grid_->setFocus(Qt::MouseFocusReason);
        grid_->pointerPress(event);
    }
    void mouseMoveEvent(QMouseEvent* event) override { grid_->pointerMove(event, this); }
    void mouseReleaseEvent(QMouseEvent* event) override { grid_->pointerRelease(event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { grid_->pointerDoubleClick(event); }
    // Wheel events go to the viewport so that scrolling over a fixed strip scrolls the grid.
    void wheelEvent(QWheelEvent* event) override { QCoreApplication::sendEvent(grid_->viewport(), event); }

private:
    FlexGrid* grid_;
    bool rowsPart_;
    bool colsPart_;
};

FlexGrid::FlexGrid(QWidget* parent) : QTableView(parent), model_(new FlexGridModel(this))
{
    setModel(model_);
    setItemDelegate(new PictureDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // A minimum of 0 lets widths and heights set from twips reach 0; paintPane skips such
    // sections.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    // Display only: no editing or selection, so state shows through cell colours.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFocusPolicy(Qt::StrongFocus);
    setWordWrap(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // Sideways the cells slide under the fixed columns pixel by pixel.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->setMouseTracking(true);

    // The panes exist only from here on; layOutPanes, updatePanes and updateFixedCells return
    // early while left_ is null, since the base class may call them during construction.
    left_ = new FlexGridPane(this, false, true);
    top_ = new FlexGridPane(this, true, false);
    corner_ = new FlexGridPane(this, true, true);
    // Rows or columns coming and going shift the fixed cells, so all visible panes repaint.
    connect(model_, &QAbstractItemModel::rowsInserted, this, &FlexGrid::updatePanes);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, &FlexGrid::updatePanes);
    connect(model_, &QAbstractItemModel::columnsInserted, this, &FlexGrid::updatePanes);
    connect(model_, &QAbstractItemModel::columnsRemoved, this, &FlexGrid::updatePanes);
    // While painting is held, what moves cells about repaints the whole grid at the release.
    const auto whole = [this] {
        if (paintHolds_ > 0)
            holdWhole();
    };
    connect(model_, &QAbstractItemModel::rowsAboutToBeInserted, this, whole);
    connect(model_, &QAbstractItemModel::rowsAboutToBeRemoved, this, whole);
    connect(model_, &QAbstractItemModel::columnsAboutToBeInserted, this, whole);
    connect(model_, &QAbstractItemModel::columnsAboutToBeRemoved, this, whole);
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, whole);
    connect(model_, &QAbstractItemModel::layoutAboutToBeChanged, this, whole);
    // A section resize moves every cell after it, so while held it also forces a whole repaint.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, whole);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, whole);
}

void FlexGrid::HoldPainting()
{
    ++paintHolds_;
}

void FlexGrid::ReleasePainting()
{
    // An unmatched release, with no hold open, is ignored. Only the outermost release repaints:
    // after Hold, Hold, Release the count is 1 and nothing happens, and the next Release reaches 0
    // and continues.
    if (paintHolds_ == 0 || --paintHolds_ > 0)
        return;
    if (heldWhole_) {
        heldWhole_ = false;
        setUpdatesEnabled(true); // repaints the whole grid
    }
    // The set is emptied before the replay. A cell whose row or column was removed after it was
    // recorded gets an invalid index and is skipped.
    const QSet<QPoint> cells = std::exchange(heldCells_, {});
    for (const QPoint& c : cells) {
        const QModelIndex i = model_->index(c.y(), c.x());
        if (!i.isValid())
            continue;
        // Each held cell is told to the view alone, then to the left pane if it lies in the fixed
        // columns.
        QTableView::dataChanged(i, i);
        updateFixedCells(c.y(), c.y(), c.x());
    }
}

void FlexGrid::holdWhole()
{
    // A second call changes nothing. Recorded cells are dropped because the full repaint at
    // release covers them.
    if (heldWhole_)
        return;
    heldWhole_ = true;
    heldCells_.clear();
    setUpdatesEnabled(false);
}

void FlexGrid::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    if (paintHolds_ > 0) {
        // Told to the view at the release, so that its painting and what it tells assistive
        // technology both come then, once per cell; the whole grid's repaint covers all.
        if (heldWhole_)
            return;
        // The rectangle is stored one point per cell, so a range of r rows by c columns adds r×c
        // entries.
        for (int r = topLeft.row(); r <= bottomRight.row(); ++r)
            for (int c = topLeft.column(); c <= bottomRight.column(); ++c)
                heldCells_.insert(QPoint(c, r));
        return;
    }
    QTableView::dataChanged(topLeft, bottomRight, roles);
    updateFixedCells(topLeft.row(), bottomRight.row(), topLeft.column());
}

// The panes show the fixed cells only: a change elsewhere leaves them as they are.
void FlexGrid::updateFixedCells(int firstRow, int lastRow, int firstCol)
{
    // Only the first row and column of the range are checked: when the range starts outside both
    // the fixed rows and the fixed columns, no pane shows it.
    if (!left_ || (firstRow >= fixedRows_ && firstCol >= fixedCols_))
        return;
    // Fixed rows appear in both the top and the corner pane, so every pane repaints.
    if (firstRow < fixedRows_) {
        updatePanes();
        return;
    }
    if (!left_->isVisible())
        return;
    // Otherwise only the left pane's band for those rows repaints, from the first row's top to the
    // last row's bottom edge in viewport coordinates.
    const int top = rowTop(firstRow);
    const int bottom = rowTop(lastRow) + rowHeight(lastRow);
    left_->update(QRect(0, top, left_->width(), bottom - top));
}

void FlexGrid::SetBackColor(qint32 rgb)
{
    backColor_ = rgb;
    // The delegate reads BackColor when it paints, so the viewport and the panes are repainted to
    // pick it up.
    viewport()->update();
    updatePanes();
}

void FlexGrid::SetGridColor(qint32 rgb)
{
    // Styles take the line colour from different palette roles; a style sheet rule is the
    // one setting that every style honours.
    setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(platform::FromWinRgb(rgb).name()));
    updatePanes();
}

void FlexGrid::SetBackColorBkg(qint32 rgb)
{
    QPalette p = palette();
    // Base fills the view outside the cells, and paintPane fills each pane's dirty rect with it
    // too.
    p.setColor(QPalette::Base, platform::FromWinRgb(rgb));
    setPalette(p);
    updatePanes();
}

void FlexGrid::SetGridLines(bool shown)
{
    setShowGrid(shown);
    updatePanes();
}

void FlexGrid::SetFixedCols(int cols)
{
    // Negative counts become 0. A count above Cols() is kept as given; fixedWidth clips it to the
    // columns that exist.
    fixedCols_ = qMax(0, cols);
    viewport()->update();
    layOutPanes();
}

void FlexGrid::SetFixedRows(int rows)
{
    fixedRows_ = qMax(0, rows);
    viewport()->update();
    layOutPanes();
}

void FlexGrid::SetAllowUserResizing(bool allowed)
{
    allowResizing_ = allowed;
    // Switching off ends any drag in progress and clears the resize cursor on the viewport and on
    // all three panes.
    if (!allowed) {
        drag_ = {};
        viewport()->unsetCursor();
        for (QWidget* w : {static_cast<QWidget*>(left_), static_cast<QWidget*>(top_), static_cast<QWidget*>(corner_)})
            w->unsetCursor();
    }
}

void FlexGrid::SetRows(int rows)
{
    model_->SetRows(rows);
}

void FlexGrid::SetCols(int cols)
{
    model_->SetCols(cols);
}

QString FlexGrid::TextMatrix(int row, int col) const
{
    return model_->Text(row, col);
}

void FlexGrid::SetTextMatrix(int row, int col, const QString& text)
{
    model_->SetText(row, col, text);
}

void FlexGrid::SetCellBackColor(int row, int col, qint32 rgb)
{
    // The model stores a QRgb; FromWinRgb converts from the Windows byte order first.
    model_->SetBackColor(row, col, platform::FromWinRgb(rgb).rgb());
}

void FlexGrid::SetCellForeColor(int row, int col, qint32 rgb)
{
    model_->SetForeColor(row, col, platform::FromWinRgb(rgb).rgb());
}

void FlexGrid::SetCellFont(int row, int col, const QString& name, int pointSize, bool bold)
{
    model_->SetFont(row, col, name, pointSize, bold);
}

void FlexGrid::SetCellFontBold(int row, int col, bool bold)
{
    model_->SetFontBold(row, col, bold);
}

void FlexGrid::SetCellPicture(int row, int col, const QPixmap& picture)
{
    model_->SetPicture(row, col, picture);
}

QPixmap FlexGrid::CellPicture(int row, int col) const
{
    return model_->Picture(row, col);
}

qint32 FlexGrid::CellBackColor(int row, int col) const
{
    QRgb rgb = 0;
    // A cell without a colour of its own yields 0, the same value as black.
    return model_->BackColor(row, col, &rgb) ? platform::ToWinRgb(QColor::fromRgb(rgb)) : 0;
}

qint32 FlexGrid::CellForeColor(int row, int col) const
{
    QRgb rgb = 0;
    return model_->ForeColor(row, col, &rgb) ? platform::ToWinRgb(QColor::fromRgb(rgb)) : 0;
}

bool FlexGrid::CellFontBold(int row, int col) const
{
    return model_->FontBold(row, col);
}

void FlexGrid::SetColWidthTwips(int col, int twips)
{
    // The twips value is converted with truncation, then a negative result is raised to 0.
    setColumnWidth(col, qMax(0, platform::TwipsToPixelsTruncated(twips)));
}

void FlexGrid::SetRowHeightTwips(int row, int twips)
{
    setRowHeight(row, qMax(0, platform::TwipsToPixelsTruncated(twips)));
}

int FlexGrid::ColWidthTwips(int col) const
{
    // Out-of-range columns return 0 instead of asking the header.
    return col >= 0 && col < Cols() ? platform::PixelsToTwips(columnWidth(col)) : 0;
}

int FlexGrid::RowHeightTwips(int row) const
{
    return row >= 0 && row < Rows() ? platform::PixelsToTwips(rowHeight(row)) : 0;
}

// Relative to the control, its border included, so a box placed there covers the cell.
int FlexGrid::CellLeftTwips(int col) const
{
    // colLeft is in viewport coordinates, so the viewport's offset inside the frame is added.
    return platform::PixelsToTwips(viewport()->geometry().left() + colLeft(col));
}

int FlexGrid::CellTopTwips(int row) const
{
    return platform::PixelsToTwips(viewport()->geometry().top() + rowTop(row));
}

int FlexGrid::TopRow() const
{
    // This is the row at the first pixel below the fixed rows. When there is none it falls back to
    // fixedRows_, capped at the last row; an empty grid gives 0.
    const int r = rowAtPoint(fixedHeight());
    return r < 0 ? qMin(fixedRows_, qMax(0, Rows() - 1)) : r;
}

void FlexGrid::SetTopRow(int row)
{
    if (row < fixedRows_ || row >= Rows())
        return;
    // The rows scroll under the fixed ones, so the row that shows first below them is the one
    // the fixed rows' count further down.
    QTableView::scrollTo(model_->index(row - fixedRows_, 0), QAbstractItemView::PositionAtTop);
}

void FlexGrid::SetLeftCol(int col)
{
    if (col < fixedCols_ || col >= Cols())
        return;
    // Sideways the cells scroll by pixels, under the fixed columns at the left.
    int offset = 0;
    // The scroll value is the total width of the scrolling columns before col. For example, with
    // one fixed column of 50 and columns 1 and 2 at 80 each, SetLeftCol(3) sets 160, which puts
    // column 3 at x 50. The scroll bar's maximum may stop it short.
    for (int c = fixedCols_; c < col; ++c)
        offset += columnWidth(c);
    horizontalScrollBar()->setValue(offset);
}

void FlexGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (!index.isValid())
        return;
    // A scrolling cell brought into view must not end up under the fixed ones.
    if (index.column() >= fixedCols_) {
        // hidden is how many pixels of the cell's left edge the fixed columns cover. A column at x
        // 30 under a fixed width of 50 scrolls back by 20.
        const int hidden = fixedWidth() - columnViewportPosition(index.column());
        if (hidden > 0)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
    }
    if (index.row() >= fixedRows_) {
        // Vertical scrolling moves one row at a time. The loop steps back at most fixedRows_ rows,
        // stopping once the row clears the fixed height or the scroll bar stops moving at its
        // minimum.
        for (int guard = 0; guard < fixedRows_ && rowViewportPosition(index.row()) < fixedHeight(); ++guard) {
            const int before = verticalScrollBar()->value();
            verticalScrollBar()->setValue(before - 1);
            if (verticalScrollBar()->value() == before)
                break;
        }
    }
}

int FlexGrid::fixedWidth() const
{
    int w = 0;
    // The fixed count is capped at the columns that exist, so an oversized FixedCols adds no
    // phantom widths.
    for (int c = 0; c < qMin(fixedCols_, Cols()); ++c)
        w += columnWidth(c);
    return w;
}

int FlexGrid::fixedHeight() const
{
    int h = 0;
    for (int r = 0; r < qMin(fixedRows_, Rows()); ++r)
        h += rowHeight(r);
    return h;
}

int FlexGrid::colLeft(int col) const
{
    if (col < 0 || col >= Cols())
        return 0;
    // Scrolling columns report where the view has scrolled them. Fixed ones sit at the sum of the
    // widths before them, whatever the scroll.
    if (col >= fixedCols_)
        return columnViewportPosition(col);
    int x = 0;
    for (int c = 0; c < col; ++c)
        x += columnWidth(c);
    return x;
}

int FlexGrid::rowTop(int row) const
{
    if (row < 0 || row >= Rows())
        return 0;
    if (row >= fixedRows_)
        return rowViewportPosition(row);
    int y = 0;
    for (int r = 0; r < row; ++r)
        y += rowHeight(r);
    return y;
}

void FlexGrid::scrollContentsBy(int dx, int dy)
{
    // Scrolling moves every visible cell, so while held the whole grid repaints at release. The
    // panes repaint because the left strip's rows move with the scroll.
    if (paintHolds_ > 0)
        holdWhole();
    QTableView::scrollContentsBy(dx, dy);
    updatePanes();
}

void FlexGrid::updateGeometries()
{
    // The panes are placed after the base class has sized the viewport and scroll bars, since they
    // follow its geometry.
    QTableView::updateGeometries();
    layOutPanes();
}

void FlexGrid::layOutPanes()
{
    if (!left_)
        return;
    const QRect vp = viewport()->geometry();
    // Each pane is clipped to the viewport: left spans the full height, top the full width, and
    // corner their overlap. The corner is raised last so it sits above both.
    const int w = qMin(fixedWidth(), vp.width());
    const int h = qMin(fixedHeight(), vp.height());
    left_->setGeometry(vp.left(), vp.top(), w, vp.height());
    top_->setGeometry(vp.left(), vp.top(), vp.width(), h);
    corner_->setGeometry(vp.left(), vp.top(), w, h);
    left_->setVisible(w > 0 && vp.height() > 0);
    top_->setVisible(h > 0 && vp.width() > 0);
    corner_->setVisible(w > 0 && h > 0);
    left_->raise();
    top_->raise();
    corner_->raise();
    updatePanes();
}

void FlexGrid::updatePanes()
{
    if (!left_)
        return;
    for (QWidget* w : {static_cast<QWidget*>(left_), static_cast<QWidget*>(top_), static_cast<QWidget*>(corner_)})
        if (w->isVisible())
            w->update();
}

// Paints the fixed cells of one pane as the view paints its cells: the style's row panel, the
// delegate, then the grid lines along each cell's right and bottom edge.
void FlexGrid::paintPane(QPainter& painter, const QRect& dirty, bool fixedRowsPart, bool fixedColsPart) const
{
    // The pane is opaque, so its background is filled first; space past the last cell shows Base.
    painter.fillRect(dirty, palette().brush(QPalette::Base));
    if (Rows() == 0 || Cols() == 0)
        return;

    int firstRow = 0, lastRow = qMin(fixedRows_, Rows()) - 1;
    // A strip that scrolls on this axis takes its range from the dirty rect. rowAt gives -1 past
    // the last row: a first row of -1 means nothing to paint, and a last row of -1 means paint to
    // the end.
    if (!fixedRowsPart) {
        firstRow = rowAt(dirty.top());
        lastRow = rowAt(dirty.bottom());
        if (firstRow < 0)
            return;
        if (lastRow < 0)
            lastRow = Rows() - 1;
    }
    int firstCol = 0, lastCol = qMin(fixedCols_, Cols()) - 1;
    if (!fixedColsPart) {
        firstCol = columnAt(dirty.left());
        lastCol = columnAt(dirty.right());
        if (firstCol < 0)
            return;
        if (lastCol < 0)
            lastCol = Cols() - 1;
    }

    QStyleOptionViewItem base;
    initViewItemOption(&base);
    // With grid lines on, each cell's rect loses its last pixel on the right and bottom for the
    // line, as in the view's own cells.
    const int gridSize = showGrid() ? 1 : 0;
    const QColor gridColor = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &base, this)));
    for (int r = firstRow; r <= lastRow; ++r) {
        const int h = rowHeight(r);
        if (h <= 0)
            continue;
        const int y = rowTop(r);
        for (int c = firstCol; c <= lastCol; ++c) {
            const int w = columnWidth(c);
            if (w <= 0)
                continue;
            const int x = colLeft(c);
            const QModelIndex index = model_->index(r, c);
            QStyleOptionViewItem opt(base);
            opt.rect = QRect(x, y, w - gridSize, h - gridSize);
            // The colour group follows the grid's enabled state, so a disabled grid paints its
            // fixed cells greyed.
            opt.palette.setCurrentColorGroup(isEnabled() ? QPalette::Normal : QPalette::Disabled);
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &opt, &painter, this);
            itemDelegateForIndex(index)->paint(&painter, opt, index);
            if (gridSize) {
                painter.setPen(QPen(gridColor, 1));
                // Lines are drawn along the bottom and right edges only; a neighbour's line forms
                // the left and top.
                painter.drawLine(x, y + h - 1, x + w - 1, y + h - 1);
                painter.drawLine(x + w - 1, y, x + w - 1, y + h - 1);
            }
        }
    }
}
