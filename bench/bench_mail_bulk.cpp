// A bulk run of 500 messages to a local SMTP server (aiosmtpd over implicit TLS, a login, one
// session per message), the 250th address refused: the whole run should end in under 30 s, go
// on past the refusal and report its progress for every message.
#include "mail/EMailSend.h"
#include "support/SmtpTestServer.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MailBulkRun(benchmark::State& state) {
  const int count = int(state.range(0));
  TSmtpTestServer::Options options;
  options.refuse = {QStringLiteral("guest250@")};
  TSmtpTestServer server(options);
  int accepted = 0, refused = 0, progress = 0;
  for (auto _ : state) {
    TMailRun run;
    run.Account = {QStringLiteral("Ξενοδοχείο"),   options.user, options.password, QStringLiteral("127.0.0.1"),
                   QString::number(server.port()), true,         server.caFile()};
    run.From = QStringLiteral("Ξενοδοχείο <hotel@example.test>");
    for (int i = 1; i <= count; ++i) run.Recipients << QStringLiteral("guest%1@example.test").arg(i);
    run.Subject = QStringLiteral("Προσφορά καλοκαιριού");
    run.Body = QStringList(20, QStringLiteral("Αγαπητοί επισκέπτες, σας περιμένουμε και φέτος στο ξενοδοχείο μας."));
    QObject::connect(
        &run, &TMailRun::sending, &run, [&](int, int) { ++progress; }, Qt::DirectConnection);
    QObject::connect(
        &run, &TMailRun::sent, &run, [&](int, bool ok, const QString&, bool) { ok ? ++accepted : ++refused; },
        Qt::DirectConnection);
    run.start();
    run.wait();
  }
  state.counters["accepted"] = accepted;
  state.counters["refused"] = refused;
  state.counters["progress"] = progress;
  state.counters["received"] = server.messageCount();
}
BENCHMARK(BM_MailBulkRun)->Arg(500)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
