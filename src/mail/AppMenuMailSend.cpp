/*
 * Registers a menu entry that fetches the program's connection when chosen, not at registration.
 */
#include "mail/AppMenuMailSend.h"

#include "data/dmLumarin.h"
#include "kit/WidgetMenuEntries.h"
#include "mail/OpenEMailSend.h"

void RegisterMailSendMenu(TMenuEntries& e) {
  e.add(QStringLiteral("mnEmailSend"), [](QWidget* owner) { OpenEMailSend(owner, ProgramConnection()); });
}
