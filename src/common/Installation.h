#pragma once
// The installation's own settings, kept in "Lumarin.install" in the working folder beside
// "Lumarin.ini": the key phrase of the profile file, the one-byte key of the stored passwords,
// the key of the stored SMTP passwords and the database port. None of these is ever a constant
// of the program; every workstation that shares files must have the same values.

#include <QByteArray>
#include <QString>

struct TInstallation {
  QByteArray profileKey;     // 10-byte key phrase of the profile file's cipher
  int passwordKey = 0;       // one-byte key of the user and owner passwords in params
  QByteArray smtpKey;        // key phrase of the stored SMTP passwords
  int databasePort = 3306;   // the profile holds no port
};

// File name of the installation settings (in the working folder).
QString InstallationFileName();
// Reads the file in the working folder (or the given file). A missing file or key leaves the
// defaults: empty keys and port 3306.
TInstallation ReadInstallation(const QString& fileName = InstallationFileName());
void WriteInstallation(const TInstallation& settings, const QString& fileName = InstallationFileName());

// The settings in use for this run, read once at start.
extern TInstallation Installation;
