#include "kit/WidgetGridCellKept.h"

#include "kit/WidgetEntryFinish.h"
#include "kit/WidgetFocus.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WidgetProgramEnd.h"

#include <QAbstractItemDelegate>
#include <QMetaProperty>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

namespace {
// A cell whose store failed as its edit ended, until its edit opens again (KeepCellUnderEdit):
// row, column and what she typed. A close meanwhile takes it as the cell under edit.
const char* const KeptCell = "lumarinKeptCell";
// On an editor: what the model answered to the store of its text.
const char* const CellStored = "lumarinCellStored";
// The name of the kit's delegate on a grid edited in place.
const char* const CellEntryDelegate = "lumarinCellEntry";

// Opens the cell's edit again with what she typed in it.
void EditAgain(QAbstractItemView* grid, const QModelIndex& index, const QString& typed) {
  grid->setCurrentIndex(index);
  grid->edit(index);
  if (QWidget* editor = grid->indexWidget(index))
    editor->setProperty(editor->metaObject()->userProperty().name(), typed);
}

// Ends editor's edit as her finish does: stored, and closed. False when the model refused or
// failed the store (and told it).
bool FinishEdit(QAbstractItemDelegate* delegate, QWidget* editor) {
  editor->setProperty(CellStored, true);
  const QPointer<QWidget> open(editor);
  emit delegate->commitData(editor);
  if (!open) return true;
  const bool stored = editor->property(CellStored).toBool();
  emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
  return stored;
}

class TCellEntryDelegate : public QStyledItemDelegate {
public:
  explicit TCellEntryDelegate(QAbstractItemView* grid) : QStyledItemDelegate(grid) { setObjectName(CellEntryDelegate); }
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (editor) {
      auto* self = const_cast<TCellEntryDelegate*>(this);
      new TEntryFinish(
          editor, [] { return true; }, [self, editor] { return FinishEdit(self, editor); });
    }
    return editor;
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    const QVariant typed = editor->property(editor->metaObject()->userProperty().name());
    editor->setProperty(CellStored, model->setData(index, typed, Qt::EditRole));
  }

protected:
  bool eventFilter(QObject* editor, QEvent* event) override {
    // The focus gone without her own move (another window, a box, a menu, the program's own
    // move): only the editor's caret goes, and the edit stands to be ended by her.
    if (event->type() == QEvent::FocusOut && !IsUserFocusMove(event)) return false;
    return QStyledItemDelegate::eventFilter(editor, event);
  }
};
}  // namespace

void EditCellsInPlace(QAbstractItemView* grid, bool on) {
  if (on && grid->itemDelegate()->objectName() != QLatin1String(CellEntryDelegate))
    grid->setItemDelegate(new TCellEntryDelegate(grid));
  grid->setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed
                           : QAbstractItemView::NoEditTriggers);
}

bool FinishCellEdit(QAbstractItemView* grid) {
  const QModelIndex index = grid->currentIndex();
  QWidget* editor = index.isValid() ? grid->indexWidget(index) : nullptr;
  return !editor || FinishEdit(grid->itemDelegate(), editor);
}

bool GridCellSettledOnClose(QTableView* grid, const std::function<bool(const QModelIndex&, const QString&)>& store,
                            const std::function<QString(const QModelIndex&, const QString&)>& notStored) {
  QModelIndex index = grid->currentIndex();
  QWidget* editor = index.isValid() ? grid->indexWidget(index) : nullptr;
  QString typed;
  const QVariantList kept = grid->property(KeptCell).toList();
  grid->setProperty(KeptCell, QVariant());
  if (editor) {
    typed = editor->property(editor->metaObject()->userProperty().name()).toString();
    // The edit ends here, so that no box of the store or its question stores it a second time as
    // the editor loses the focus.
    emit grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
  } else if (kept.size() == 3) {
    // Its store failed as its edit ended, and the edit has not opened again yet.
    index = grid->model()->index(kept[0].toInt(), kept[1].toInt());
    typed = kept[2].toString();
  } else {
    return true;
  }
  if (!index.isValid()) return true;
  const int row = index.row(), column = index.column();
  const QString named = notStored(index, typed);
  QString failure;
  try {
    if (store(index, typed)) return true;
    failure = named + u'.';
  } catch (const std::exception& e) {
    failure = DbFailureText(named + QStringLiteral(":\n"), e);
  }
  if (CloseWithoutStoring(failure)) return true;
  EditAgain(grid, grid->model()->index(row, column), typed);
  return false;
}

void KeepCellUnderEdit(QAbstractItemView* grid, const QModelIndex& index, const QString& typed,
                       const QString& failure) {
  grid->setProperty(KeptCell, QVariantList{index.row(), index.column(), typed});
  ShowMessage(failure);
  // The view closes the edit that ended once the model's store returns: the cell opens again
  // after that, unless a close took it meanwhile.
  const QPointer<QAbstractItemView> view(grid);
  QTimer::singleShot(0, grid, [view] {
    if (!view) return;
    const QVariantList kept = view->property(KeptCell).toList();
    view->setProperty(KeptCell, QVariant());
    if (kept.size() == 3 && view->model() && kept[0].toInt() < view->model()->rowCount())
      EditAgain(view, view->model()->index(kept[0].toInt(), kept[1].toInt()), kept[2].toString());
  });
}
