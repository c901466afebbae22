#include "masterdata/OpenNotes.h"

#include "kit/WidgetMenuEntries.h"
#include "masterdata/frmNotes.h"

void ShowNotes(QWidget* owner) { Show<TfrmNotes>()(owner); }
