#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

namespace novu {

// CEditHelper: the one-line editor a list opens over a row. Return and the loss of the focus
// commit the text, Escape cancels.
class CEditHelper final : public QLineEdit {
    Q_OBJECT

public:
    explicit CEditHelper(QWidget* parent) : QLineEdit(parent) {}

signals:
    void finished(bool commit);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// CEditEx: an edit box that takes only the digits 0..9 (and Backspace and the caret keys).
class CEditEx final : public QLineEdit {
    Q_OBJECT

public:
    explicit CEditEx(QWidget* parent) : QLineEdit(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// CListBoxXI: the macro page's list of rows with an icon and a text, drawn in the page's dark
// colours, that can open an editor over its selected row. A committed, changed text replaces
// the row's text (the icon stays) and is reported; an unchanged or cancelled one is not.
// Scrolling and a right click commit an open editor first. The row's icon index is kept as
// the row's data, so the painter can indent rows by their kind.
class CListBoxXI final : public QListWidget {
    Q_OBJECT

public:
    // Rows whose icon is `indentIcon` are drawn `indent` pixels further right.
    CListBoxXI(QWidget* parent, int indentIcon, int indent);

    void AddRow(const QString& text, const QIcon& icon, int iconIndex);
    int RowIcon(int row) const;
    // Opens the editor on the selected row; nothing without a selected row.
    void BeginEdit();
    // Ends an open editor: with `commit` a changed text replaces the row and is reported.
    void EndEdit(bool commit);
    bool Editing() const { return editor_ != nullptr; }
    CEditHelper* Editor() const { return editor_; }

signals:
    void committed(int row, const QString& text);
    // The right button was released over `row` (-1: below the last row).
    void rightClicked(int row, const QPoint& global);
    // The left button was pressed on the row that was already selected.
    void clickedAgain(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    QPointer<CEditHelper> editor_;
    int editingRow_ = -1;
};

}  // namespace novu
