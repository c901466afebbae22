#include "common/Installation.h"

#include "platform/core/OwnerOnlyFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <stdexcept>

TInstallation Installation;

QString InstallationFileName() { return QStringLiteral("Lumarin.install"); }

namespace {
QString shown(const QString& fileName) { return QDir::toNativeSeparators(fileName); }

// A key phrase: one text that is not empty. (An ini reader takes "a,b" for a list and
// "@ByteArray(...)" for bytes; neither is a phrase the file was written with.)
QByteArray keyPhrase(const QSettings& ini, const QString& key, QStringList& problems) {
  const QVariant v = ini.value(QStringLiteral("Keys/") + key);
  if (!v.isValid()) {
    problems << QStringLiteral("λείπει το κλειδί %1").arg(key);
    return {};
  }
  if (v.typeId() != QMetaType::QString || v.toString().isEmpty()) {
    problems << QStringLiteral("το κλειδί %1 δεν διαβάζεται (πρέπει να είναι ένα κείμενο)").arg(key);
    return {};
  }
  return v.toString().toUtf8();
}
}  // namespace

TInstallation ReadInstallation(const QString& fileName) {
  TInstallation s;
  const QFileInfo info(fileName);
  if (!info.exists()) {
    s.problem = QStringLiteral(
                    "Δεν βρέθηκε το αρχείο εγκατάστασης %1 με τα κλειδιά του προγράμματος.\n"
                    "Χωρίς αυτό τα προφίλ σύνδεσης (Lumarin.ini) δεν διαβάζονται ούτε αποθηκεύονται. "
                    "Αντιγράψτε το από άλλο σταθμό εργασίας της ίδιας εγκατάστασης.")
                    .arg(shown(fileName));
    return s;
  }
  QSettings ini(fileName, QSettings::IniFormat);
  if (!info.isReadable() || ini.status() != QSettings::NoError) {
    s.problem = QStringLiteral("Το αρχείο εγκατάστασης %1 δεν διαβάζεται.").arg(shown(fileName));
    return s;
  }
  QStringList problems;
  s.profileKey = keyPhrase(ini, QStringLiteral("ProfileKey"), problems);
  s.smtpKey = keyPhrase(ini, QStringLiteral("SmtpKey"), problems);
  const QVariant password = ini.value(QStringLiteral("Keys/PasswordKey"));
  bool number = false;
  const int key = password.typeId() == QMetaType::QString ? password.toString().trimmed().toInt(&number) : 0;
  if (!password.isValid()) problems << QStringLiteral("λείπει το κλειδί PasswordKey");
  else if (!number || key < 0 || key > 255)
    problems << QStringLiteral("το κλειδί PasswordKey πρέπει να είναι ακέραιος από 0 έως 255 (είναι «%1»)")
                    .arg(password.toStringList().join(u','));
  else s.passwordKey = key;
  s.databasePort = ini.value(QStringLiteral("Database/Port"), 3306).toInt();
  if (s.databasePort <= 0 || s.databasePort > 65535) s.databasePort = 3306;
  if (!problems.isEmpty())
    s.problem = QStringLiteral(
                    "Στο αρχείο εγκατάστασης %1 %2.\nΧωρίς τα κλειδιά του τα προφίλ σύνδεσης και οι "
                    "κωδικοί δεν διαβάζονται σωστά.")
                    .arg(shown(fileName), problems.join(QStringLiteral(", ")));
  return s;
}

void WriteInstallation(const TInstallation& s, const QString& fileName) {
  // QSettings composes the text (its quoting of the key phrases is what ReadInstallation takes)
  // in a folder that only this user can enter; the file itself is written owner-only from its
  // first moment, whatever the umask or the folder's default ACL would give a new file.
  const auto fail = [&](const QString& why) {
    throw std::runtime_error(
        QStringLiteral("Δεν γράφεται το αρχείο εγκατάστασης %1: %2.").arg(shown(fileName), why).toStdString());
  };
  QByteArray text;
  {
    const QTemporaryDir privateFolder;
    if (!privateFolder.isValid()) fail(QStringLiteral("δεν γράφεται ο προσωρινός φάκελος"));
    const QString composed = privateFolder.filePath(InstallationFileName());
    // Whatever else an existing file holds stays in it.
    if (QFile::exists(fileName) && !QFile::copy(fileName, composed))
      fail(QStringLiteral("το υπάρχον αρχείο δεν διαβάζεται"));
    {
      QSettings ini(composed, QSettings::IniFormat);
      ini.setValue(QStringLiteral("Keys/ProfileKey"), QString::fromUtf8(s.profileKey));
      ini.setValue(QStringLiteral("Keys/PasswordKey"), s.passwordKey);
      ini.setValue(QStringLiteral("Keys/SmtpKey"), QString::fromUtf8(s.smtpKey));
      ini.setValue(QStringLiteral("Database/Port"), s.databasePort);
      ini.sync();
      if (ini.status() != QSettings::NoError) fail(QStringLiteral("δεν γράφεται ο προσωρινός φάκελος"));
    }
    QFile f(composed);
    if (!f.open(QIODevice::ReadOnly)) fail(QStringLiteral("δεν γράφεται ο προσωρινός φάκελος"));
    text = f.readAll();
  }
  if (const QString why = WriteOwnerOnlyFile(fileName, text); !why.isEmpty()) fail(why);
}
