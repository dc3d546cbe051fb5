/*
 * Provides the list widget used for the macro tree and the step list, with in-place renaming, and
 * two line edits: one that reports when editing ends and one that accepts only digits. Each row
 * stores its icon number under Qt::UserRole, and the indent delegate reads that number to shift
 * matching rows. BeginEdit puts a CEditHelper over the current row. Its finished signal reaches
 * EndEdit through a queued connection, and EndEdit removes the editor and emits committed only
 * when the name changed. Scrolling and right-button releases commit any open edit first.
 */
#include "ui/list_box_xi.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace novu {

namespace {

// Rows of one icon are drawn further right: macros under their group in the tree, pauses
// under their step in the step list.
class IndentDelegate final : public QStyledItemDelegate {
public:
    IndentDelegate(int icon, int indent, QObject* parent)
        : QStyledItemDelegate(parent), icon_(icon), indent_(indent) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem shifted(option);
        // Only rows whose stored icon number equals icon_ have their left edge moved by indent_;
        // other rows draw in the rectangle they were given.
        if (index.data(Qt::UserRole).toInt() == icon_) {
            shifted.rect.setLeft(shifted.rect.left() + indent_);
        }
        QStyledItemDelegate::paint(painter, shifted, index);
    }

private:
    int icon_;
    int indent_;
};

bool IsDigitOrEditingKey(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Tab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return true;
        default:
            break;
    }
    // Any other key passes only as a single typed character from 0 to 9, so letters, signs and a
    // decimal point are refused.
    const QString text = event.text();
    return text.size() == 1 && text.front() >= QLatin1Char('0') && text.front() <= QLatin1Char('9');
}

}  // namespace

void CEditHelper::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit finished(true);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        emit finished(false);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CEditHelper::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Losing focus counts as confirming, so clicking elsewhere keeps the typed name.
    emit finished(true);
}

void CEditEx::keyPressEvent(QKeyEvent* event) {
    if (!IsDigitOrEditingKey(*event)) {
        // An ignored event goes on to the parent widget instead of being typed into the field.
        event->ignore();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

CListBoxXI::CListBoxXI(QWidget* parent, int indentIcon, int indent) : QListWidget(parent) {
    setItemDelegate(new IndentDelegate(indentIcon, indent, this));
    // Qt's own item editing is off, so renaming happens only through BeginEdit.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void CListBoxXI::AddRow(const QString& text, const QIcon& icon, int iconIndex) {
    auto* item = new QListWidgetItem(icon, text);
    item->setData(Qt::UserRole, iconIndex);
    addItem(item);
}

int CListBoxXI::RowIcon(int row) const {
    const QListWidgetItem* found = item(row);
    return found != nullptr ? found->data(Qt::UserRole).toInt() : -1;
}

void CListBoxXI::BeginEdit() {
    // An edit already in progress is committed before the new one starts.
    EndEdit(true);
    const int row = currentRow();
    QListWidgetItem* target = item(row);
    if (target == nullptr) {
        return;
    }
    scrollToItem(target);
    auto* editor = new CEditHelper(viewport());
    editor->setGeometry(visualItemRect(target));
    editor->setFont(font());
    editor->setText(target->text());
    editor->selectAll();
    editingRow_ = row;
    editor_ = editor;
    // The editor may go away inside the finished signal (a commit refills the list).
    connect(editor, &CEditHelper::finished, this, &CListBoxXI::EndEdit, Qt::QueuedConnection);
    editor->show();
    editor->setFocus();
}

void CListBoxXI::EndEdit(bool commit) {
    if (!editor_) {
        return;
    }
    CEditHelper* editor = editor_;
    // The editor state is cleared first, so a repeated EndEdit call returns at the first check.
    editor_ = nullptr;
    const int row = editingRow_;
    editingRow_ = -1;
    const QString text = editor->text();
    // Disconnecting stops further finished signals from this editor reaching the list, and
    // deleteLater puts off deleting it until control returns to the event loop.
    editor->disconnect(this);
    editor->hide();
    editor->deleteLater();
    QListWidgetItem* target = item(row);
    // Nothing is committed when the edit was cancelled, the row no longer exists or the name is
    // unchanged.
    if (!commit || target == nullptr || target->text() == text) {
        return;
    }
    target->setText(text);
    setCurrentRow(row);
    emit committed(row, text);
}

void CListBoxXI::mousePressEvent(QMouseEvent* event) {
    const int row = indexAt(event->position().toPoint()).row();
    // The current row is read before the base class handles the press, so again is true only for a
    // left press on the row that was already selected.
    const bool again = event->button() == Qt::LeftButton && row >= 0 && row == currentRow();
    if (event->button() == Qt::RightButton) {
        return;  // the right button acts on release, as the page's menus do
    }
    QListWidget::mousePressEvent(event);
    if (again) {
        emit clickedAgain(row);
    }
}

void CListBoxXI::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::RightButton) {
        QListWidget::mouseReleaseEvent(event);
        return;
    }
    EndEdit(true);
    const QModelIndex index = indexAt(event->position().toPoint());
    // A release over no row reports -1, together with the pointer's global position.
    emit rightClicked(index.isValid() ? index.row() : -1, event->globalPosition().toPoint());
}

void CListBoxXI::scrollContentsBy(int dx, int dy) {
    EndEdit(true);
    QListWidget::scrollContentsBy(dx, dy);
}

}  // namespace novu
