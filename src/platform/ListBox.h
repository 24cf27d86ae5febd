#pragma once
// The multi-column list box control. It shows a ListBoxData (owned, or shared
// with a document) and hands what the user does back to it: selection,
// in-place edits, drag-reordering, sorting by a heading, expanding folders,
// column widths dragged by the user. Window code works on data() and sets the
// event callbacks below, named after the list box events of the windows
// (`ListBoxVL_CellClick` is the window's handler for CellClick).
//
// The selection lives only in the data object; this control draws it and
// changes it, so ListIndex, Selected and SelCount are always what is shown.
// The objectName is the control name ("ListBoxVL").
//
// Coordinates handed to callbacks are pixels: x/y of MouseDown, MouseWheel and
// ConstructContextualMenu relative to the list's top-left corner, those of
// CellClick relative to the clicked cell's top-left corner.

#include <QBasicTimer>
#include <QTreeView>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/ListBoxData.h"
#include "platform/ListBoxQtSurface.h"

class QMenu;
class QAction;

namespace torvek {

class ListBoxItemModel;
class ListBoxDelegate;

class ListBox : public QTreeView {
  Q_OBJECT

 public:
  explicit ListBox(const QString& name, int32_t columnCount = 1, QWidget* parent = nullptr);
  ~ListBox() override;

  ListBoxData& data() { return *data_; }
  const ListBoxData& data() const { return *data_; }
  const std::shared_ptr<ListBoxData>& sharedData() const { return data_; }
  // Shows another data object (e.g. one list of a document); null is ignored.
  void setSharedData(std::shared_ptr<ListBoxData> data);

  // --- Events -------------------------------------------------------------------
  // True: the click is taken; nothing else happens for it.
  std::function<bool(int32_t x, int32_t y)> MouseDown;
  // True: no selection change and no in-place edit for this click.
  std::function<bool(int32_t row, int32_t column, int32_t x, int32_t y)> CellClick;
  // An in-place edit of (row, column) was committed; the cell holds the new
  // text. Runs once the editor has closed: at once where the edit ended
  // before a command (endEdit), so that the command finds it done; from the
  // event loop where Qt closed the editor by itself.
  std::function<void(int32_t row, int32_t column)> CellAction;
  // Before an in-place edit's changed text goes into the cell, for a window
  // that checks what is typed: nothing when the window took the text into
  // its document (the list then writes nothing and sends no CellAction), or
  // why it refuses it (the cell stays as it was, and the list tells the
  // user why once the editor has closed). Unset: the list writes the text.
  std::function<std::optional<std::string>(int32_t row, int32_t column, const std::string& text)> CellEditCommit;
  // True: the background (selection highlight included) is painted. Also
  // asked for the empty row positions below the last row.
  std::function<bool(QtCellSurface& g, int32_t row, int32_t column)> CellBackgroundPaint;
  // True: the text is drawn. x, y: where the list would draw it (baseline).
  std::function<bool(QtCellSurface& g, int32_t row, int32_t column, int32_t x, int32_t y)>
      CellTextPaint;
  // The selection changed (by the user or by code); once per batch.
  std::function<void()> Change;
  std::function<void()> DoubleClick;
  // True: the key is taken.
  std::function<bool(QKeyEvent& event)> KeyDown;
  // One call per wheel notch; deltaY > 0 when the user scrolls down.
  // True: the list does not scroll by itself.
  std::function<bool(int32_t x, int32_t y, int32_t deltaX, int32_t deltaY)> MouseWheel;
  // Fill base; True shows it. Items with the text "-" become separators.
  std::function<bool(QMenu& base, int32_t x, int32_t y)> ConstructContextualMenu;
  // Called with the chosen item only (not when the menu is dismissed).
  std::function<bool(QAction* hitItem)> ContextualMenuAction;
  std::function<void()> GotFocus;
  std::function<void()> LostFocus;
  // True: the click on the heading is taken (no sorting).
  std::function<bool(int32_t column)> HeaderPressed;
  // The open in-place editor's text changed, or the editor closed: what
  // openEdit() answers may be another now.
  std::function<void()> EditTextChange;
  // The in-place editor's bound (setEditBound) refused an insertion whole:
  // typed for a key or an input method's text, false for a paste or a drop.
  std::function<void(bool typed)> EditRefused;

  // --- Operations --------------------------------------------------------------
  // Opens the in-place editor on a cell of an editable column.
  void editCell(int32_t row, int32_t column);
  // The same, the editor holding text (as typed) rather than the cell's.
  void editCell(int32_t row, int32_t column, const std::string& text);
  // True while an in-place editor is open. It stays open while another
  // window is active; a window that checks what is typed ends it before
  // anything else the user does in it (Window::readyForCommand).
  bool isEditing() const { return state() == QAbstractItemView::EditingState; }
  // The in-place edit open now: its cell and what its editor holds, as the
  // cell would take it; nothing while no editor is open. A text that is
  // still the cell's is no change, and a window that checks what is typed
  // (CellEditCommit) is not asked about it when the editor closes.
  struct OpenEdit {
    int32_t row;
    int32_t column;
    std::string text;
    bool changed;  // the text is not the cell's
  };
  std::optional<OpenEdit> openEdit() const;
  // Ends the open edit as leaving the cell does, at once: the editor
  // closes, and a changed text goes into the cell, through CellEditCommit
  // where it is set, else written by the list and followed by CellAction.
  // True when no edit is open any more; False when the window refused the
  // text: the user was told why and the editor of the text's row (wherever
  // the row stands once the message is answered) is open again, holding it;
  // where the row is gone, or its cell takes no edit now, the text is on
  // the clipboard and that is told (kEditedRowGone, kEditedCellClosed). A
  // text left as it was is no edit: its editor just closes. Every window
  // runs it before a command (Window::endCellEdit).
  bool endEdit();
  // Closes the open editor without writing what it holds.
  void cancelEdit();
  // The most characters an in-place editor holds: a key, a paste or a drop
  // that would pass it is refused whole and told (EditRefused), never cut
  // short. 0 (the default): Qt's own limit of the editor.
  void setEditBound(int32_t maximumCharacters) { editBound_ = maximumCharacters; }
  int32_t editBound() const { return editBound_; }
  // Width in pixels the column has now (0 when hidden).
  int32_t columnWidthActual(int32_t column) const;
  // Top visible row; setting it scrolls.
  int32_t ScrollPosition() const;
  void setScrollPosition(int32_t row);
  // Row and column at a point of the viewport; -1 outside rows or columns.
  int32_t rowAtPoint(const QPoint& viewportPos) const;
  int32_t columnAtPoint(const QPoint& viewportPos) const;
  // A cell's rectangle in viewport coordinates.
  QRect cellRect(int32_t row, int32_t column) const;
  int32_t rowHeight() const;
  // The width column 0 needs to show text whole, unbold, in the list's font,
  // on a row at depth in the tree (its indentation and folder triangle
  // included; depth counts only in a hierarchical list).
  int32_t columnWidthForText(const QString& text, int32_t depth) const;

  // How a contextual menu is shown; returns the chosen item or nullptr.
  // Tests replace it so no menu ever waits for a click.
  using MenuRunner = std::function<QAction*(QMenu& menu, const QPoint& globalPos)>;
  static void setMenuRunner(MenuRunner runner);

  // Used by the item delegate.
  // Tab (step 1), Shift+Tab (-1), or Return or Enter (0: the cell stays
  // current) in the open editor: True when the list dealt with it (the
  // window refused what was typed and kept its editor, or took it and the
  // editor closed and, for Tab, moved on); False leaves the key to Qt,
  // which writes the text and closes the editor, moving on for Tab
  // through closeEditor.
  bool editorLeave(int32_t step);
  // Tells the user why the window refused what was typed (CellEditCommit).
  static void tellRefusal(const std::string& why);
  // Told when a refused text cannot go back into its editor: its row went
  // while the refusal was told. The text is then on the clipboard.
  static constexpr const char* kEditedRowGone =
      "The row being edited is gone, so what was typed in it could not be put back into its cell: it is on the "
      "clipboard.";
  // The same where the row is there but its cell takes no edit any more.
  static constexpr const char* kEditedCellClosed =
      "The cell being edited takes no edit now, so what was typed in it could not be put back into it: it is on "
      "the clipboard.";
  void paintCell(QPainter& p, const QRect& rect, int32_t row, int32_t column);
  int32_t textLeft(int32_t row, int32_t column) const;
  QFont listFont() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;

 private:
  void attach();
  void follow(const ListBoxChange& change);
  void applyLook();
  void applyHeadings();
  void applyColumnWidths();
  void onSectionResized(int logical, int oldSize, int newSize);
  void onHeaderClicked(int logical);
  void onFocusChanged(QWidget* old, QWidget* now);
  bool inDisclosure(int32_t row, int32_t column, const QPoint& viewportPos) const;
  bool cellEditable(int32_t column) const;
  void moveCurrent(int32_t to, bool extend);
  // Opens the editor on the next (step 1) or previous (-1) editable, visible
  // cell from the current one, on to the next row; nothing at either end.
  void editNextCell(int32_t step);
  int32_t dropGapAt(int y) const;
  void paintBelowLastRow(QPainter& p);
  // A contextual click on the open editor: the edit ends as the window ends
  // it before a command (as leaving the cell ends it outside a window of
  // the program), then the list's own menu shows.
  bool editorContextMenu(QWidget* editor, QContextMenuEvent* event);
  void editTextChanged();
  void paintGridLines(QPainter& p);
  QColor gridColor() const;

  std::shared_ptr<ListBoxData> data_;
  ListBoxItemModel* model_;
  ListBoxDelegate* delegate_;
  int listenerId_ = 0;
  QImage layer_;  // reused off-screen cell for background callbacks
  // The headings' least widths, as last measured, and what they were measured for.
  std::vector<std::string> measuredHeadings_;
  QFont measuredFont_;
  std::vector<int32_t> headingWidths_;
  bool applyingWidths_ = false;
  bool userResizing_ = false;
  bool headerPressed_ = false;  // the user is working the heading row
  bool focusInside_ = false;
  int32_t anchorRow_ = -1;
  int32_t pressRow_ = -1;
  QPoint pressPos_;
  bool dragging_ = false;
  int32_t dropGap_ = -1;
  // A click on the selected row edits its cell once no double-click follows.
  QBasicTimer pendingEdit_;
  int32_t pendingEditRow_ = -1;
  int32_t pendingEditColumn_ = -1;
  int wheelAccumX_ = 0;
  int wheelAccumY_ = 0;
  int32_t editBound_ = 0;
};

}  // namespace torvek
