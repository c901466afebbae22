#include "kit/WidgetGridCellAtTheEnd.h"

#include "platform/db/DbError.h"
#include "platform/ui/WidgetProgramEnd.h"

#include <QAbstractItemDelegate>
#include <QMetaProperty>
#include <QTableView>

bool GridCellSettledAtTheEnd(QTableView* grid, const std::function<bool(const QModelIndex&, const QString&)>& store,
                             const std::function<QString(const QModelIndex&, const QString&)>& notStored) {
  const QModelIndex index = grid->currentIndex();
  QWidget* editor = ProgramEnding() && index.isValid() ? grid->indexWidget(index) : nullptr;
  if (!editor) return true;
  const QByteArray typedProperty = editor->metaObject()->userProperty().name();
  const QString typed = editor->property(typedProperty).toString();
  const QString named = notStored(index, typed);
  // The edit ends here, so that no box of the store or its question stores it a second time as
  // the editor loses the focus.
  emit grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
  QString failure;
  try {
    if (store(index, typed)) return true;
    failure = named + u'.';
  } catch (const std::exception& e) {
    failure = DbFailureText(named + QStringLiteral(":\n"), e);
  }
  if (EndWithoutStoring(failure)) return true;
  // Back to the cell, as she typed it.
  grid->setCurrentIndex(index);
  grid->edit(index);
  if (QWidget* again = grid->indexWidget(index)) again->setProperty(typedProperty, typed);
  return false;
}
