#pragma once
// A real SMTP server on 127.0.0.1 for the mail tests and the bulk-send benchmark: aiosmtpd under
// Debian's /usr/bin/python3 (smtp_test_server.py beside this file), with a self-signed
// certificate made by openssl for this run. The client trusts it through caFile().
// Needs no test framework, so the benchmarks use it as well.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <memory>

class QProcess;

class TSmtpTestServer {
public:
  struct Options {
    bool startTls = false;  // plain SMTP with a required STARTTLS, else implicit TLS
    QString user = QStringLiteral("hotel@example.test");
    QString password = QStringLiteral("Κ0δικός-s3cret");
    QStringList refuse;  // recipients containing one of these texts get 550
    bool refuseLogin = false;
    bool noSize = false;  // the server does not announce SIZE
  };

  // Starts the server; throws std::runtime_error with the reason when it cannot.
  explicit TSmtpTestServer(const Options& options);
  ~TSmtpTestServer();

  int port() const { return port_; }
  QString caFile() const;
  // Every command the client sent, in order: "EHLO", "AUTH PLAIN ok", "MAIL <addr> SIZE=n",
  // "RCPT <addr>", "DATA" (once accepted), "QUIT".
  QStringList events() const;
  int messageCount() const;
  // The n-th message accepted (from 1): its bytes as received and its envelope
  // ({"from", "to": [...], "options": [...]}).
  QByteArray message(int n) const;
  QJsonObject envelope(int n) const;
  // The n-th message as Python's e-mail parser reads it (see mail_read_back.py).
  QJsonObject readBack(int n) const;

private:
  QString folder_;
  std::unique_ptr<QProcess> process_;
  int port_ = 0;
};
