#include "common/Installation.h"

#include <QSettings>

TInstallation Installation;

QString InstallationFileName() { return QStringLiteral("Lumarin.install"); }

TInstallation ReadInstallation(const QString& fileName) {
  TInstallation s;
  QSettings ini(fileName, QSettings::IniFormat);
  s.profileKey = ini.value(QStringLiteral("Keys/ProfileKey")).toString().toUtf8();
  s.passwordKey = ini.value(QStringLiteral("Keys/PasswordKey"), 0).toInt() & 0xff;
  s.smtpKey = ini.value(QStringLiteral("Keys/SmtpKey")).toString().toUtf8();
  s.databasePort = ini.value(QStringLiteral("Database/Port"), 3306).toInt();
  if (s.databasePort <= 0 || s.databasePort > 65535) s.databasePort = 3306;
  return s;
}

void WriteInstallation(const TInstallation& s, const QString& fileName) {
  QSettings ini(fileName, QSettings::IniFormat);
  ini.setValue(QStringLiteral("Keys/ProfileKey"), QString::fromUtf8(s.profileKey));
  ini.setValue(QStringLiteral("Keys/PasswordKey"), s.passwordKey);
  ini.setValue(QStringLiteral("Keys/SmtpKey"), QString::fromUtf8(s.smtpKey));
  ini.setValue(QStringLiteral("Database/Port"), s.databasePort);
  ini.sync();
}
