#pragma once
// The SMTP accounts.

#include <QString>
#include <array>

// One SMTP account (a row of email_smtp). password is the clear text in memory only; the table
// keeps it enciphered with the installation's SMTP key.
struct TEMailSettings {
  QString sender_alias;
  QString username;
  QString password;
  QString smtp_server;
  QString port;
  bool ssl_tls = false;  // true: "SSL", implicit TLS (465); false: "TLS", STARTTLS required (587)
  // Certificates to trust for this account's server instead of the system's store (a private
  // server with a certificate of its own); empty for the usual public servers.
  QString ca_file;

  bool operator==(const TEMailSettings&) const = default;
};

inline constexpr int MaxEMailAccounts = 20;

// The SMTP accounts, as read by ReadSmtpSettings and saved whole by WriteSmtpSettings.
extern std::array<TEMailSettings, MaxEMailAccounts> EMailAccounts;
extern int EMailAccountCount;
