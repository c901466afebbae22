#include "mail/AppMenuMailBooks.h"

#include "kit/WidgetMenuEntries.h"
#include "mail/dlgParametersEmail.h"
#include "mail/frmEMailsBook.h"
#include "mail/frmEmailSent.h"
#include "mail/frmEmailSubjects.h"
#include "mail/frmEmailTemplates.h"

void RegisterMailBooksMenu(TMenuEntries& e) {
  // The address books: one window for the run, shown without a modal loop.
  e.add(QStringLiteral("mnEmailsAddressBook"), Show<TfrmEMailsBook>());
  // The log of sent mail: the owner's only.
  e.add(QStringLiteral("mnEmailSent"), Owner<TfrmEmailSent>());
  // The SMTP accounts: the owner's only.
  e.add(QStringLiteral("mnEmailSMTP"), Owner<TdlgParametersEmail>());
  // The stored subjects and message texts: the owner's only.
  e.add(QStringLiteral("mnEmailsSubjects"), Owner<TfrmEmailSubjects>());
  e.add(QStringLiteral("mnEmailsTemplates"), Owner<TfrmEmailTemplates>());
}
