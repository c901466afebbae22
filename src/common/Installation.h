#pragma once
// The installation's own settings, kept in "Lumarin.install" in the working folder beside
// "Lumarin.ini": the key phrase of the profile file, the one-byte key of the stored passwords,
// the key of the stored SMTP passwords and the database port. None of these is ever a constant
// of the program; every workstation that shares files must have the same values.

#include <QByteArray>
#include <QString>

struct TInstallation {
  QByteArray profileKey;    // 10-byte key phrase of the profile file's cipher
  int passwordKey = 0;      // one-byte key of the user and owner passwords in params
  QByteArray smtpKey;       // key phrase of the stored SMTP passwords
  int databasePort = 3306;  // the profile holds no port
  // Why the keys cannot be used (a missing or unreadable file, a key that is missing, not text,
  // or out of range), in Greek for the user; empty when every key was read.
  QString problem;
};

// File name of the installation settings (in the working folder).
QString InstallationFileName();
// Reads the file in the working folder (or the given file). A missing port is 3306. A missing
// or unreadable file, and a key that is missing or cannot be read as what it must be (the key
// phrases as one text, PasswordKey as a whole number from 0 to 255), leave that key empty or 0
// and say so in `problem`: nothing is enciphered or deciphered under a key that was not read.
TInstallation ReadInstallation(const QString& fileName = InstallationFileName());
// Writes the settings; throws std::runtime_error (in Greek) when the file cannot be written.
void WriteInstallation(const TInstallation& settings, const QString& fileName = InstallationFileName());

// The settings in use for this run, read once at start.
extern TInstallation Installation;
