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
  bool ssl_tls = false;

  bool operator==(const TEMailSettings&) const = default;
};

inline constexpr int MaxEMailAccounts = 20;

// The SMTP accounts, as read by ReadSmtpSettings and saved whole by WriteSmtpSettings.
extern std::array<TEMailSettings, MaxEMailAccounts> EMailAccounts;
extern int EMailAccountCount;
