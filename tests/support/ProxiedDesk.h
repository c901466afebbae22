#pragma once
// A desk whose connection goes through the fault proxy, with a link's patience of a few seconds,
// and what a desk tells of a store in doubt.

#include "platform/db/DbConnection.h"
#include "platform/db/DbStoreInDoubt.h"
#include "support/TestProxy.h"

#include <QString>

struct TProxiedDesk {
  explicit TProxiedDesk(const DbSettings& server) : proxy(server.port, 120), desk("desk") {
    DbSettings s = proxy.through(server);
    s.connectTimeout = s.readTimeout = s.writeTimeout = 2;
    desk.open(s);
  }
  TestProxy proxy;
  DbConnection desk;
};

// The next COMMIT told in doubt: it reaches the server and its reply is lost, with the answer to
// whether it was stored (stored); or it is cut on its way, the server out of reach (not stored).
inline void CommitInDoubt(TestProxy& proxy, bool stored) {
  if (stored) {
    proxy.loseCommitOutcome();
  } else {
    proxy.refuse();
    proxy.cutAt("COMMIT");
  }
}

// The COMMIT went out and nobody could find out whether it was stored.
inline const QString CommitUnknownText = QStringLiteral("δεν είναι γνωστό αν η αλλαγή αποθηκεύτηκε");
// Asked again while the server still cannot say: nothing stored now.
inline const QString StillInDoubtText = TStoreInDoubt::StillInDoubt.section(u',', 0, 0);
// Left after a store in doubt: it was found stored, and its row deleted by another desk since.
inline const QString GoneSinceText = QStringLiteral("είχε γίνει, αλλά η εγγραφή δεν υπάρχει πια");
