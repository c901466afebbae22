// The openers of the e-mail records' windows.
#include "kit/WidgetMenuEntries.h"
#include "mail/OpenEMailsBook.h"
#include "mail/OpenEmailSent.h"
#include "mail/OpenEmailTexts.h"
#include "mail/OpenParametersEmail.h"
#include "mail/dlgParametersEmail.h"
#include "mail/frmEMailsBook.h"
#include "mail/frmEmailSent.h"
#include "mail/frmEmailSubjects.h"
#include "mail/frmEmailTemplates.h"

// The template argument picks the window's class here, so a caller needs only the opener's small
// header and not the window's own.
void OpenParametersEmail(QWidget* owner, DbConnection& db) { OpenModal<TdlgParametersEmail>(owner, db); }

void OpenEmailSubjects(QWidget* owner, DbConnection& db) { OpenModal<TfrmEmailSubjects>(owner, db); }
void OpenEmailTemplates(QWidget* owner, DbConnection& db) { OpenModal<TfrmEmailTemplates>(owner, db); }

// Uses ShowKept where the others use OpenModal: the window outlives the call, so db must outlive
// the window.
void ShowEMailsBook(QWidget* owner, DbConnection& db) { ShowKept<TfrmEMailsBook>(owner, db); }
void OpenEmailSent(QWidget* owner, DbConnection& db) { OpenModal<TfrmEmailSent>(owner, db); }
